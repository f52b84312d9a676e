#pragma once

#include "dialogs.h"

#include <string>

// How the scripted dialogs of the tests write down a message box's icon and buttons.
inline std::string iconName(MessageIcon icon)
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

inline std::string buttonsName(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? "Yes/No" : "OK";
}
