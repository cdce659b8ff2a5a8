#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// A UTF-8 text as the navigation shows it: the one rule that makes a point's name, a file name in
// a message and a document's words in a window CP932. Shared by both platforms; the two seams it
// stands on (the exact CP932 codec and the NFKC form) are the platform's, in text_codec.h.
namespace quorvane {

// Written in place of a character that has no CP932 form, not even a look-alike or an NFKC one.
inline constexpr char kUnshownCharacter = '?';

// The byte limit of a text that is shown whole.
inline constexpr std::size_t kWholeText = std::numeric_limits<std::size_t>::max();

// The CP932 text, and what changed on the way besides the spelling of a character.
struct NavigationForm {
  std::string cp932{};  // the whole text
  // How many of its bytes the navigation shows: all, or fewer when the text is longer than its
  // byte limit, never ending inside a character.
  std::size_t shown_bytes = 0;
  // Each character written as kUnshownCharacter, in order, also those beyond the cut: U+FFFD for
  // bytes that are no UTF-8.
  std::vector<char32_t> unshown{};

  [[nodiscard]] std::string_view Shown() const {
    return std::string_view(cp932).substr(0, shown_bytes);
  }
  [[nodiscard]] bool Cut() const { return shown_bytes < cp932.size(); }
  bool operator==(const NavigationForm&) const = default;
};

// `utf8` in CP932: exactly where the whole has a CP932 form; else character by character: the
// character itself, else its CP932 look-alike (U+2212 as －, U+301C as ～), else the CP932 form of
// its NFKC form taken together with the marks that follow it (か + U+3099 as が, ﬁ as fi), else
// kUnshownCharacter. A control character (a TAB, a line break, DEL) is never written: it would
// break a point file's line or a message's. Shown up to `byte_limit` bytes, never cut inside a
// character (a point's texts: PointTable::kTextLimit; a text shown whole: kWholeText).
[[nodiscard]] NavigationForm NavigationFormOf(std::string_view utf8, std::size_t byte_limit);

// A text that is CP932 already (a point file's, a memory-point file's) as the navigation shows
// it: only cut to `byte_limit`.
[[nodiscard]] NavigationForm NavigationFormOfCp932(std::string_view cp932, std::size_t byte_limit);

// `utf8` shown whole in CP932 (a message, a window's cell).
[[nodiscard]] std::string ShownInCp932(std::string_view utf8);

}  // namespace quorvane
