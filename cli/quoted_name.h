#pragma once

#include <string>
#include <string_view>

// Names and arguments as the converter prints them, in the shell-escape quoting of GNU ls and
// the coreutils' messages: whatever a name holds, what reaches the terminal is printable and
// can be pasted back into a shell. A control character (newline, tab, escape, DEL, C1), any
// other character that is not printable, and a byte that starts no UTF-8 character are written
// as $'...' escapes (\n, \t, \033, \377); the rest of a name that needs quoting goes between
// single quotes. So 'a'$'\n''b.mem' is the file whose name holds a newline.
namespace quorvane {

// The name as it is when it holds only letters, digits, printable non-ASCII characters and
// "%+,-./:=@_"; quoted otherwise (an empty name as '').
[[nodiscard]] std::string QuotedName(std::string_view name);

// Always quoted, for an argument cited inside a sentence ("unknown sound 'x'").
[[nodiscard]] std::string QuotedArgument(std::string_view argument);

}  // namespace quorvane
