#pragma once

#include "dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Answers the program's modal questions from a script, so no test blocks on
// one, and records every question asked. A question the script does not
// expect is answered with the empty text (No, or OK) and kept in unexpected:
// a test checks allAnswered() at its end.
class ScriptedDialogs : public Dialogs {
public:
    // One question as asked. For a message box: caption, text and
    // "icon/buttons"; for a file dialog: title, default file text and filter;
    // for a prompt: title, message and default text; for the page picker:
    // title, file and page count.
    struct Call {
        std::string function;
        std::string title;
        std::string text;
        std::string extra;

        bool operator==(const Call&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Call& c)
        {
            return out << c.function << "(" << c.title << " | " << c.text << " | " << c.extra << ")";
        }
    };

    // "Yes", "No" or "OK" for a message box; the path or the text otherwise.
    // whileAsked runs before the answer is given, e.g. to delete a file.
    struct Answer {
        std::string function;
        std::string text;
        std::function<void()> whileAsked = {};
        bool escape = false; // a prompt left with Escape
    };

    std::deque<Answer> script;
    std::vector<Call> calls;
    // The first page's small picture as the page picker drew it.
    PagePreview firstPreview;
    std::vector<std::string> unexpected;

    void answerMessage(MessageAnswer answer, std::function<void()> whileAsked = {})
    {
        script.push_back({"messageBox", answerName(answer), std::move(whileAsked)});
    }
    void answerSavePath(std::string path) { script.push_back({"askSavePath", std::move(path)}); }
    void answerOpenPath(std::string path, std::function<void()> whileAsked = {})
    {
        script.push_back({"askOpenPath", std::move(path), std::move(whileAsked)});
    }
    void answerText(std::string text) { script.push_back({"askText", std::move(text)}); }
    void answerEscape() { script.push_back({"askText", {}, {}, true}); }
    // Pages counted from 0, as "2,5"; none for Cancel.
    void answerPages(const std::vector<int>& pages)
    {
        std::string text;
        for (int page : pages)
            text += (text.empty() ? "" : ",") + std::to_string(page);
        script.push_back({"askPages", text});
    }

    bool allAnswered() const { return script.empty() && unexpected.empty(); }
    std::string problems() const
    {
        std::string text;
        for (const std::string& u : unexpected)
            text += "unexpected " + u + "; ";
        for (const Answer& a : script)
            text += "unasked " + a.function + "; ";
        return text;
    }

    MessageAnswer messageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override
    {
        calls.push_back({"messageBox", caption, text, iconName(icon) + "/" + buttonsName(buttons)});
        const std::string answer = next("messageBox", caption + ": " + text);
        if (answer == "Yes")
            return MessageAnswer::Yes;
        if (answer == "No")
            return MessageAnswer::No;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }

    std::string askSavePath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        calls.push_back({"askSavePath", title, defaultFile, filter});
        return next("askSavePath", title);
    }

    std::string askOpenPath(const std::string& title, const std::string& defaultFile,
                            const std::string& filter) override
    {
        calls.push_back({"askOpenPath", title, defaultFile, filter});
        return next("askOpenPath", title);
    }

    std::optional<std::string> askText(const std::string& title, const std::string& message,
                                       const std::string& defaultText) override
    {
        calls.push_back({"askText", title, message, defaultText});
        const bool escape = !script.empty() && script.front().function == "askText" && script.front().escape;
        std::string text = next("askText", title);
        if (escape)
            return std::nullopt;
        return text;
    }

    std::vector<int> askPages(const std::string& title, const std::string& file, int pageCount,
                              const PagePreviews& preview) override
    {
        calls.push_back({"askPages", title, file, std::to_string(pageCount)});
        if (pageCount > 0)
            firstPreview = preview(0, 100);
        const std::string answer = next("askPages", title);
        std::vector<int> pages;
        for (std::size_t at = 0; at < answer.size();) {
            std::size_t end = answer.find(',', at);
            end = end == std::string::npos ? answer.size() : end;
            pages.push_back(std::stoi(answer.substr(at, end - at)));
            at = end + 1;
        }
        return pages;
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

    static std::string iconName(MessageIcon icon)
    {
        switch (icon) {
        case MessageIcon::Information:
            return "information";
        case MessageIcon::Question:
            return "question";
        case MessageIcon::Warning:
            break;
        }
        return "warning";
    }

    static std::string buttonsName(MessageButtons buttons)
    {
        switch (buttons) {
        case MessageButtons::YesNo:
            return "Yes/No";
        case MessageButtons::YesNoDefaultNo:
            return "Yes/No, default No";
        case MessageButtons::Ok:
            break;
        }
        return "OK";
    }

private:
    std::string next(const std::string& function, const std::string& what)
    {
        if (script.empty() || script.front().function != function) {
            unexpected.push_back(function + ": " + what + " (question " + std::to_string(calls.size()) + ")");
            return {};
        }
        Answer answer = std::move(script.front());
        script.pop_front();
        if (answer.whileAsked)
            answer.whileAsked();
        return answer.text;
    }
};
