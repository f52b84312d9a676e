#pragma once

#include "tape.h"

#include <string>

// A tape's files as a tape browser lists them: "Program GAME (loader),
// Bytes GAME, 400 bytes at 32768".
std::string tapeSummary(const Tape& tape);
