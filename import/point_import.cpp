#include "import/point_import.h"

#include <charconv>
#include <cstdint>

#include "conversion/point_building.h"
#include "map/wgs84_position.h"
#include "memfile/dms_text.h"
#include "platform/text_codec.h"
#include "pointfile/point_table.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr char kUnshownCharacter = '?';
constexpr std::size_t kMostDigits = 10;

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

struct Cp932Text {
  std::string text;
  std::vector<char32_t> unshown;  // the characters written as kUnshownCharacter
};

// Exactly, character by character where the whole has no CP932 form: each character itself or
// its CP932 look-alike (U+2212 as －), else kUnshownCharacter. Control characters would break
// the point file's lines and are never written.
Cp932Text ToCp932(std::string_view utf8) {
  Cp932Text result;
  bool has_control = false;
  for (const char c : utf8) has_control = has_control || static_cast<unsigned char>(c) < 0x20;
  if (!has_control) {
    if (auto whole = Utf8ToCp932(utf8)) {
      result.text = std::move(*whole);
      return result;
    }
  }
  for (std::size_t position = 0; position < utf8.size();) {
    const Utf8Character character = DecodeUtf8At(utf8, position);
    position += character.length;
    if (character.valid && character.code >= 0x20) {
      if (auto one = CharacterInCp932(character.code); one && !one->empty()) {
        result.text += *one;
        continue;
      }
    }
    result.text += kUnshownCharacter;
    result.unshown.push_back(character.code);
  }
  return result;
}

std::string CodePointName(char32_t code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4) {
    digits.insert(digits.begin(), kHex[rest & 0xF]);
  }
  return "U+" + digits;
}

std::string Shown(std::string_view cp932) {
  return Cp932ToUtf8(cp932).value_or(std::string(cp932));
}

void WarnIfCut(std::string_view cp932, std::string_view what, const std::string& label,
               std::vector<ImportWarning>& warnings) {
  if (cp932.size() <= PointTable::kTextLimit) return;
  const std::string_view kept =
      cp932.substr(0, CharacterBoundaryPrefix(cp932, PointTable::kTextLimit));
  warnings.push_back({label + ": " + std::string(what) + " is longer than " +
                          std::to_string(PointTable::kTextLimit) +
                          " bytes; the navigation shows \"" + Shown(kept) + '"',
                      false});
}

// A text of the point as the table takes it, with the warnings of what changed on the way.
std::string TableText(std::string_view utf8, std::string_view what, const std::string& label,
                      std::vector<ImportWarning>& warnings) {
  const Cp932Text cp932 = ToCp932(utf8);
  for (const char32_t code : cp932.unshown) {
    const bool printable = code >= 0x20 && code != kReplacementCharacter;
    warnings.push_back({label + ": " + std::string(what) + ": " + CodePointName(code) +
                            (printable ? " \"" + EncodeUtf8(code) + '"' : std::string()) +
                            " has no CP932 form; \"?\" is written in its place",
                        false});
  }
  WarnIfCut(cp932.text, what, label, warnings);
  return cp932.text;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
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

std::string PointLabel(const ImportedPoint& point) {
  const std::string name = point.cp932_texts ? Shown(point.name) : point.name;
  return std::string(point.kind) + ' ' + std::to_string(point.where) +
         (name.empty() ? std::string() : " \"" + name + '"');
}

std::optional<PreparedPoint> PointPreparer::Prepare(const ImportedPoint& point,
                                                    std::vector<ImportWarning>& warnings) const {
  const std::string label = PointLabel(point);
  PreparedPoint prepared;
  if (point.longitude_dms && point.latitude_dms) {
    // Quorvane's own dump: the Tokyo-datum texts it was made from, untouched.
    prepared.longitude_dms = *point.longitude_dms;
    prepared.latitude_dms = *point.latitude_dms;
  } else {
    if (!TokyoDatum::InArea(point.position)) {
      warnings.push_back({label + ": skipped, it lies outside Japan's area (longitude 122-154, "
                                  "latitude 20-46)",
                          true});
      return std::nullopt;
    }
    GeoPoint tokyo = point.position;
    if (choices_.datum == Datum::Wgs84) {
      const DatumResult result = tokyo_.FromJgd2000(point.position);
      if (result.method == DatumMethod::Outside) {
        warnings.push_back(
            {label + ": skipped, it cannot be taken to the Tokyo datum there", true});
        return std::nullopt;
      }
      tokyo = result.position;
    }
    prepared.longitude_dms = UnitsText(tokyo.longitude);
    prepared.latitude_dms = UnitsText(tokyo.latitude);
  }

  if (point.cp932_texts) {
    // A point file read back: its bytes as they are, which no round trip through Unicode keeps.
    prepared.name = point.name;
    prepared.extra_text = point.extra_text;
    prepared.digits = point.digits;
    WarnIfCut(prepared.name, "name", label, warnings);
    WarnIfCut(prepared.extra_text, "second text", label, warnings);
  } else {
    prepared.name = TableText(point.name, "name", label, warnings);
    prepared.extra_text = TableText(point.extra_text, "second text", label, warnings);
  }
  if (!point.cp932_texts && !point.digits.empty()) {
    if (auto digits = DigitsOnly(point.digits)) {
      prepared.digits = std::move(*digits);
    } else {
      warnings.push_back({label + ": digits \"" + point.digits + "\" are left out: at most " +
                              std::to_string(kMostDigits) + " digits are kept",
                          false});
    }
  }

  prepared.icon_number = choices_.icon_number;
  if (point.icon) {
    if (auto icon = IconNumber(*point.icon)) {
      prepared.icon_number = *icon;
    } else {
      warnings.push_back({label + ": icon \"" + *point.icon + "\" is no icon number " +
                              std::to_string(kFirstIcon) + '-' + std::to_string(kLastIcon) +
                              "; icon " + std::to_string(choices_.icon_number) + " applies",
                          false});
    }
  }
  prepared.voice_row = choices_.voice_row;
  if (point.sound && !Trimmed(*point.sound).empty()) {
    const std::optional<int> row =
        choices_.resolve_sound ? choices_.resolve_sound(Trimmed(*point.sound)) : std::nullopt;
    if (row) {
      prepared.voice_row = *row;
    } else {
      warnings.push_back({label + ": sound \"" + *point.sound +
                              "\" is in no row of the sound list; the chosen sound applies",
                          false});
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
