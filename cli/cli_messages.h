#pragma once

#include <string>
#include <string_view>

// The converter's own messages about the files named on the command line. Names are UTF-8, as
// ShownName gives them.
namespace quorvane {

// "'name'"
std::string Quoted(std::string_view utf8);

// The dialog answers a wrong type silently by moving the focus; on a terminal it must be said.
std::string WrongInputTypeMessage(std::string_view utf8_input);
std::string WrongOutputTypeMessage(std::string_view utf8_output);

// A name given as UTF-8 that has no native form (on Windows: no exact CP932 form); nothing is
// opened or made under it.
std::string NotNativeNameMessage(std::string_view utf8_name);

}  // namespace quorvane
