#pragma once

#include <optional>
#include <string>
#include <string_view>

// CP932 <-> UTF-8 at the edges of the program (terminal, file-system names, Qt). A text that
// cannot be converted gives std::nullopt, never a text with '?' in place of a character.
namespace quorvane {

[[nodiscard]] std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
[[nodiscard]] std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The text in Unicode's normalization form KC (NFKC) by the platform's Unicode data: a decomposed
// kana composed (か + U+3099 as が), compatibility characters as their plain form (ﬁ as fi, ⑴
// as (1)). None when the text is no valid UTF-8 or the platform refuses it.
[[nodiscard]] std::optional<std::string> NfkcForm(std::string_view utf8);

}  // namespace quorvane
