#pragma once

// What every reader of a map document promises, whatever bytes it is given: a failure carries no
// points; otherwise each point lies on the earth and names where it came from.
#include "formats/imported_point.h"
#include "fuzz_check.h"
#include "words/read_failure_words.h"

namespace quorvane::fuzzing {

inline void CheckImportResult(const ImportResult& result) {
  if (result.failure != ImportFailure::None) {
    QUORVANE_FUZZ_CHECK(result.points.empty());
    QUORVANE_FUZZ_CHECK(result.problem.has_value());
    QUORVANE_FUZZ_CHECK(!ReadFailureWords(*result.problem, Language::English).empty());
    QUORVANE_FUZZ_CHECK(!ReadFailureWords(*result.problem, Language::Japanese).empty());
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

}  // namespace quorvane::fuzzing
