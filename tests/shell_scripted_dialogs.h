#pragma once

#include "dialog_names.h"
#include "dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers the window's modal questions from a script, so no test blocks on
// one, and records what was asked. A question the script does not expect is
// kept in unexpected; the tests check that in cleanup().
class ScriptedDialogs : public Dialogs {
public:
    struct Question {
        std::string function;
        std::string title;   // caption of a message box
        std::string text;    // message text, default file text or prompt message
        std::string extra;   // filter text, default answer text, or icon/buttons of a message box
    };

    void answerMessage(MessageAnswer answer, std::function<void()> whileAsked = {})
    {
        script_.push_back({"messageBox", answerName(answer), std::move(whileAsked)});
    }
    void answerSavePath(std::string path) { script_.push_back({"askSavePath", std::move(path), {}}); }
    // whileAsked runs before the path is returned, e.g. to delete the file.
    void answerOpenPath(std::string path, std::function<void()> whileAsked = {})
    {
        script_.push_back({"askOpenPath", std::move(path), std::move(whileAsked)});
    }
    void answerText(std::string text) { script_.push_back({"askText", std::move(text), {}}); }

    bool allAnswered() const { return script_.empty() && unexpected.empty(); }
    std::string problems() const
    {
        std::string text;
        for (const std::string& u : unexpected)
            text += "unexpected " + u + "; ";
        for (const Entry& e : script_)
            text += "unasked " + e.function + "; ";
        return text;
    }

    std::vector<Question> asked;
    std::vector<std::string> unexpected;

    MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override
    {
        asked.push_back({"messageBox", caption, text, iconName(icon) + "/" + buttonsName(buttons)});
        const std::string answer = next("messageBox: " + caption + ": " + text);
        if (answer == "Yes")
            return MessageAnswer::Yes;
        if (answer == "No")
            return MessageAnswer::No;
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }

    std::string askSavePath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        asked.push_back({"askSavePath", title, defaultFile, filter});
        return next("askSavePath: " + title);
    }

    std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        asked.push_back({"askOpenPath", title, defaultFile, filter});
        return next("askOpenPath: " + title);
    }

    std::string askText(const std::string& title, const std::string& message,
                        const std::string& defaultText) override
    {
        asked.push_back({"askText", title, message, defaultText});
        return next("askText: " + title);
    }

private:
    struct Entry {
        std::string function;
        std::string answer;
        std::function<void()> whileAsked;
    };

    std::string next(const std::string& what)
    {
        const std::string function = what.substr(0, what.find(':'));
        if (script_.empty() || script_.front().function != function) {
            unexpected.push_back(what);
            return {};
        }
        Entry entry = std::move(script_.front());
        script_.pop_front();
        if (entry.whileAsked)
            entry.whileAsked();
        return entry.answer;
    }

    static std::string answerName(MessageAnswer answer)
    {
        switch (answer) {
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Ok:
            break;
        }
        return "OK";
    }

    std::deque<Entry> script_;
};
