#pragma once

#include <string>
#include <string_view>

// DisplayText and AppendControlPicture, which the map documents share with the terminal.
#include "formats/document_text.h"

namespace quorvane {

// A file name (a native name, platform/native_path.h) as the terminal shows it, in UTF-8: itself
// when it is UTF-8, otherwise as a message shows it.
std::string ShownName(std::string_view native_path);

}  // namespace quorvane
