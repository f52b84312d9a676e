#pragma once

#include <QString>

#include <string>
#include <string_view>

// Where a file dialog starts and which name it proposes, taken from the
// commands' default file text: "c:\" followed by the last path used.
struct DialogStart {
    std::string folder; // empty: the dialog's own default
    std::string name;   // empty: no proposal
};

DialogStart dialogStart(const std::string& defaultFile);

// Names the dialog may propose: not empty, and none of the characters that a
// file name on the listing's home system cannot hold.
bool isProposableName(std::string_view name);

// "Text files | *.txt" becomes "Text files (*.txt)"; further pairs follow after ";;".
QString qtFilter(const std::string& filter);
