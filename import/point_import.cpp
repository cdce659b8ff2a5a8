#include "import/point_import.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "conversion/point_building.h"
#include "map/wgs84_position.h"
#include "memfile/dms_text.h"
#include "platform/text_codec.h"
#include "pointfile/point_table.h"
#include "text/ascii_text.h"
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

std::optional<std::string> CharacterInCp932(char32_t code) {
  if (auto exact = Utf8ToCp932(EncodeUtf8(code)); exact && !exact->empty()) return exact;
  for (const LookAlike& look_alike : kLookAlikes) {
    if (look_alike.code == code) return Utf8ToCp932(EncodeUtf8(look_alike.cp932_code));
  }
  return std::nullopt;
}

bool HasControl(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The CP932 form of a text's NFKC form, where it has one: a decomposed kana composed, ﬁ as fi.
std::optional<std::string> NfkcInCp932(std::string_view utf8) {
  const std::optional<std::string> normal = NfkcForm(utf8);
  if (!normal || HasControl(*normal)) return std::nullopt;
  std::optional<std::string> cp932 = Utf8ToCp932(*normal);
  if (!cp932 || cp932->empty()) return std::nullopt;
  return cp932;
}

struct Cp932Text {
  std::string text;
  std::vector<char32_t> unshown;  // the characters written as kUnshownCharacter
};

// The most characters taken together for their NFKC form: a base and its combining marks.
constexpr std::size_t kMostComposed = 8;

// Exactly where the whole has a CP932 form; else character by character: each character itself,
// else its CP932 look-alike (U+2212 as －), else the CP932 form of its NFKC form, taken together
// with the marks that follow it (か + U+3099 as が), else kUnshownCharacter. Control characters
// would break the point file's lines and are never written.
Cp932Text ToCp932(std::string_view utf8) {
  Cp932Text result;
  if (!HasControl(utf8)) {
    if (auto whole = Utf8ToCp932(utf8)) {
      result.text = std::move(*whole);
      return result;
    }
  }
  struct Character {
    Utf8Character decoded;
    std::size_t start = 0;
    std::optional<std::string> direct{};  // itself or its look-alike
    std::optional<std::string> alone{};   // else the CP932 form of its own NFKC form
    bool Writable() const { return decoded.valid && decoded.code >= 0x20; }
    bool HasForm() const { return direct || alone; }
  };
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
  const auto text_of = [&](std::size_t first, std::size_t end) {
    const std::size_t stop = end < characters.size() ? characters[end].start : utf8.size();
    return utf8.substr(characters[first].start, stop - characters[first].start);
  };
  for (std::size_t k = 0; k < characters.size();) {
    const Character& character = characters[k];
    if (!character.Writable()) {
      result.text += kUnshownCharacter;
      result.unshown.push_back(character.decoded.code);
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
      if (auto form = NfkcInCp932(text_of(k, end))) {
        result.text += *form;
        k = end;
        composed = true;
        break;
      }
    }
    if (composed) continue;
    if (character.HasForm()) {
      result.text += character.direct ? *character.direct : *character.alone;
    } else {
      result.text += kUnshownCharacter;
      result.unshown.push_back(character.decoded.code);
    }
    ++k;
  }
  return result;
}

std::string Shown(std::string_view cp932) {
  return Cp932ToUtf8(cp932).value_or(std::string(cp932));
}

// A text of the point as the table takes it, with the warnings of what changed on the way; none
// when a character would need kUnshownCharacter and the choices are strict. `cp932` texts (a
// point file read back) are taken as they are.
std::optional<std::string> TableText(std::string_view text, bool cp932, PointText which,
                                     const PointLabel& label, bool strict,
                                     std::vector<PointWarning>& warnings) {
  Cp932Text converted;
  if (cp932) {
    converted.text = std::string(text);
  } else {
    converted = ToCp932(text);
  }
  for (const char32_t code : converted.unshown) {
    warnings.push_back(
        {.kind = strict ? PointWarningKind::CharacterRefused : PointWarningKind::CharacterReplaced,
         .point = label,
         .text = which,
         .code = code});
    if (strict) return std::nullopt;
  }
  if (converted.text.size() > PointTable::kTextLimit) {
    const std::string_view kept =
        std::string_view(converted.text)
            .substr(0, CharacterBoundaryPrefix(converted.text, PointTable::kTextLimit));
    warnings.push_back(
        {.kind = PointWarningKind::TextCut, .point = label, .text = which, .detail = Shown(kept)});
  }
  return std::move(converted.text);
}

std::optional<int> IconNumber(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < kFirstIcon || value > kLastIcon) return std::nullopt;
  return value;
}

// The digits of a telephone number written with the usual separators; none for anything else.
std::optional<std::string> DigitsOnly(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '+' && c != '.') {
      return std::nullopt;
    }
  }
  if (digits.size() > kMostDigits) return std::nullopt;
  return digits;
}

std::string UnitsText(double degrees) {
  return FormatDms(DegreesToUnits(degrees));
}

}  // namespace

PointLabel LabelOf(const ImportedPoint& point) {
  return {std::string(point.kind), point.where, point.cp932_texts ? Shown(point.name) : point.name};
}

std::optional<PreparedPoint> PointPreparer::Prepare(const ImportedPoint& point,
                                                    std::vector<PointWarning>& warnings) const {
  const PointLabel label = LabelOf(point);
  PreparedPoint prepared;
  if (point.longitude_dms && point.latitude_dms) {
    // Quorvane's own dump: the Tokyo-datum texts it was made from, untouched.
    prepared.longitude_dms = *point.longitude_dms;
    prepared.latitude_dms = *point.latitude_dms;
  } else {
    if (!TokyoDatum::InArea(point.position)) {
      warnings.push_back({.kind = PointWarningKind::OutsideArea, .point = label});
      return std::nullopt;
    }
    GeoPoint tokyo = point.position;
    if (choices_.datum == Datum::Wgs84) {
      const DatumResult result = tokyo_.FromJgd2000(point.position);
      if (result.method == DatumMethod::Outside) {
        warnings.push_back({.kind = PointWarningKind::NoTokyoPosition, .point = label});
        return std::nullopt;
      }
      tokyo = result.position;
    }
    prepared.longitude_dms = UnitsText(tokyo.longitude);
    prepared.latitude_dms = UnitsText(tokyo.latitude);
  }

  std::optional<std::string> name =
      TableText(point.name, point.cp932_texts, PointText::Name, label, choices_.strict, warnings);
  if (!name) return std::nullopt;
  std::optional<std::string> extra_text = TableText(
      point.extra_text, point.cp932_texts, PointText::ExtraText, label, choices_.strict, warnings);
  if (!extra_text) return std::nullopt;
  prepared.name = std::move(*name);
  prepared.extra_text = std::move(*extra_text);
  // A point without a name is hard to find among the others on the navigation's list.
  if (Trimmed(prepared.name).empty()) {
    warnings.push_back({.kind = PointWarningKind::NoName, .point = label});
  }
  if (!point.digits.empty()) {
    if (auto digits = DigitsOnly(point.digits)) {
      prepared.digits = std::move(*digits);
    } else {
      warnings.push_back({.kind = PointWarningKind::DigitsLeftOut,
                          .point = label,
                          .detail = point.cp932_texts ? Shown(point.digits) : point.digits});
    }
  }

  prepared.icon_number = choices_.icon_number;
  if (point.icon) {
    if (auto icon = IconNumber(*point.icon)) {
      prepared.icon_number = *icon;
    } else {
      warnings.push_back({.kind = PointWarningKind::UnknownIcon,
                          .point = label,
                          .detail = *point.icon,
                          .number = choices_.icon_number});
    }
  }
  prepared.voice_row = choices_.voice_row;
  if (point.sound && !Trimmed(*point.sound).empty()) {
    const std::optional<int> row =
        choices_.resolve_sound ? choices_.resolve_sound(Trimmed(*point.sound)) : std::nullopt;
    if (row) {
      prepared.voice_row = *row;
    } else {
      warnings.push_back(
          {.kind = PointWarningKind::UnknownSound, .point = label, .detail = *point.sound});
    }
  }
  return prepared;
}

void FillPreparedPoints(std::span<const PreparedPoint> points, PointTable& table) {
  int i = 0;
  for (const PreparedPoint& point : points) {
    if (i >= PointTable::kWrittenCapacity) break;
    FillRecord(
        table, i,
        {point.name, point.extra_text, point.digits, point.longitude_dms, point.latitude_dms},
        point.icon_number, point.voice_row);
    ++i;
  }
}

}  // namespace quorvane
