#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The first token of a command-line text or a dropped file name: leading double quotes, commas,
// TABs and LFs are skipped and the token runs to the next of them. Blanks are kept, so an
// unquoted path with blanks stays whole. Empty when there is no token.
[[nodiscard]] std::string FirstToken(std::string_view text);

// The same token cut from wide text (a Windows command line) before it is converted, so that
// what follows the first token, whatever characters it holds, is never converted at all. The
// delimiters are ASCII, so both cuts give the same token.
[[nodiscard]] std::wstring FirstToken(std::wstring_view text);

}  // namespace quorvane
