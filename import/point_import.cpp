/*
 * Turns a document's points into what the point table takes: Tokyo-datum DMS texts, CP932 texts
 * that fit the table's field, digits, an icon number and a voice row. PointPreparer::Prepare
 * builds each point with the helpers above it, adds a Diagnostic to the caller's list for each
 * thing it changes, and returns none for a skipped point. FillPreparedPoints then writes prepared
 * points into table records in order.
 */
#include "import/point_import.h"

#include <charconv>
#include <cstdint>

#include "conversion/point_building.h"
#include "datum/wgs84_position.h"
#include "memfile/dms_text.h"
#include "platform/text_codec.h"
#include "pointfile/point_table.h"
#include "text/ascii_text.h"

namespace quorvane {

namespace {

// Turns CP932 text into UTF-8 for a warning; where Cp932ToUtf8 gives none, the bytes pass as they
// are.
std::string Shown(std::string_view cp932) {
  return Cp932ToUtf8(cp932).value_or(std::string(cp932));
}

// A text of the point as the table takes it, with the warnings of what changed on the way; none
// when a character would need kUnshownCharacter and the choices are strict. `cp932` texts (a
// point file read back) are taken as they are.
std::optional<std::string> TableText(std::string_view text, bool cp932, PointText which,
                                     const PointLabel& label, bool strict,
                                     std::vector<Diagnostic>& warnings) {
  NavigationForm converted = cp932 ? NavigationFormOfCp932(text, PointTable::kTextLimit)
                                   : PointTextAsNavigationShows(text);
  for (const char32_t code : converted.unshown) {
    warnings.push_back(
        {.code = strict ? PointWarningKind::CharacterRefused : PointWarningKind::CharacterReplaced,
         .point = label,
         .character = code,
         .text = which,
         .point_skipped = strict});
    // In strict mode the first unshown character ends the text with one skipped-point warning, and
    // later characters are not reported; otherwise each unshown character gets its own
    // CharacterReplaced warning.
    if (strict) return std::nullopt;
  }
  // A cut text is reported with the part that will be shown, turned back into UTF-8 for the
  // warning.
  if (converted.Cut()) {
    warnings.push_back({.code = PointWarningKind::TextCut,
                        .subject = Shown(converted.Shown()),
                        .point = label,
                        .text = which});
  }
  return std::move(converted.cp932);
}

std::optional<int> IconNumber(std::string_view text) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole trimmed text must be the number, so " 12 " gives 12 but "12a" or an empty text gives
  // none, as does a value outside kFirstIcon..kLastIcon.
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
  // More than kMostDigits digits gives none, not a shortened number.
  if (digits.size() > kMostDigits) return std::nullopt;
  return digits;
}

std::string UnitsText(double degrees) {
  return FormatDms(DegreesToUnits(degrees));
}

}  // namespace

NavigationForm PointTextAsNavigationShows(std::string_view utf8) {
  return NavigationFormOf(utf8, PointTable::kTextLimit);
}

PointLabel LabelOf(const ImportedPoint& point) {
  return {std::string(point.kind), point.where, point.cp932_texts ? Shown(point.name) : point.name};
}

std::optional<PreparedPoint> PointPreparer::Prepare(const ImportedPoint& point,
                                                    std::vector<Diagnostic>& warnings) const {
  const PointLabel label = LabelOf(point);
  PreparedPoint prepared;
  // The DMS texts are taken as they stand only when both are present; a point with just one goes
  // through its position like any other.
  if (point.longitude_dms && point.latitude_dms) {
    // Quorvane's own dump: the Tokyo-datum texts it was made from, untouched.
    prepared.longitude_dms = *point.longitude_dms;
    prepared.latitude_dms = *point.latitude_dms;
  } else {
    // The area is checked on the document's position before any datum change, in whichever datum
    // the choices name.
    if (!TokyoDatum::InArea(point.position)) {
      warnings.push_back(
          {.code = PointWarningKind::OutsideArea, .point = label, .point_skipped = true});
      return std::nullopt;
    }
    GeoPoint tokyo = point.position;
    // With WGS 84 chosen, the position is moved to the Tokyo datum, and a point the conversion
    // reports as Outside is skipped; with the Tokyo datum chosen, the position is used as given.
    if (choices_.datum == Datum::Wgs84) {
      const DatumResult result = tokyo_.FromJgd2000(point.position);
      if (result.method == DatumMethod::Outside) {
        warnings.push_back(
            {.code = PointWarningKind::NoTokyoPosition, .point = label, .point_skipped = true});
        return std::nullopt;
      }
      tokyo = result.position;
    }
    prepared.longitude_dms = UnitsText(tokyo.longitude);
    prepared.latitude_dms = UnitsText(tokyo.latitude);
  }

  // The name is converted before the second text, so in strict mode a refused name ends the point
  // before the second text is looked at, and warnings already pushed stay in the list.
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
    warnings.push_back({.code = PointWarningKind::NoName, .point = label});
  }
  // An empty digits text gives empty digits with no warning; an unusable one is left out, but the
  // point is kept.
  if (!point.digits.empty()) {
    if (auto digits = DigitsOnly(point.digits)) {
      prepared.digits = std::move(*digits);
    } else {
      warnings.push_back({.code = PointWarningKind::DigitsLeftOut,
                          .subject = point.cp932_texts ? Shown(point.digits) : point.digits,
                          .point = label});
    }
  }

  prepared.icon_number = choices_.icon_number;
  // An icon text that does not parse leaves the choices' icon in place, and the warning names that
  // fallback number.
  if (point.icon) {
    if (auto icon = IconNumber(*point.icon)) {
      prepared.icon_number = *icon;
    } else {
      warnings.push_back({.code = PointWarningKind::UnknownIcon,
                          .number = choices_.icon_number,
                          .subject = *point.icon,
                          .point = label});
    }
  }
  prepared.voice_row = choices_.voice_row;
  // A blank sound keeps the choices' voice row with no warning; without resolve_sound, every
  // non-blank sound is unknown.
  if (point.sound && !Trimmed(*point.sound).empty()) {
    const std::optional<int> row =
        choices_.resolve_sound ? choices_.resolve_sound(Trimmed(*point.sound)) : std::nullopt;
    if (row) {
      prepared.voice_row = *row;
    } else {
      warnings.push_back(
          {.code = PointWarningKind::UnknownSound, .subject = *point.sound, .point = label});
    }
  }
  return prepared;
}

void FillPreparedPoints(std::span<const PreparedPoint> points, PointTable& table) {
  int i = 0;
  for (const PreparedPoint& point : points) {
    // Points past kWrittenCapacity are dropped here, so a caller with more must split them into
    // parts first.
    if (i >= PointTable::kWrittenCapacity) break;
    FillRecord(
        table, i,
        {point.name, point.extra_text, point.digits, point.longitude_dms, point.latitude_dms},
        point.icon_number, point.voice_row);
    ++i;
  }
}

}  // namespace quorvane
