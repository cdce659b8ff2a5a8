#pragma once

// What every reader of a map document promises, whatever bytes it is given: a failure carries no
// points; otherwise each point lies on the earth and names where it came from, and a taker is
// given the very points that the reader keeps without one.
#include <string_view>
#include <utility>
#include <vector>

#include "formats/imported_point.h"
#include "fuzz_check.h"
#include "words/diagnostic_words.h"

namespace quorvane::fuzzing {

inline void CheckImportResult(const ImportResult& result) {
  if (result.failure != ImportFailure::None) {
    QUORVANE_FUZZ_CHECK(result.points.empty());
    QUORVANE_FUZZ_CHECK(result.problem.has_value());
    QUORVANE_FUZZ_CHECK(!DiagnosticWords(*result.problem, Language::English).empty());
    QUORVANE_FUZZ_CHECK(!DiagnosticWords(*result.problem, Language::Japanese).empty());
    return;
  }
  for (const ImportedPoint& point : result.points) {
    QUORVANE_FUZZ_CHECK(point.where >= 1);
    QUORVANE_FUZZ_CHECK(point.position.longitude >= -180.0 && point.position.longitude <= 180.0);
    QUORVANE_FUZZ_CHECK(point.position.latitude >= -90.0 && point.position.latitude <= 90.0);
    QUORVANE_FUZZ_CHECK(point.longitude_dms.has_value() == point.latitude_dms.has_value());
    if (point.longitude_dms) QUORVANE_FUZZ_CHECK(IsDmsText(*point.longitude_dms));
  }
}

using Reader = ImportResult (*)(std::string_view, PointTaker);

// The document read as the points window reads it (the points kept) and as the import reads it
// (each point taken as it is read): the same end, the same points in the same order. The kept
// result, checked, for what a target checks more.
inline ImportResult ReadChecked(Reader read, std::string_view bytes) {
  ImportResult kept = read(bytes, {});
  CheckImportResult(kept);
  std::vector<ImportedPoint> taken;
  const ImportResult given =
      read(bytes, [&taken](ImportedPoint&& point) { taken.push_back(std::move(point)); });
  QUORVANE_FUZZ_CHECK(given.failure == kept.failure);
  QUORVANE_FUZZ_CHECK(given.points.empty());
  if (kept.failure != ImportFailure::None) return kept;
  QUORVANE_FUZZ_CHECK(taken.size() == kept.points.size());
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const ImportedPoint& a = taken[k];
    const ImportedPoint& b = kept.points[k];
    QUORVANE_FUZZ_CHECK(a.where == b.where && a.name == b.name && a.extra_text == b.extra_text &&
                        a.digits == b.digits && a.longitude_dms == b.longitude_dms &&
                        a.latitude_dms == b.latitude_dms && a.icon == b.icon && a.sound == b.sound);
    QUORVANE_FUZZ_CHECK(a.position.longitude == b.position.longitude &&
                        a.position.latitude == b.position.latitude);
  }
  QUORVANE_FUZZ_CHECK(given.notices.size() == kept.notices.size());
  return kept;
}

}  // namespace quorvane::fuzzing
