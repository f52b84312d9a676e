#pragma once

#include <string>

// Named temporary files that SIGINT, SIGTERM or SIGHUP must not leave behind
// (an unnamed one has a name only just before its rename): the
// handler removes them, then lets the signal end the process as it would have.
// The handler is installed on first use, only where the signal kept its default.

// A slot to hand back to forgetTempFile; -1 when every slot is taken (the file
// is then not removed on a signal).
int rememberTempFile(const std::string& path);
void forgetTempFile(int slot);
