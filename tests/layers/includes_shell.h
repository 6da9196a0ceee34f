// SPDX-License-Identifier: MIT
// A header of a logic layer that includes the shell above it: the layer
// check must refuse it. Never compiled.
#pragma once

#include "core/twips.h"
#include "shell/notices.h"
