#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class MessageIcon { Information, Question, Warning };
// The first button is the default one, except in YesNoDefaultNo.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No };

// A small picture of a page: 8-bit gray, row after row; empty when the page
// cannot be drawn.
struct PagePreview {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> gray;
};
// Page n (from 0) drawn to fit a square of side pixels, when it is shown.
using PagePreviews = std::function<PagePreview(int page, int side)>;

// The program's modal questions. The window answers them with real dialogs,
// the tests with scripted answers, so no test ever blocks on one.
// Texts are 8-bit (Windows-1252); paths are the file system's own bytes.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                                     MessageButtons buttons) = 0;
    // The chosen path, or empty when cancelled. No overwrite question, no added extension.
    virtual std::string askSavePath(const std::string& title, const std::string& defaultFile,
                                    const std::string& filter) = 0;
    virtual std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                                    const std::string& filter) = 0;
    // One file or several (page images read as one listing), in the order
    // chosen; empty when cancelled. Where only one can be chosen, that one.
    virtual std::vector<std::string> askOpenPaths(const std::string& title, const std::string& defaultFile,
                                                  const std::string& filter)
    {
        std::string path = askOpenPath(title, defaultFile, filter);
        return path.empty() ? std::vector<std::string>() : std::vector<std::string>{std::move(path)};
    }
    // Enter or OK gives the field's text, also the empty one; Escape gives nothing.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& message,
                                               const std::string& defaultText) = 0;
    // The pages of a file of pageCount pages to read, chosen from their small
    // pictures: counted from 0, in order; empty when cancelled.
    virtual std::vector<int> askPages(const std::string& title, const std::string& file, int pageCount,
                                      const PagePreviews& preview) = 0;
};
