#pragma once

// The points window's fixed texts are written once, beside its template (resources/), from which
// the Win32 face draws them; the Qt face takes them from here.
#include "resources/points_window_texts.h"
