#include "formats/geojson/geojson_reader.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace quorvane {

namespace {

using Json = nlohmann::json;

// A property as text: a string as it is, a number as JSON writes it; none for anything else.
std::optional<std::string> PropertyText(const Json& properties, const char* key) {
  const auto found = properties.find(key);
  if (found == properties.end()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer() || found->is_number_unsigned()) return found->dump();
  return std::nullopt;
}

std::string FirstText(const Json& properties, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (auto text = PropertyText(properties, key)) return *text;
  }
  return {};
}

// [longitude, latitude] and optionally more; none unless both are numbers on the earth.
std::optional<GeoPoint> Position(const Json& coordinates) {
  if (!coordinates.is_array() || coordinates.size() < 2 || !coordinates[0].is_number() ||
      !coordinates[1].is_number()) {
    return std::nullopt;
  }
  const GeoPoint point{coordinates[0].get<double>(), coordinates[1].get<double>()};
  if (!(point.longitude >= -180.0 && point.longitude <= 180.0 && point.latitude >= -90.0 &&
        point.latitude <= 90.0)) {
    return std::nullopt;
  }
  return point;
}

// A member of a member, as text: properties.location.name of a saved place.
std::optional<std::string> NestedText(const Json& properties, const char* outer, const char* key) {
  const auto found = properties.find(outer);
  if (found == properties.end() || !found->is_object()) return std::nullopt;
  return PropertyText(*found, key);
}

// Google's export of saved places keeps the place's name and address in a member of their own:
// "location" (name, address) in the current layout, "Location" ("Business Name", "Address") in
// the older one, which also has the name as "Title".
bool IsSavedPlace(const Json& properties) {
  return properties.contains("google_maps_url") || properties.contains("Google Maps URL") ||
         properties.contains("location") || properties.contains("Location");
}

std::string PlaceName(const Json& properties) {
  if (auto name = PropertyText(properties, "name")) return *name;
  if (auto title = PropertyText(properties, "title")) return *title;
  if (auto title = PropertyText(properties, "Title")) return *title;
  if (auto name = NestedText(properties, "location", "name")) return *name;
  if (auto name = NestedText(properties, "Location", "Business Name")) return *name;
  return {};
}

std::string PlaceText(const Json& properties) {
  if (auto text = PropertyText(properties, "extra_text")) return *text;
  if (auto text = PropertyText(properties, "description")) return *text;
  if (auto address = NestedText(properties, "location", "address")) return *address;
  if (auto address = NestedText(properties, "Location", "Address")) return *address;
  return {};
}

// One feature, held as an object of its "properties" and "geometry" members only.
void TakeFeature(const Json& feature, int where, ImportResult& result) {
  static const Json kNoProperties = Json::object();
  const auto found_properties = feature.find("properties");
  const Json& properties = found_properties != feature.end() && found_properties->is_object()
                               ? *found_properties
                               : kNoProperties;
  ImportedPoint point;
  point.where = where;
  point.kind = "feature";
  point.name = PlaceName(properties);
  point.extra_text = PlaceText(properties);
  point.digits = FirstText(properties, {"digits", "phone", "tel"});
  point.icon = PropertyText(properties, "icon");
  point.sound = PropertyText(properties, "sound");
  point.longitude_dms = PropertyText(properties, "longitude_dms");
  point.latitude_dms = PropertyText(properties, "latitude_dms");
  if (!point.longitude_dms || !point.latitude_dms || !IsDmsText(*point.longitude_dms) ||
      !IsDmsText(*point.latitude_dms)) {
    point.longitude_dms.reset();
    point.latitude_dms.reset();
  }

  const auto geometry = feature.find("geometry");
  if (geometry == feature.end() || !geometry->is_object()) {
    result.notices.push_back({.code = NoticeKind::NoGeometry,
                              .point = {"feature", where, point.name},
                              .point_skipped = true});
    return;
  }
  const auto type = geometry->find("type");
  const std::string type_name =
      type != geometry->end() && type->is_string() ? type->get<std::string>() : "";
  const auto coordinates = geometry->find("coordinates");
  if (type_name == "Point") {
    const auto position =
        coordinates != geometry->end() ? Position(*coordinates) : std::optional<GeoPoint>();
    if (!position) {
      result.notices.push_back({.code = NoticeKind::NoPosition,
                                .point = {"feature", where, point.name},
                                .point_skipped = true});
      return;
    }
    // The export writes a saved place that has no position at 0,0, with a comment saying so.
    if (position->longitude == 0.0 && position->latitude == 0.0 && IsSavedPlace(properties)) {
      result.notices.push_back({.code = NoticeKind::NoSavedPosition,
                                .point = {"feature", where, point.name},
                                .point_skipped = true});
      return;
    }
    point.position = *position;
    result.Add(std::move(point));
  } else if (type_name == "MultiPoint" && coordinates != geometry->end() &&
             coordinates->is_array()) {
    // One point per position; a dump's texts belong to a single point, so they are not used.
    point.longitude_dms.reset();
    point.latitude_dms.reset();
    for (const Json& each : *coordinates) {
      const auto position = Position(each);
      if (!position) {
        result.notices.push_back({.code = NoticeKind::PartNoPosition,
                                  .subject = type_name,
                                  .point = {"feature", where, point.name},
                                  .point_skipped = true});
        continue;
      }
      ImportedPoint one = point;
      one.position = *position;
      result.Add(std::move(one));
    }
  } else {
    result.notices.push_back({.code = NoticeKind::NotAPoint,
                              .subject = type_name.empty() ? "unknown" : type_name,
                              .point = {"feature", where, point.name}});
  }
}

ImportResult NotGeoJson(ReadProblem problem) {
  return FailedImport(ImportFailure::NotThisFormat, {.code = problem, .format = "GeoJSON"});
}

// A document none of whose features has a geometry holds no place at all: a table exported
// without its positions, which an empty point file would only hide.
ImportResult WithGeometry(ImportResult result, int features) {
  const auto without = std::ranges::count_if(
      result.notices, [](const Diagnostic& notice) { return notice.Is(NoticeKind::NoGeometry); });
  if (features == 0 || without < features) return result;
  const Diagnostic& first = result.notices.front();
  // Well-formed GeoJSON, but nothing in it can be read as a place: told as content not read.
  return FailedImport(ImportFailure::Unreadable, {.code = ReadProblem::NoGeometryAnywhere,
                                                  .line = first.point.where,
                                                  .number = features,
                                                  .subject = first.point.name,
                                                  .format = "GeoJSON"});
}

bool IsPointType(const std::string& type) {
  return type == "Point" || type == "MultiPoint";
}

// The events of the JSON parser (nlohmann's SAX interface) made into features one at a time:
// of the document only its type, and of the feature being read only its properties and
// geometry, are held as JSON values; every other member is passed over as it is read. So the
// memory a document takes is that of its largest feature, not a tree of the whole document,
// which takes many times the size of its text. The coordinates of a geometry that is known to be
// no point are not kept, nor anything nested deeper than a MultiPoint's positions.
class FeatureReader : public nlohmann::json_sax<Json> {
 public:
  // Of the top object's members named "features", only the `features_member`th is read (counted
  // from 1): a member named twice counts last, as in a tree of the document. Points go to `taker`
  // as their features end.
  FeatureReader(int features_member, PointTaker taker) : features_member_(features_member) {
    result_.taker = std::move(taker);
  }

  // What the document was found to be, once the parser is through.
  [[nodiscard]] ImportResult Result() && {
    if (broken_)
      return FailedImport(ImportFailure::Unreadable, {.code = ReadProblem::MalformedJson});
    if (!top_is_object_) return NotGeoJson(ReadProblem::NotAnObject);
    if (top_type_ == "Feature") {
      ImportResult result;
      result.taker = std::move(result_.taker);
      TakeFeature(top_feature_, 1, result);
      return WithGeometry(std::move(result), 1);
    }
    if (top_type_ != "FeatureCollection") {
      return NotGeoJson(ReadProblem::NoFeatureCollection);
    }
    if (!features_is_array_) {
      return NotGeoJson(ReadProblem::NoFeatures);
    }
    return WithGeometry(std::move(result_), where_);
  }

  bool null() override { return Value(Json()); }
  bool boolean(bool value) override { return Value(Json(value)); }
  bool number_integer(number_integer_t value) override { return Value(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(Json(value)); }
  bool number_float(number_float_t value, const string_t& /*text*/) override {
    return Value(Json(value));
  }
  bool string(string_t& value) override { return Value(Json(std::move(value))); }
  bool binary(binary_t& /*value*/) override { return Value(Json()); }
  bool start_object(std::size_t /*elements*/) override { return Open(Json::object()); }
  bool start_array(std::size_t /*elements*/) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    if (skipped_depth_ == 0 && !frames_.empty()) frames_.back().key = std::move(key);
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    broken_ = true;
    return false;
  }

 private:
  enum class Role {
    Document,  // the top object
    Features,  // the array of its features
    Feature,   // one of them, held in feature_
    Held,      // an object or array inside a held member, at `node`
  };
  struct Frame {
    Role role = Role::Document;
    Json* node = nullptr;       // for Feature and Held
    std::string key{};          // of the member being read, in an object
    bool geometry = false;      // the geometry object itself
    int coordinates_depth = 0;  // 1 for the coordinates array, 2 for a position in it
  };

  // What happens to a value read where the parser now is.
  enum class Place { Skip, Hold, Document, DocumentType, Features, Feature };
  struct Destination {
    Place place = Place::Skip;
    Json* owner = nullptr;  // the object or array a held value goes into
    bool geometry = false;
    int coordinates_depth = 0;
    bool as_null = false;  // a container held as a null, its content passed over
  };

  static bool HeldMember(const std::string& key) {
    return key == "properties" || key == "geometry";
  }

  Destination WhereNext(bool is_object, bool is_container) {
    if (frames_.empty()) {
      top_is_object_ = is_object;
      return {is_object ? Place::Document : Place::Skip};
    }
    Frame& frame = frames_.back();
    switch (frame.role) {
      case Role::Document:
        if (frame.key == "type") return {Place::DocumentType};
        if (frame.key == "features") {
          features_is_array_ = is_container && !is_object;
          const bool counts = ++features_members_ == features_member_;
          return {features_is_array_ && counts ? Place::Features : Place::Skip};
        }
        if (HeldMember(frame.key)) {
          return {Place::Hold, &top_feature_, frame.key == "geometry" && is_object};
        }
        return {Place::Skip};
      case Role::Features:
        ++where_;
        if (is_object) return {Place::Feature};
        result_.notices.push_back(
            {.code = NoticeKind::NoGeometry, .point = {"feature", where_}, .point_skipped = true});
        return {Place::Skip};
      case Role::Feature:
        if (HeldMember(frame.key)) {
          return {Place::Hold, frame.node, frame.key == "geometry" && is_object};
        }
        return {Place::Skip};
      case Role::Held:
        break;
    }
    int depth = frame.coordinates_depth > 0 ? frame.coordinates_depth + 1 : 0;
    if (frame.geometry && frame.key == "coordinates") {
      const auto type = frame.node->find("type");
      if (type != frame.node->end() && type->is_string() &&
          !IsPointType(type->get_ref<const std::string&>())) {
        return {Place::Skip};
      }
      depth = 1;
    }
    // A position's numbers are the deepest a point has: an array or object inside one is kept
    // as a null, so that a MultiPoint keeps the count of its positions.
    if (depth > 2 && is_container) {
      return {.place = Place::Hold, .owner = frame.node, .as_null = true};
    }
    return {Place::Hold, frame.node, false, depth};
  }

  Json* Insert(Json& owner, Json value) {
    if (owner.is_object()) {
      Json& member = owner[frames_.back().key];
      member = std::move(value);
      return &member;
    }
    owner.push_back(std::move(value));
    return &owner.back();
  }

  bool Value(Json value) {
    if (skipped_depth_ > 0) return true;
    const Destination destination = WhereNext(false, false);
    if (destination.place == Place::Hold) Insert(*destination.owner, std::move(value));
    if (destination.place == Place::DocumentType) {
      top_type_ = value.is_string() ? value.get<std::string>() : std::string();
    }
    return true;
  }

  bool Open(Json container) {
    if (skipped_depth_ > 0) {
      ++skipped_depth_;
      return true;
    }
    const Destination destination = WhereNext(container.is_object(), true);
    switch (destination.place) {
      case Place::DocumentType:
        top_type_.clear();
        skipped_depth_ = 1;
        break;
      case Place::Skip:
        skipped_depth_ = 1;
        break;
      case Place::Document:
        frames_.push_back({.role = Role::Document});
        break;
      case Place::Features:
        frames_.push_back({.role = Role::Features});
        break;
      case Place::Feature:
        feature_ = Json::object();
        frames_.push_back({.role = Role::Feature, .node = &feature_});
        break;
      case Place::Hold:
        if (destination.as_null) {
          Insert(*destination.owner, Json());
          skipped_depth_ = 1;
          break;
        }
        frames_.push_back({Role::Held,
                           Insert(*destination.owner, std::move(container)),
                           {},
                           destination.geometry,
                           destination.coordinates_depth});
        break;
    }
    return true;
  }

  bool Close() {
    if (skipped_depth_ > 0) {
      --skipped_depth_;
      return true;
    }
    if (frames_.empty()) return true;
    const Role role = frames_.back().role;
    frames_.pop_back();
    if (role == Role::Feature) {
      TakeFeature(feature_, where_, result_);
      feature_ = Json();
    }
    return true;
  }

  int features_member_;
  int features_members_ = 0;
  std::vector<Frame> frames_;
  int skipped_depth_ = 0;  // containers open inside a value that is passed over
  bool broken_ = false;
  bool top_is_object_ = false;
  bool features_is_array_ = false;
  std::string top_type_;
  Json top_feature_ = Json::object();  // a document that is itself a Feature
  Json feature_;
  int where_ = 0;
  ImportResult result_;
};

// A point of Quorvane's own JSON dump: its texts, its Tokyo-datum texts as they are, and its
// WGS 84 position where the dump has one.
void TakeDumpedPoint(const Json& dumped, int where, ImportResult& result) {
  ImportedPoint point;
  point.where = where;
  point.kind = "point";
  point.name = FirstText(dumped, {"name"});
  point.extra_text = FirstText(dumped, {"extra_text"});
  point.digits = FirstText(dumped, {"digits"});
  std::optional<std::string> longitude_dms = PropertyText(dumped, "longitude_dms");
  std::optional<std::string> latitude_dms = PropertyText(dumped, "latitude_dms");
  const bool has_dms =
      longitude_dms && latitude_dms && IsDmsText(*longitude_dms) && IsDmsText(*latitude_dms);
  if (has_dms) {
    point.longitude_dms = std::move(longitude_dms);
    point.latitude_dms = std::move(latitude_dms);
  }
  const auto longitude = dumped.find("longitude_deg");
  const auto latitude = dumped.find("latitude_deg");
  const std::optional<GeoPoint> position = longitude != dumped.end() && latitude != dumped.end()
                                               ? Position(Json::array({*longitude, *latitude}))
                                               : std::nullopt;
  if (position) {
    point.position = *position;
  } else if (!has_dms) {
    result.notices.push_back({.code = NoticeKind::NoPosition,
                              .point = {"point", where, point.name},
                              .point_skipped = true});
    return;
  }
  result.Add(std::move(point));
}

// Quorvane's own JSON dump ([{"file": ..., "points": [...]}, ...]), read a point at a time: each
// point is taken when it ends and then dropped from the tree, so that only the list of files
// stays. A document without the dump's shape is no GeoJSON either, which is an object.
ImportResult ReadJsonDump(std::istream& text, PointTaker taker) {
  ImportResult result;
  result.taker = std::move(taker);
  int where = 0;
  bool in_points = false;
  const auto take = [&](int depth, Json::parse_event_t event, Json& value) {
    // A file of the dump is at depth 1, its keys at 2, its points at 3.
    if (event == Json::parse_event_t::key && depth == 2) in_points = value == "points";
    if (event == Json::parse_event_t::object_end && depth == 3 && in_points) {
      TakeDumpedPoint(value, ++where, result);
      return false;
    }
    return true;
  };
  const Json files = Json::parse(text, take, /*allow_exceptions=*/false);
  if (files.is_discarded())
    return FailedImport(ImportFailure::Unreadable, {.code = ReadProblem::MalformedJson});
  for (const Json& file : files) {
    if (!file.is_object() || !file.contains("file") || !file.contains("points") ||
        !file["points"].is_array()) {
      return NotGeoJson(ReadProblem::NotAnObject);
    }
  }
  return result;
}

// How many members of the top object are named "features", that the reader may take the last:
// a first reading of the document that keeps nothing else.
class FeaturesMembers : public nlohmann::json_sax<Json> {
 public:
  [[nodiscard]] int Count() const { return count_; }

  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool start_object(std::size_t /*elements*/) override { return ++depth_, true; }
  bool start_array(std::size_t /*elements*/) override { return ++depth_, true; }
  bool end_object() override { return --depth_, true; }
  bool end_array() override { return --depth_, true; }
  bool key(string_t& key) override {
    if (depth_ == 1 && key == "features") ++count_;
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    return false;
  }

 private:
  int depth_ = 0;
  int count_ = 0;
};

// A document's bytes as the JSON parser reads a stream: a piece at a time from its source.
class SourceBuffer : public std::streambuf {
 public:
  explicit SourceBuffer(ByteSource source)
      : source_(std::move(source)), piece_(kSourcePiece, '\0') {}

 protected:
  int_type underflow() override {
    const std::size_t size = source_(std::span(piece_));
    if (size == 0) return traits_type::eof();
    setg(piece_.data(), piece_.data(), piece_.data() + size);
    return traits_type::to_int_type(piece_.front());
  }

 private:
  ByteSource source_;
  std::string piece_;
};

// A GeoJSON document is an object; one whose first character, after a byte order mark and
// blanks, opens an array is read as Quorvane's own JSON dump.
bool StartsAnArray(const ByteSource& source) {
  std::string piece(4096, '\0');
  std::string start;  // what is read and not yet known to be blanks
  bool past_mark = false;
  for (;;) {
    const std::size_t size = source(std::span(piece));
    start.append(piece, 0, size);
    if (!past_mark) {
      if (size > 0 && start.size() < kUtf8ByteOrderMark.size()) continue;
      start = std::string(SplitUtf8ByteOrderMark(start).text);
      past_mark = true;
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) return start[first] == '[';
    if (size == 0) return false;
    start.clear();
  }
}

}  // namespace

ImportResult ReadGeoJson(std::string_view text, PointTaker taker) {
  return ReadGeoJsonFrom(DocumentOf(text), std::move(taker));
}

ImportResult ReadGeoJsonFrom(const DocumentSource& document, PointTaker taker) {
  if (StartsAnArray(document())) {
    SourceBuffer buffer(document());
    std::istream text(&buffer);
    return ReadJsonDump(text, std::move(taker));
  }
  // The points are given as their features end; which member holds them, a first reading finds.
  FeaturesMembers members;
  {
    SourceBuffer buffer(document());
    std::istream text(&buffer);
    // A broken document is found again, and told, by the reading that follows.
    static_cast<void>(Json::sax_parse(text, &members));
  }
  FeatureReader reader(members.Count(), std::move(taker));
  SourceBuffer buffer(document());
  std::istream text(&buffer);
  // Without exceptions: a broken document ends in parse_error, which the reader remembers.
  static_cast<void>(Json::sax_parse(text, &reader));
  return std::move(reader).Result();
}

}  // namespace quorvane
