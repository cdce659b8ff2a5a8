#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datum/geo_point.h"
#include "messages/diagnostic.h"

namespace quorvane {

// One point of a map document as its reader found it, before anything is made of it: texts in
// UTF-8 as the document has them, the position in the document's datum.
struct ImportedPoint {
  int where = 0;  // the feature or waypoint it came from, counted from 1, for messages
  std::string_view kind = "point";  // what the document calls it: "feature", "waypoint"
  // name, extra_text and digits are CP932 as they are, not UTF-8: a point file read back keeps
  // its bytes, which no round trip through Unicode would for CP932's doubled characters.
  bool cp932_texts = false;
  std::string name;
  std::string extra_text;
  std::string digits;
  GeoPoint position;
  // The Tokyo-datum texts of Quorvane's own dumps: taken as they are, so that a dump reads back
  // to the very units it was made from, with no transformation in between.
  std::optional<std::string> longitude_dms;
  std::optional<std::string> latitude_dms;
  std::optional<std::string> icon;
  std::optional<std::string> sound;
};

enum class ImportFailure {
  None,
  Unreadable,     // not well-formed: broken, truncated, refused (an entity declaration)
  NotThisFormat,  // well-formed, but not the kind of document its extension says
};

// Takes a document's points one at a time, as its reader finds them, so that a large document is
// not held as points besides its bytes. A point taken may belong to a document that fails
// further on: the taker keeps nothing of a document whose result is a failure.
using PointTaker = std::function<void(ImportedPoint&&)>;

struct ImportResult {
  ImportFailure failure = ImportFailure::None;
  std::optional<Diagnostic> problem;  // why, for a failure
  std::vector<ImportedPoint> points;  // the points that no taker took
  // What the reader passed over (a NoticeKind each), about the point `point` counts as
  // ImportedPoint::where does.
  std::vector<Diagnostic> notices;
  // When set, points go to it rather than into `points`. A reader that must see the whole
  // document before it knows its points (GeoJSON: a member named twice counts last) keeps them.
  PointTaker taker{};

  void Add(ImportedPoint&& point) {
    if (taker) {
      taker(std::move(point));
    } else {
      points.push_back(std::move(point));
    }
  }
};

// A result that is only the failure, with why.
[[nodiscard]] ImportResult FailedImport(ImportFailure failure, Diagnostic problem);

// Decimal degrees as a document writes them ("139.7", "+35", "-0.5e1"), the whole text one
// number, blanks around it already taken off by the reader; none unless it lies within
// -limit..limit (180 for a longitude, 90 for a latitude).
[[nodiscard]] std::optional<double> DegreesFromText(std::string_view text, double limit);

// The Tokyo-datum text of a dump is used only when it has the shape of one (memfile/dms_text.h):
// 13 characters, " 35.39.29.123" or "139.45.30.500".
[[nodiscard]] bool IsDmsText(const std::string& text);

}  // namespace quorvane
