// SPDX-License-Identifier: MIT
// The capture folder as config.ini's "path" names it: where a stored text
// points, and whether a typed text can be stored at all.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace morrowlin {

// The folder direct captures go to for the text stored under "path": the
// default folder when it is empty, and a relative text taken from the
// program's folder, wherever the program was started from.
std::string CaptureDirFromText(Files& files, const std::string& text);

// Why a folder text cannot be stored under "path", as the message the user is
// shown, or nothing when it can. config.ini holds values in the system code
// page and they are read back in a fixed number of bytes: a character with no
// exact form there, or a text longer than that, would come back as another
// folder.
// The same for a text that ends its last part in dots or spaces: Windows
// strips them, so the folder made and the one written into would differ.
std::optional<std::string> CaptureFolderTextProblem(Files& files, const std::string& text);
// The reason alone ("抓图目录太长（最多 299 字节）"), for a text already stored.
std::optional<std::string> CaptureFolderTextReason(Files& files, const std::string& text);

}  // namespace morrowlin
