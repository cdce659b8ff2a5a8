/*
 * Reads a position that a user typed. It tries a geo URI first; otherwise it splits the text into
 * two parts. It tries the parts as point-file DMS texts, and failing that as decimal degrees with
 * the latitude first. DMS texts give Tokyo-datum units and the other forms give WGS 84 degrees,
 * each checked against 90 and 180 degrees.
 */
#include "formats/typed_position.h"

#include <array>

#include "formats/imported_point.h"
#include "memfile/dms_text.h"
#include "text/ascii_text.h"

namespace quorvane {

namespace {

constexpr double kMostLatitude = 90.0;
constexpr double kMostLongitude = 180.0;
// These are 1/256 arc-second units, so a degree is 3600 × 256 = 921600 units, and 90 degrees is
// 82,944,000.
constexpr std::uint32_t kUnitsPerDegree = 60 * 60 * 256;

// The two parts of a pair: split at the one comma, or else at the blanks between two words.
std::optional<std::array<std::string_view, 2>> SplitPair(std::string_view text) {
  std::size_t cut = text.find(',');
  std::size_t next = cut + 1;
  if (cut == std::string_view::npos) {
    cut = text.find_first_of(kBlanks);
    if (cut == std::string_view::npos) return std::nullopt;
    // When the split is at blanks, the second part starts at the blank itself, and trimming
    // removes it.
    next = cut;
  } else if (text.find(',', next) != std::string_view::npos) {
    // A second comma, as in "lat,lon,alt", makes the text no pair.
    return std::nullopt;
  }
  const std::string_view first = Trimmed(text.substr(0, cut), kBlanks);
  const std::string_view second = Trimmed(text.substr(next), kBlanks);
  // For example, "35.6 139.7 x" splits at its first blank, leaving "139.7 x", which is refused
  // here for its inner blank.
  if (first.empty() || second.empty() || second.find_first_of(kBlanks) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::array{first, second};
}

std::optional<GeoPoint> LatitudeFirst(std::string_view latitude, std::string_view longitude) {
  const std::optional<double> north = DegreesFromText(latitude, kMostLatitude);
  const std::optional<double> east = DegreesFromText(longitude, kMostLongitude);
  if (!north || !east) return std::nullopt;
  // GeoPoint takes the longitude first, so the parts are put back in that order.
  return GeoPoint{*east, *north};
}

// "geo:" coordinates [ ";" parameters ]: "lat,lon" or "lat,lon,altitude".
std::optional<TypedPosition> GeoUri(std::string_view text) {
  constexpr std::string_view kScheme = "geo:";
  // The scheme is matched without regard to case, so "GEO:" is read too.
  if (text.size() < kScheme.size() || AsciiLower(text.substr(0, kScheme.size())) != kScheme) {
    return std::nullopt;
  }
  text.remove_prefix(kScheme.size());
  const std::size_t parameters = text.find(';');
  const std::string_view coordinates = text.substr(0, parameters);
  for (std::string_view rest = parameters == std::string_view::npos ? std::string_view()
                                                                    : text.substr(parameters + 1);
       !rest.empty();) {
    const std::size_t end = rest.find(';');
    const std::string parameter = AsciiLower(rest.substr(0, end));
    // Any crs other than wgs84 refuses the whole URI; other parameters are passed over.
    if (parameter.starts_with("crs=") && parameter != "crs=wgs84") return std::nullopt;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const std::size_t first = coordinates.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = coordinates.find(',', first + 1);
  if (second != std::string_view::npos &&
      !DegreesFromText(coordinates.substr(second + 1), 1e7)) {  // an altitude, in metres
    return std::nullopt;
  }
  // For example, in "35.68,139.76,40" first is 5 and second is 12, so the longitude is substr(6,
  // 6), "139.76".
  const std::optional<GeoPoint> point = LatitudeFirst(
      coordinates.substr(0, first),
      coordinates.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                     : second - first - 1));
  if (!point) return std::nullopt;
  return *point;
}

std::optional<TypedPosition> DmsPair(std::string_view first, std::string_view second) {
  const std::optional<std::uint32_t> a = DmsTextUnits(first);
  const std::optional<std::uint32_t> b = DmsTextUnits(second);
  if (!a || !b) return std::nullopt;
  // If the first part is within 90 degrees and the second is beyond, the first is the latitude. If
  // both are within 90 degrees, the first is taken as the longitude.
  const bool swapped = *a <= 90 * kUnitsPerDegree && *b > 90 * kUnitsPerDegree;
  const TokyoUnits units = swapped ? TokyoUnits{*b, *a} : TokyoUnits{*a, *b};
  if (units.longitude > 180 * kUnitsPerDegree || units.latitude > 90 * kUnitsPerDegree) {
    return std::nullopt;
  }
  return units;
}

}  // namespace

std::optional<TypedPosition> ReadTypedPosition(std::string_view text) {
  text = Trimmed(text, kWhiteSpace);
  if (std::optional<TypedPosition> uri = GeoUri(text)) return uri;
  const std::optional<std::array<std::string_view, 2>> pair = SplitPair(text);
  if (!pair) return std::nullopt;
  // DMS is tried before decimal degrees, so a pair that DmsTextUnits accepts never reaches
  // LatitudeFirst.
  if (std::optional<TypedPosition> dms = DmsPair((*pair)[0], (*pair)[1])) return dms;
  if (std::optional<GeoPoint> point = LatitudeFirst((*pair)[0], (*pair)[1])) return *point;
  return std::nullopt;
}

}  // namespace quorvane
