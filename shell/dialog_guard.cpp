/*
 * Forwards each question to the wrapped Dialogs under an Open, whose constructor and destructor
 * keep the count in open_. Work handed to whenClosed goes through the waiting_ queue even when it
 * can run at once, which keeps the order of arrival. The closing that brings the count to zero
 * posts runWaiting, so work held back by a dialog needs the event loop to turn before it runs.
 */
#include "dialog_guard.h"

#include <utility>

DialogGuard::DialogGuard(Dialogs& dialogs)
    : dialogs_(dialogs)
{
}

void DialogGuard::whenClosed(std::function<void()> work)
{
    waiting_.push_back(std::move(work));
    runWaiting();
}

DialogGuard::Open::Open(DialogGuard& guard)
    : guard_(guard)
{
    guard_.opened();
}

DialogGuard::Open::~Open()
{
    guard_.closed();
}

void DialogGuard::opened()
{
    ++open_;
}

// Posted, so that the command which opened the dialog goes on to its end
// first; a dialog it opens next keeps the work waiting.
void DialogGuard::closed()
{
    // Dialogs can nest: with open_ at 2, the first closing leaves 1 and posts nothing.
    if (--open_ == 0 && !waiting_.empty())
        QMetaObject::invokeMethod(this, &DialogGuard::runWaiting, Qt::QueuedConnection);
}

// One at a time: work that opens a dialog holds back the work after it.
void DialogGuard::runWaiting()
{
    // Work that calls whenClosed, or runs an event loop of its own, can come back here; the inner
    // call returns and the outer loop takes up what was added.
    if (running_)
        return;
    running_ = true;
    while (!waiting_.empty() && !isOpen()) {
        // Taken out of the queue before the call, since the work may itself add to waiting_.
        const std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    running_ = false;
}

MessageAnswer DialogGuard::messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                                      MessageButtons buttons)
{
    // Destroyed only after the answer is there, and also when the call throws, so the count cannot
    // stay raised.
    const Open open(*this);
    return dialogs_.messageBox(caption, text, icon, buttons);
}

std::string DialogGuard::askSavePath(const std::string& title, const std::string& defaultFile,
                                     const std::string& filter)
{
    const Open open(*this);
    return dialogs_.askSavePath(title, defaultFile, filter);
}

std::string DialogGuard::askOpenPath(const std::string& title, const std::string& defaultFile,
                                     const std::string& filter)
{
    const Open open(*this);
    return dialogs_.askOpenPath(title, defaultFile, filter);
}

std::vector<std::string> DialogGuard::askOpenPaths(const std::string& title, const std::string& defaultFile,
                                                   const std::string& filter)
{
    const Open open(*this);
    return dialogs_.askOpenPaths(title, defaultFile, filter);
}

std::optional<std::string> DialogGuard::askText(const std::string& title, const std::string& message,
                                                const std::string& defaultText)
{
    const Open open(*this);
    return dialogs_.askText(title, message, defaultText);
}

std::vector<int> DialogGuard::askPages(const std::string& title, const std::string& file, int pageCount,
                                       const PagePreviews& preview)
{
    const Open open(*this);
    return dialogs_.askPages(title, file, pageCount, preview);
}
