#pragma once

#include "dialogs.h"

#include <QObject>

#include <deque>
#include <functional>

// Passes every question on to the dialogs below and knows while one is
// open. What arrives meanwhile (a recognition's result, a drop, a check run
// again as typing pauses) waits until the last one has closed and the
// command that opened it has finished, so nothing changes under a question
// or behind the command that asked it.
class DialogGuard : public QObject, public Dialogs {
public:
    explicit DialogGuard(Dialogs& dialogs);

    bool isOpen() const { return open_ > 0; }
    // Runs work now when no dialog is open and nothing waits before it;
    // otherwise once the dialogs have closed, in the order it arrived.
    void whenClosed(std::function<void()> work);

    // Counts a dialog the window shows itself as open while it lives.
    class Open {
    public:
        explicit Open(DialogGuard& guard);
        ~Open();
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        DialogGuard& guard_;
    };

    MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;
    std::string askSavePath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override;
    std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override;
    std::vector<std::string> askOpenPaths(const std::string& title, const std::string& defaultFile,
                                          const std::string& filter) override;
    std::optional<std::string> askText(const std::string& title, const std::string& message,
                                       const std::string& defaultText) override;
    std::vector<int> askPages(const std::string& title, const std::string& file, int pageCount,
                              const PagePreviews& preview) override;

private:
    void opened();
    void closed();
    void runWaiting();

    Dialogs& dialogs_;
    int open_ = 0;
    bool running_ = false;
    std::deque<std::function<void()>> waiting_;
};
