#include "platform/navigation_text.h"

#include <optional>

#include "platform/text_codec.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

// Characters that CP932 holds only as a look-alike of another code point, as the Japanese
// standards and Windows spell them apart: the one CP932 has, for each. Some platforms' codecs
// take these on their own, others refuse them; the table makes both write the same bytes.
struct LookAlike {
  char32_t code;
  char32_t cp932_code;
};
constexpr LookAlike kLookAlikes[] = {
    {0x2212, 0xFF0D},  // − MINUS SIGN as － FULLWIDTH HYPHEN-MINUS
    {0x301C, 0xFF5E},  // 〜 WAVE DASH as ～ FULLWIDTH TILDE
    {0x2016, 0x2225},  // ‖ DOUBLE VERTICAL LINE as ∥ PARALLEL TO
    {0x2014, 0x2015},  // — EM DASH as ― HORIZONTAL BAR
    {0x00A2, 0xFFE0},  // ¢ as ￠
    {0x00A3, 0xFFE1},  // £ as ￡
    {0x00AC, 0xFFE2},  // ¬ as ￢
    {0x00A6, 0xFFE4},  // ¦ as ￤
};

// The most characters taken together for their NFKC form: a base and its combining marks.
constexpr std::size_t kMostComposed = 8;

// Unicode's control characters (C0, DEL and C1): no navigation or dialog draws them.
constexpr bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool HasControl(std::string_view utf8) {
  for (std::size_t position = 0; position < utf8.size();) {
    const Utf8Character character = DecodeUtf8At(utf8, position);
    if (character.valid && IsControl(character.code)) return true;
    position += character.length;
  }
  return false;
}

std::optional<std::string> CharacterInCp932(char32_t code) {
  if (auto exact = Utf8ToCp932(EncodeUtf8(code)); exact && !exact->empty()) return exact;
  for (const LookAlike& look_alike : kLookAlikes) {
    if (look_alike.code == code) return Utf8ToCp932(EncodeUtf8(look_alike.cp932_code));
  }
  return std::nullopt;
}

// The CP932 form of a text's NFKC form, where it has one: a decomposed kana composed, ﬁ as fi.
std::optional<std::string> NfkcInCp932(std::string_view utf8) {
  const std::optional<std::string> normal = NfkcForm(utf8);
  if (!normal || HasControl(*normal)) return std::nullopt;
  std::optional<std::string> cp932 = Utf8ToCp932(*normal);
  if (!cp932 || cp932->empty()) return std::nullopt;
  return cp932;
}

struct Character {
  Utf8Character decoded;
  std::size_t start = 0;
  std::optional<std::string> direct{};  // itself or its look-alike
  std::optional<std::string> alone{};   // else the CP932 form of its own NFKC form
  [[nodiscard]] bool Writable() const { return decoded.valid && !IsControl(decoded.code); }
  [[nodiscard]] bool HasForm() const { return direct || alone; }
};

std::vector<Character> CharactersOf(std::string_view utf8) {
  std::vector<Character> characters;
  for (std::size_t position = 0; position < utf8.size();) {
    Character character{.decoded = DecodeUtf8At(utf8, position), .start = position};
    if (character.Writable()) {
      character.direct = CharacterInCp932(character.decoded.code);
      if (!character.direct) {
        character.alone = NfkcInCp932(utf8.substr(position, character.decoded.length));
      }
    }
    position += character.decoded.length;
    characters.push_back(std::move(character));
  }
  return characters;
}

// The whole text in CP932, before any cut.
NavigationForm Uncut(std::string_view utf8) {
  NavigationForm form;
  if (!HasControl(utf8)) {
    if (std::optional<std::string> whole = Utf8ToCp932(utf8)) {
      form.cp932 = std::move(*whole);
      return form;
    }
  }
  const std::vector<Character> characters = CharactersOf(utf8);
  const auto text_of = [&](std::size_t first, std::size_t end) {
    const std::size_t stop = end < characters.size() ? characters[end].start : utf8.size();
    return utf8.substr(characters[first].start, stop - characters[first].start);
  };
  for (std::size_t k = 0; k < characters.size();) {
    const Character& character = characters[k];
    if (!character.Writable()) {
      form.cp932 += kUnshownCharacter;
      form.unshown.push_back(character.decoded.code);
      ++k;
      continue;
    }
    // The characters after this one that have no form at all on their own may be its marks
    // (U+3099): together with it they may have one. Any other character keeps its own form.
    std::size_t end = k + 1;
    while (end < characters.size() && end - k < kMostComposed && characters[end].Writable() &&
           !characters[end].HasForm()) {
      ++end;
    }
    bool composed = false;
    for (; end > k + 1; --end) {
      if (std::optional<std::string> form_of_all = NfkcInCp932(text_of(k, end))) {
        form.cp932 += *form_of_all;
        k = end;
        composed = true;
        break;
      }
    }
    if (composed) continue;
    if (character.HasForm()) {
      form.cp932 += character.direct ? *character.direct : *character.alone;
    } else {
      form.cp932 += kUnshownCharacter;
      form.unshown.push_back(character.decoded.code);
    }
    ++k;
  }
  return form;
}

void CutTo(NavigationForm& form, std::size_t byte_limit) {
  form.shown_bytes = form.cp932.size() <= byte_limit
                         ? form.cp932.size()
                         : CharacterBoundaryPrefix(form.cp932, byte_limit);
}

}  // namespace

NavigationForm NavigationFormOf(std::string_view utf8, std::size_t byte_limit) {
  NavigationForm form = Uncut(utf8);
  CutTo(form, byte_limit);
  return form;
}

NavigationForm NavigationFormOfCp932(std::string_view cp932, std::size_t byte_limit) {
  NavigationForm form{.cp932 = std::string(cp932)};
  CutTo(form, byte_limit);
  return form;
}

std::string ShownInCp932(std::string_view utf8) {
  return NavigationFormOf(utf8, kWholeText).cp932;
}

}  // namespace quorvane
