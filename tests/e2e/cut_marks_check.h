// Every kind of mark cut by each edge of a rectangle: the picture that is
// taken holds, inside the rectangle, exactly the pixels the overlay shows.
#pragma once

#include "platform/diagnostics.h"
#include "platform/win32/gdiplus_library.h"

// Returns the number of failed checks; prints one line for each case.
int CheckMarksCutByEdges(const morrowlin::win32::GdiplusSession& gdiplus, morrowlin::Diagnostics& log);
