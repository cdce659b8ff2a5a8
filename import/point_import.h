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

// The point a warning is about, as its document names it.
struct PointLabel {
  std::string kind{};  // the reader's word for it ("feature", "waypoint"); empty for no point
  int where = 0;       // counted from 1 within the document; 0 for the document as a whole
  std::string name{};  // UTF-8, as the document has it; may be empty

  bool operator==(const PointLabel&) const = default;
};

// Which text of a point a warning is about.
enum class PointText { Name, ExtraText };

// What happened to a point (or, for a reader's notice, to a part of its document). Each face
// words it in its own language; the values it names are in PointWarning.
enum class PointWarningKind {
  ReaderNotice,       // the reader passed something over: `notice` tells what
  SkippedByReader,    // the reader could not take the point: `notice` tells why
  OutsideArea,        // skipped: outside TokyoDatum's area
  NoTokyoPosition,    // skipped: no transformation to the Tokyo datum there
  CharacterRefused,   // skipped (strict): `code` in `text` has no CP932 form
  CharacterReplaced,  // `code` in `text` has no CP932 form; kUnshownCharacter is written
  TextCut,            // `text` is longer than PointTable::kTextLimit; `detail`: what is shown
  DigitsLeftOut,      // `detail`: the digits as given, which are no telephone number
  UnknownIcon,        // `detail`: the value as given; icon `number` applies
  UnknownSound,       // `detail`: the value as given; the chosen sound applies
  NoName,             // the point has no name (or only blanks): it is written without one
  EntriesAfterGap,    // a memory-point file: `number` entries after its first blank one are left
};

struct PointWarning {
  PointWarningKind kind = PointWarningKind::ReaderNotice;
  PointLabel point{};
  PointText text = PointText::Name;
  char32_t code = 0;
  std::string detail{};
  int number = 0;
  // A reader's notice (ReaderNotice, SkippedByReader): what it is about, and what it names (a
  // geometry's type, a coordinate as given); `number` is its count.
  NoticeKind notice = NoticeKind::NoPosition;
  std::string subject{};

  // Whether the point is not written.
  [[nodiscard]] bool SkipsPoint() const {
    return kind == PointWarningKind::SkippedByReader || kind == PointWarningKind::OutsideArea ||
           kind == PointWarningKind::NoTokyoPosition || kind == PointWarningKind::CharacterRefused;
  }
  bool operator==(const PointWarning&) const = default;
};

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

  // The point, with a warning for each thing changed; none, with the reason, when it is skipped.
  [[nodiscard]] std::optional<PreparedPoint> Prepare(const ImportedPoint& point,
                                                     std::vector<PointWarning>& warnings) const;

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
