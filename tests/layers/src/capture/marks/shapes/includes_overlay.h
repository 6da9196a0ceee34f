// SPDX-License-Identifier: MIT
// A header in a folder below the marks' layer that includes the overlay
// above it: the check must find it there and refuse it. Never compiled.
#pragma once

#include "capture/marks/marks.h"
#include "capture/overlay/overlay.h"
