#pragma once

// What every reader of a map document promises, whatever bytes it is given: a failure carries no
// points; otherwise each point lies on the earth and names where it came from, and a taker is
// given the very points that the reader keeps without one.
#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/byte_source.h"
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
using StreamReader = ImportResult (*)(const DocumentSource&, PointTaker);

inline bool SamePoints(const ImportedPoint& a, const ImportedPoint& b) {
  return a.where == b.where && a.name == b.name && a.extra_text == b.extra_text &&
         a.digits == b.digits && a.longitude_dms == b.longitude_dms &&
         a.latitude_dms == b.latitude_dms && a.icon == b.icon && a.sound == b.sound &&
         a.position.longitude == b.position.longitude && a.position.latitude == b.position.latitude;
}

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
    QUORVANE_FUZZ_CHECK(SamePoints(taken[k], kept.points[k]));
  }
  QUORVANE_FUZZ_CHECK(given.notices.size() == kept.notices.size());
  return kept;
}

// The document read as it comes from a file, in pieces whose sizes its first byte sets, ends as
// `whole` (the same document read whole) ends: the same failure or the same points and notices.
inline void CheckStreamed(StreamReader read_from, std::string_view bytes,
                          const ImportResult& whole) {
  // An even count, as a file gives its pieces (64 KiB each but the last): Expat reports a
  // broken UTF-16 document on another line when one of its units is cut in two.
  const std::size_t piece = 2 * (bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 17);
  const ImportResult streamed = read_from(
      [bytes, piece]() -> ByteSource {
        return [rest = bytes, piece](std::span<char> buffer) mutable {
          const std::size_t size = std::min({buffer.size(), rest.size(), piece});
          std::copy_n(rest.data(), size, buffer.data());
          rest.remove_prefix(size);
          return size;
        };
      },
      {});
  QUORVANE_FUZZ_CHECK(streamed.failure == whole.failure);
  QUORVANE_FUZZ_CHECK(streamed.problem.has_value() == whole.problem.has_value());
  if (whole.problem) {
    // Where the document breaks and how; the parser's own name for what it found may differ
    // where the broken token lies across two pieces.
    QUORVANE_FUZZ_CHECK(streamed.problem->code == whole.problem->code);
    QUORVANE_FUZZ_CHECK(streamed.problem->line == whole.problem->line);
  }
  QUORVANE_FUZZ_CHECK(streamed.notices == whole.notices);
  QUORVANE_FUZZ_CHECK(streamed.points.size() == whole.points.size());
  for (std::size_t k = 0; k < whole.points.size(); ++k) {
    QUORVANE_FUZZ_CHECK(SamePoints(streamed.points[k], whole.points[k]));
  }
}

}  // namespace quorvane::fuzzing
