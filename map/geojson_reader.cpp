/*
 * Reads GeoJSON text into an ImportResult by parsing the whole text into one JSON tree. A lone
 * Feature, or each object in a FeatureCollection's features array, goes through TakeFeature. There
 * each Point, and each position of a MultiPoint, that lies on the earth becomes an ImportedPoint.
 * Every skipped or passed-over feature adds a notice carrying its 1-based position. Text that is
 * not JSON, or JSON of another shape, ends as a failure with no points.
 */
#include "map/geojson_reader.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quorvane {

namespace {

using Json = nlohmann::json;

// A property as text: a string as it is, a number as JSON writes it; none for anything else.
std::optional<std::string> PropertyText(const Json& properties, const char* key) {
  // Booleans, floating-point numbers, null, arrays and objects all give none, so {"digits": 12.5}
  // is not taken.
  const auto found = properties.find(key);
  if (found == properties.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  // An integer keeps its decimal form: {"phone": 5551234} gives "5551234".
  if (found->is_number_integer() || found->is_number_unsigned()) return found->dump();
  return std::nullopt;
}

// The first key that PropertyText can turn into text wins, even when that text is empty. With
// extra_text absent and {"description": "x"}, the result is "x"; with no key found, it is empty.
std::string FirstText(const Json& properties, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (auto text = PropertyText(properties, key)) return *text;
  }
  return {};
}

// [longitude, latitude] and optionally more; none unless both are numbers on the earth.
std::optional<GeoPoint> Position(const Json& coordinates) {
  // A third element such as an altitude is ignored; fewer than two elements or a non-number gives
  // none.
  if (!coordinates.is_array() || coordinates.size() < 2 || !coordinates[0].is_number() ||
      !coordinates[1].is_number()) {
    return std::nullopt;
  }
  const GeoPoint point{coordinates[0].get<double>(), coordinates[1].get<double>()};
  // The bounds are inclusive: [180, -90] is accepted, while [180.5, 0] gives none.
  if (!(point.longitude >= -180.0 && point.longitude <= 180.0 && point.latitude >= -90.0 &&
        point.latitude <= 90.0)) {
    return std::nullopt;
  }
  return point;
}

std::string FeatureLabel(int where, const std::string& name) {
  // FeatureLabel(3, "Gate") gives feature 3 "Gate"; with an empty name it gives feature 3.
  return "feature " + std::to_string(where) + (name.empty() ? "" : " \"" + name + '"');
}

void TakeFeature(const Json& feature, int where, ImportResult& result) {
  // Lives for the whole program so that the reference below always has an object to bind to; a
  // missing or non-object "properties" makes every property absent.
  static const Json kNoProperties = Json::object();
  const auto found_properties = feature.find("properties");
  const Json& properties = found_properties != feature.end() && found_properties->is_object()
                               ? *found_properties
                               : kNoProperties;
  ImportedPoint point;
  point.where = where;
  point.kind = "feature";
  point.name = FirstText(properties, {"name"});
  point.extra_text = FirstText(properties, {"extra_text", "description"});
  point.digits = FirstText(properties, {"digits", "phone", "tel"});
  point.icon = PropertyText(properties, "icon");
  point.sound = PropertyText(properties, "sound");
  point.longitude_dms = PropertyText(properties, "longitude_dms");
  point.latitude_dms = PropertyText(properties, "latitude_dms");
  // The two DMS texts are kept only as a pair in which both pass IsDmsText; one bad or missing
  // text drops both.
  if (!point.longitude_dms || !point.latitude_dms || !IsDmsText(*point.longitude_dms) ||
      !IsDmsText(*point.latitude_dms)) {
    point.longitude_dms.reset();
    point.latitude_dms.reset();
  }

  const auto geometry = feature.find("geometry");
  const std::string label = FeatureLabel(where, point.name);
  if (geometry == feature.end() || !geometry->is_object()) {
    result.notices.push_back({where, label + ": skipped, it has no geometry", true});
    return;
  }
  const auto type = geometry->find("type");
  // A missing or non-string type becomes empty, which falls to the last branch and is reported as
  // unknown.
  const std::string type_name =
      type != geometry->end() && type->is_string() ? type->get<std::string>() : "";
  const auto coordinates = geometry->find("coordinates");
  if (type_name == "Point") {
    // Without coordinates, Position is not called and the feature is skipped with the same notice
    // as bad coordinates.
    const auto position =
        coordinates != geometry->end() ? Position(*coordinates) : std::optional<GeoPoint>();
    if (!position) {
      result.notices.push_back(
          {where, label + ": skipped, its coordinates are no longitude and latitude", true});
      return;
    }
    point.position = *position;
    result.points.push_back(std::move(point));
  } else if (type_name == "MultiPoint" && coordinates != geometry->end() &&
             coordinates->is_array()) {
    // One point per position; a dump's texts belong to a single point, so they are not used.
    point.longitude_dms.reset();
    point.latitude_dms.reset();
    for (const Json& each : *coordinates) {
      const auto position = Position(each);
      if (!position) {
        result.notices.push_back(
            {where, label + ": a position of its MultiPoint is skipped, no longitude and latitude",
             true});
        // A bad position skips only itself, with its own notice; the feature's other positions
        // still become points.
        continue;
      }
      // Each position gets a copy of the shared texts, so a MultiPoint of three good positions
      // gives three points with the same where and name.
      ImportedPoint one = point;
      one.position = *position;
      result.points.push_back(std::move(one));
    }
  } else {
    // A MultiPoint whose coordinates are missing or not an array also lands here, and its notice
    // names MultiPoint. Notices for passed-over geometry carry false, while skipped ones carry
    // true.
    result.notices.push_back({where,
                              label + ": passed over, its geometry is " +
                                  (type_name.empty() ? "unknown" : type_name) + ", not a point",
                              false});
  }
}

// Used for well-formed JSON of the wrong shape, as opposed to Unreadable, which is for broken
// JSON.
ImportResult NotGeoJson(std::string text) {
  ImportResult result;
  result.failure = ImportFailure::NotThisFormat;
  result.failure_text = std::move(text);
  return result;
}

}  // namespace

ImportResult ReadGeoJson(std::string_view text) {
  // Without exceptions: a broken document is a discarded value.
  const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    ImportResult result;
    result.failure = ImportFailure::Unreadable;
    result.failure_text = "no well-formed JSON";
    return result;
  }
  // An array, string or number at the top is refused here.
  if (!document.is_object()) return NotGeoJson("no GeoJSON document (not a JSON object)");
  const auto type = document.find("type");
  const std::string type_name =
      type != document.end() && type->is_string() ? type->get<std::string>() : "";

  ImportResult result;
  if (type_name == "Feature") {
    // A lone Feature is numbered 1.
    TakeFeature(document, 1, result);
    return result;
  }
  if (type_name != "FeatureCollection") {
    return NotGeoJson("no GeoJSON document (no FeatureCollection or Feature)");
  }
  const auto features = document.find("features");
  if (features == document.end() || !features->is_array()) {
    return NotGeoJson("no GeoJSON document (its FeatureCollection has no features)");
  }
  // Every element is counted, even ones that are skipped, so numbers match array positions:
  // [object, 5, object] gives 1, 2 (a notice) and 3.
  int where = 0;
  for (const Json& feature : *features) {
    ++where;
    if (!feature.is_object()) {
      result.notices.push_back(
          {where, "feature " + std::to_string(where) + ": skipped, no object", true});
      continue;
    }
    TakeFeature(feature, where, result);
  }
  // An empty features array gives no points and no notices, not a failure.
  return result;
}

}  // namespace quorvane
