// SPDX-License-Identifier: MIT
// Reading the language data by a UTF-8 path, through the wide file calls:
// the engine's own reading goes through the ANSI code page, which cannot
// name every folder a portable program is run from.
#pragma once

#include <string>
#include <vector>

namespace morrowlin::text {

// The whole file, or an EngineFailure (MORROWLIN_TEXT_DATA_MISSING) that
// names it and says why it could not be read.
std::vector<char> ReadDataFile(const std::string& utf8Path);

// The engine's file reader: the same, with false for any failure.
bool ReadDataFileForEngine(const char* utf8Path, std::vector<char>* data);

}  // namespace morrowlin::text
