// SPDX-License-Identifier: MIT
// Which names of saved pictures the shell may be asked to open.
#pragma once

#include <string>

namespace morrowlin {

// True for a name the program writes a picture under and the shell may open:
// one ending in ".bmp" or ".png", in any case. Anything else could be run as
// a program.
bool IsPictureFileName(const std::string& name);

// The name the file system gives a file asked for under `name`: the dots
// and spaces that end its last part dropped (Windows drops them), so that
// the format and the opening follow the file's real name. The last part may
// come out empty (a name of dots alone).
std::string NameAsStored(const std::string& name);

}  // namespace morrowlin
