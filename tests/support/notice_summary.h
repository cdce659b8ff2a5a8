/*
 * Turns a reader's Diagnostic into a short line: an optional point prefix, the notice kind's name,
 * then the subject and the number when they are set.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/imported_point.h"

namespace quorvane {

// A reader's notice in a few words, for expectations and for the messages of failed assertions:
// `placemark 3 "both": PartsNotPoints LineString`, `TracksPassedOver 2`.
inline std::string Summary(const Diagnostic& notice) {
  // The switch names each NoticeKind; a value outside them falls through to "?".
  const auto kind_name = [](NoticeKind kind) -> std::string_view {
    switch (kind) {
      case NoticeKind::NoPosition:
        return "NoPosition";
      case NoticeKind::NoGeometry:
        return "NoGeometry";
      case NoticeKind::NotAPoint:
        return "NotAPoint";
      case NoticeKind::PartsNotPoints:
        return "PartsNotPoints";
      case NoticeKind::TracksPassedOver:
        return "TracksPassedOver";
      case NoticeKind::RoutePointsTaken:
        return "RoutePointsTaken";
      case NoticeKind::NoSavedPosition:
        return "NoSavedPosition";
      case NoticeKind::LongitudeNotNumber:
        return "LongitudeNotNumber";
      case NoticeKind::LatitudeNotNumber:
        return "LatitudeNotNumber";
      case NoticeKind::WktNotAPosition:
        return "WktNotAPosition";
      case NoticeKind::PartNoPosition:
        return "PartNoPosition";
    }
    return "?";
  };
  std::string summary;
  // Only a positive `where` adds the prefix: kind "placemark", where 3 and name "both" give
  // `placemark 3 "both": `.
  if (notice.point.where > 0) {
    summary = notice.point.kind + ' ' + std::to_string(notice.point.where);
    if (!notice.point.name.empty()) summary += " \"" + notice.point.name + '"';
    summary += ": ";
  }
  // A diagnostic whose code is not a NoticeKind is summarised as "no notice".
  const std::optional<NoticeKind> kind = notice.CodeOf<NoticeKind>();
  summary += kind ? kind_name(*kind) : "no notice";
  if (!notice.subject.empty()) summary += ' ' + notice.subject;
  // A zero number is left out, so `TracksPassedOver 2` shows its count while a notice with number
  // 0 shows none.
  if (notice.number != 0) summary += ' ' + std::to_string(notice.number);
  return summary;
}

}  // namespace quorvane
