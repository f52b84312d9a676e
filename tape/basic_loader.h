#pragma once

#include "tape_block.h"

#include <cstdint>
#include <string>

// Line 10: CLEAR start-1: LOAD "" CODE: RANDOMIZE USR run, tokenised as the ROM stores it.
// The loaded program starts itself at line 10.
constexpr int kLoaderLine = 10;

// CLEAR refuses a RAMTOP that leaves the BASIC area and its stack too little room; with the
// loader itself in memory, 24000 leaves a safe margin on a 48K or 128K machine.
constexpr int32_t kLowestLoaderStart = 24000;

// Why a loader cannot load size bytes at start and call run; empty when it can.
std::string loaderProblem(int32_t start, int32_t size, int32_t run);

// The program's bytes: the one line with its number, length and end mark.
std::string loaderProgram(int32_t start, int32_t run);

// The header (type 0, auto-start line 10) and the data block of the loader.
RomBlock loaderHeader(const std::string& tapeName, const std::string& program);
