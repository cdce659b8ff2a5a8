#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/point_building.h"
#include "conversion/sound_choice.h"
#include "datum/datum.h"
#include "datum/tokyo_datum.h"
#include "formats/imported_point.h"
#include "platform/navigation_text.h"

namespace quorvane {

class PointTable;

// What applies to the points of one document unless a point says otherwise.
struct ImportChoices {
  Datum datum = Datum::Wgs84;    // of the document's positions
  int icon_number = kFirstIcon;  // kFirstIcon..kLastIcon
  int voice_row = 0;             // a row of the VoiceGuidanceTable
  // A point whose name or second text would need kUnshownCharacter in place of a character is
  // skipped instead of written with it.
  bool strict = false;
  // The sound list's rule for a sound's name or code: its row, or none.
  std::function<std::optional<int>(std::string_view)> resolve_sound = ResolveSound;
};

// The most digits a point keeps.
inline constexpr std::size_t kMostDigits = 10;

// A point as the point table takes it: CP932 texts and Tokyo-datum DmsTexts.
struct PreparedPoint {
  std::string name{};
  std::string extra_text{};
  std::string digits{};
  std::string longitude_dms{};
  std::string latitude_dms{};
  int icon_number = kFirstIcon;
  int voice_row = 0;

  bool operator==(const PreparedPoint&) const = default;
};

// Makes points of a document's points: each is what the navigation can hold, or is skipped.
class PointPreparer {
 public:
  PointPreparer(ImportChoices choices, TokyoDatum tokyo)
      : choices_(std::move(choices)), tokyo_(tokyo) {}

  // The point, with a warning (a PointWarningKind) for each thing changed; none, with the reason,
  // when it is skipped.
  [[nodiscard]] std::optional<PreparedPoint> Prepare(const ImportedPoint& point,
                                                     std::vector<Diagnostic>& warnings) const;

  [[nodiscard]] const ImportChoices& Choices() const { return choices_; }

 private:
  ImportChoices choices_;
  TokyoDatum tokyo_;
};

// Fills records 0.. of a cleared table with `points` (at most PointTable::kWrittenCapacity).
void FillPreparedPoints(std::span<const PreparedPoint> points, PointTable& table);

// A point's name or second text (UTF-8) as the navigation shows it: in CP932, with the characters
// written as kUnshownCharacter, and shown up to the point file's field (PointTable::kTextLimit).
// What a point brought in gets, and what an edited name will look like in the car.
[[nodiscard]] NavigationForm PointTextAsNavigationShows(std::string_view utf8);

// How a warning names the point a document's point is.
[[nodiscard]] PointLabel LabelOf(const ImportedPoint& point);

}  // namespace quorvane
