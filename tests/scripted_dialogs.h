/*
 * Replaces real dialogs in tests. Each override first appends its arguments to calls and then
 * takes its answer from the front of script through next(), so a test queues answers in the order
 * the dialogs will come and reads calls afterwards. Entries left over in script raise no failure
 * here; a test has to look at script itself.
 */
#pragma once

#include "dialog_names.h"
#include "dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// Answers each dialog from a script and records what was asked.
// A dialog the script does not expect fails the test.
class ScriptedDialogs : public Dialogs {
public:
    using Call = std::vector<std::string>;

    // The function has to equal the method's name, such as "askText"; for messageBox the text is
    // "Yes" or "No", and other text counts as Ok.
    struct Answer {
        std::string function;
        std::string text;
    };

    std::deque<Answer> script;
    std::vector<Call> calls;

    MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override
    {
        calls.push_back({"messageBox", caption, text, iconName(icon), buttonsName(buttons)});
        const std::string answer = next("messageBox");
        if (answer == "Yes")
            return MessageAnswer::Yes;
        return answer == "No" ? MessageAnswer::No : MessageAnswer::Ok;
    }

    std::string askSavePath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        calls.push_back({"askSavePath", title, defaultFile, filter});
        return next("askSavePath");
    }

    std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        calls.push_back({"askOpenPath", title, defaultFile, filter});
        return next("askOpenPath");
    }

    std::string askText(const std::string& title, const std::string& message,
                        const std::string& defaultText) override
    {
        calls.push_back({"askText", title, message, defaultText});
        return next("askText");
    }

private:
    std::string next(const std::string& function)
    {
        // A mismatch leaves the front entry in place for a later call. The count starts at 1,
        // because callers record before they ask.
        if (script.empty() || script.front().function != function) {
            ADD_FAILURE() << "unexpected " << function << " (call " << calls.size() << ")";
            return {};
        }
        std::string text = script.front().text;
        script.pop_front();
        return text;
    }
};
