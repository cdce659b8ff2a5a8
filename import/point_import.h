#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/point_building.h"
#include "map/datum.h"
#include "map/imported_point.h"
#include "map/tokyo_datum.h"

namespace quorvane {

class PointTable;

// What applies to the points of one document unless a point says otherwise.
struct ImportChoices {
  Datum datum = Datum::Wgs84;    // of the document's positions
  int icon_number = kFirstIcon;  // kFirstIcon..kLastIcon
  int voice_row = 0;             // a row of the VoiceGuidanceTable
  // The sound list's rule for a sound's name or code: its row, or none.
  std::function<std::optional<int>(std::string_view)> resolve_sound;
};

// One line about a point (UTF-8), naming it; `skipped` when the point is not written.
struct ImportWarning {
  std::string text;
  bool skipped = false;
};

// A point as the point table takes it: CP932 texts and Tokyo-datum DmsTexts.
struct PreparedPoint {
  std::string name;
  std::string extra_text;
  std::string digits;
  std::string longitude_dms;
  std::string latitude_dms;
  int icon_number = 1;
  int voice_row = 0;
};

// Makes points of a document's points: each is what the navigation can hold, or is skipped.
class PointPreparer {
 public:
  PointPreparer(ImportChoices choices, TokyoDatum tokyo)
      : choices_(std::move(choices)), tokyo_(tokyo) {}

  // The point, with a warning for each thing changed; none, with the reason, when it is skipped.
  [[nodiscard]] std::optional<PreparedPoint> Prepare(const ImportedPoint& point,
                                                     std::vector<ImportWarning>& warnings) const;

 private:
  ImportChoices choices_;
  TokyoDatum tokyo_;
};

// Fills records 0.. of a cleared table with `points` (at most PointTable::kWrittenCapacity).
void FillPreparedPoints(std::span<const PreparedPoint> points, PointTable& table);

// "feature 3 "Tokyo Tower"": how a message names a point.
[[nodiscard]] std::string PointLabel(const ImportedPoint& point);

}  // namespace quorvane
