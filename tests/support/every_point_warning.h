#pragma once

#include <vector>

#include "import/point_import.h"

namespace quorvane {

// The point that the warnings of EveryPointWarning are about.
inline const PointLabel kWarnedPoint{"feature", 3, "東京タワー"};

// One warning of every kind, and one notice of every kind that a reader gives, each about
// kWarnedPoint where it is about a point; a notice names a LineString, a character is 😀. With
// `whole_document`, also those about the document as a whole (tracks passed over, route points
// taken, entries after a gap).
inline std::vector<PointWarning> EveryPointWarning(bool whole_document) {
  std::vector<PointWarning> warnings;
  for (const PointWarningKind kind :
       {PointWarningKind::OutsideArea, PointWarningKind::NoTokyoPosition,
        PointWarningKind::CharacterRefused, PointWarningKind::CharacterReplaced,
        PointWarningKind::TextCut, PointWarningKind::DigitsLeftOut, PointWarningKind::UnknownIcon,
        PointWarningKind::UnknownSound, PointWarningKind::NoName}) {
    warnings.push_back(
        {.kind = kind, .point = kWarnedPoint, .code = U'😀', .detail = "42", .number = 2});
  }
  for (int k = 0; k < kNoticeKindCount; ++k) {
    const auto notice = static_cast<NoticeKind>(k);
    const bool of_document =
        notice == NoticeKind::TracksPassedOver || notice == NoticeKind::RoutePointsTaken;
    if (of_document && !whole_document) continue;
    warnings.push_back(
        {.kind = of_document ? PointWarningKind::ReaderNotice : PointWarningKind::SkippedByReader,
         .point = of_document ? PointLabel{} : kWarnedPoint,
         .number = 2,
         .notice = notice,
         .subject = "LineString"});
  }
  if (whole_document) {
    warnings.push_back({.kind = PointWarningKind::EntriesAfterGap, .number = 2});
  }
  return warnings;
}

}  // namespace quorvane
