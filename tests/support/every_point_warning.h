#pragma once

#include <variant>
#include <vector>

#include "import/point_import.h"

namespace quorvane {

// A diagnostic's domain and code as one number, for the trace of a failed assertion.
inline int CodeNumber(const Diagnostic& diagnostic) {
  return static_cast<int>(diagnostic.code.index()) * 100 +
         std::visit([](auto code) { return static_cast<int>(code); }, diagnostic.code);
}

// The point that the warnings of EveryPointWarning are about.
inline const PointLabel kWarnedPoint{"feature", 3, "東京タワー"};

// One warning of every kind, and one notice of every kind that a reader gives, each about
// kWarnedPoint where it is about a point; a notice names a LineString, a character is 😀. With
// `whole_document`, also those about the document as a whole (tracks passed over, route points
// taken, entries after a gap).
inline std::vector<Diagnostic> EveryPointWarning(bool whole_document) {
  std::vector<Diagnostic> warnings;
  for (const PointWarningKind kind :
       {PointWarningKind::OutsideArea, PointWarningKind::NoTokyoPosition,
        PointWarningKind::CharacterRefused, PointWarningKind::CharacterReplaced,
        PointWarningKind::TextCut, PointWarningKind::DigitsLeftOut, PointWarningKind::UnknownIcon,
        PointWarningKind::UnknownSound, PointWarningKind::NoName}) {
    warnings.push_back(
        {.code = kind, .number = 2, .subject = "42", .point = kWarnedPoint, .character = U'😀'});
  }
  for (int k = 0; k < kNoticeKindCount; ++k) {
    const auto notice = static_cast<NoticeKind>(k);
    const bool of_document =
        notice == NoticeKind::TracksPassedOver || notice == NoticeKind::RoutePointsTaken;
    if (of_document && !whole_document) continue;
    warnings.push_back({.code = notice,
                        .number = 2,
                        .subject = "LineString",
                        .point = of_document ? PointLabel{} : kWarnedPoint,
                        .point_skipped = !of_document});
  }
  if (whole_document) {
    warnings.push_back({.code = PointWarningKind::EntriesAfterGap, .number = 2});
  }
  return warnings;
}

}  // namespace quorvane
