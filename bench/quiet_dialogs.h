#pragma once

#include "dialogs.h"

#include <string>

// Answers every question at once so that a benchmark never waits: Yes or
// OK to message boxes, openPath to the open dialog, the first page to the
// page picker, nothing to the others.
class QuietDialogs : public Dialogs {
public:
    MessageAnswer messageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons) override
    {
        ++messages;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    std::string askSavePath(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string askOpenPath(const std::string&, const std::string&, const std::string&) override { return openPath; }
    std::optional<std::string> askText(const std::string&, const std::string&, const std::string& defaultText) override
    {
        return defaultText;
    }
    std::vector<int> askPages(const std::string&, const std::string&, int pageCount, const PagePreviews&) override
    {
        return pageCount > 0 ? std::vector<int>{0} : std::vector<int>{};
    }

    std::string openPath;
    int messages = 0;
};
