/*
 * Turns a user's sound value into a voice-guidance row and, failing that, suggests near names.
 * Both compare code points with full-width ASCII folded to ASCII. ResolveSound tries a four-digit
 * hex code, then a decimal row number, then an exact name, while SimilarSoundNames ranks names by
 * edit distance.
 */
#include "conversion/sound_choice.h"

#include <algorithm>
#include <string>

#include "conversion/voice_guidance_table.h"
#include "text/ascii_text.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::size_t kMaxSuggestions = 3;

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool AllOf(std::string_view text, bool (*predicate)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), predicate);
}

// The code points of UTF-8 text, full-width ASCII (U+FF01..U+FF5E) taken as ASCII. A byte that
// is no UTF-8 stays a character of its own that matches nothing.
std::u32string FoldedCodePoints(std::string_view utf8) {
  constexpr char32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E;
  // Subtracting it maps U+FF01 to U+0021, so full-width '１' (U+FF11) becomes '1' (U+0031).
  constexpr char32_t kFullWidthOffset = 0xFF01 - 0x21;
  std::u32string result;
  for (std::size_t position = 0; position < utf8.size();) {
    const Utf8Character character = DecodeUtf8At(utf8, position);
    if (!character.valid) {
      // A lone surrogate: no name holds one.
      result += static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(utf8[position]));
      ++position;
      continue;
    }
    char32_t code = character.code;
    if (code >= kFullWidthFirst && code <= kFullWidthLast) code -= kFullWidthOffset;
    result += code;
    position += character.length;
  }
  return result;
}

// ASCII text of folded code points, or empty when one of them is not ASCII.
std::string AsciiOf(const std::u32string& folded) {
  std::string ascii;
  for (const char32_t c : folded) {
    // Empty makes the code and number tests in ResolveSound fail, so such text is matched only as
    // a name.
    if (c >= 0x80) return {};
    ascii += static_cast<char>(c);
  }
  return ascii;
}

// Returns the first matching row in table order.
std::optional<int> RowWhere(auto matches) {
  const auto& table = VoiceGuidanceTable();
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    if (matches(table[static_cast<std::size_t>(row)])) return row;
  }
  return std::nullopt;
}

// Levenshtein distance over code points.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  // Only two rows of the distance table are kept, since each depends only on the one before; after
  // the last swap the result is in previous.
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::optional<int> ResolveSound(std::string_view value) {
  const std::u32string folded = FoldedCodePoints(value);
  const std::string ascii = AsciiOf(folded);
  // Upper-casing matters because the table holds upper-case codes: "00dc" becomes "00DC" and finds
  // row 3.
  if (ascii.size() == 4 && AllOf(ascii, IsHexDigit)) {
    const std::string code = AsciiUpper(ascii);
    return RowWhere([&code](const VoiceGuidance& row) { return row.code == code; });
  }
  // At most three digits, so row cannot overflow; "64" gives row 64, while "65" or "999" gives
  // nullopt without trying names.
  if (!ascii.empty() && ascii.size() <= 3 && AllOf(ascii, IsDecimalDigit)) {
    int row = 0;
    for (char digit : ascii) row = row * 10 + (digit - '0');
    if (row < kVoiceGuidanceRows) return row;
    return std::nullopt;
  }
  if (folded.empty()) return std::nullopt;
  // Names are folded too, so that typed ASCII digits match full-width ones such as the one in
  // 警告音１.
  return RowWhere([&folded](const VoiceGuidance& row) {
    return FoldedCodePoints(row.name.readable) == folded;
  });
}

std::vector<std::string_view> SimilarSoundNames(std::string_view value) {
  const std::u32string folded = FoldedCodePoints(value);
  if (folded.empty()) return {};
  // Half of the typed characters may be wrong, at least one.
  const std::size_t allowed = std::max<std::size_t>(1, folded.size() / 2);
  struct Candidate {
    std::size_t distance;
    int row;
  };
  std::vector<Candidate> candidates;
  const auto& table = VoiceGuidanceTable();
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    const std::u32string name =
        FoldedCodePoints(table[static_cast<std::size_t>(row)].name.readable);
    // Example: "警告音4" has four characters, so allowed is 2; it is one edit from 警告音１, ２ and ３, so
    // those three rows qualify.
    const std::size_t distance = EditDistance(folded, name);
    // A single character is not searched for inside names, else it would pull in every name
    // holding it.
    const bool holds_it = folded.size() >= 2 && name.find(folded) != std::u32string::npos;
    if (distance <= allowed || holds_it) candidates.push_back({distance, row});
  }
  // stable_sort keeps table order among equal distances, so ties list the earlier row first.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  std::vector<std::string_view> names;
  for (const Candidate& candidate : candidates) {
    if (names.size() == kMaxSuggestions) break;
    names.push_back(table[static_cast<std::size_t>(candidate.row)].name.readable);
  }
  return names;
}

}  // namespace quorvane
