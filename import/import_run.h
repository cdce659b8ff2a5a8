#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/point_import.h"
#include "import/prepared_points.h"
#include "messages/message_sink.h"
#include "platform/file_system.h"
#include "pointfile/point_set.h"

namespace quorvane {

class MemFile;
class PointTable;

// How far the points of an input came.
enum class PrepareStatus {
  Prepared,       // its points are prepared (some may have been skipped, see the warnings)
  NotRead,        // the file could not be read; `problem` is what the sink was told, if anything
  Unreadable,     // not well-formed: broken, truncated, refused; `problem` says where
  NotThisFormat,  // not the kind of document its extension says; `problem` says what
  NoInput,        // neither a memory-point file nor a document points are brought in from
};

// The points of one input as the point files will hold them, and what happened on the way: what
// a face shows before anything is written.
struct PreparedInput {
  PrepareStatus status = PrepareStatus::Prepared;
  std::optional<Diagnostic> problem;  // why, for every status but Prepared and NoInput
  PreparedPoints points;
  // What happened to its points (a PointWarningKind each) and what its reader passed over (a
  // NoticeKind each), in the order of the document.
  std::vector<Diagnostic> warnings;
  int skipped = 0;  // points of the input that are not among `points`
  // A document's points in its order, for a face that shows each beside its warnings: where the
  // point's warnings begin in `warnings` (they end where the next point's begin), and whether it
  // is among `points` (in the same order) or skipped. Empty for a memory-point file.
  struct TracedPoint {
    std::size_t first_warning = 0;
    bool prepared = false;
    // The document's own decimal position, in its datum, for a point that carries no
    // Tokyo-datum texts (a dump shows a WGS 84 one as it is); none for one that does.
    std::optional<GeoPoint> position{};
  };
  std::vector<TracedPoint> trace;

  [[nodiscard]] bool Prepared() const { return status == PrepareStatus::Prepared; }
};

// The number of point files that `points` points fill: PointTable::kWrittenCapacity each, and
// one file, empty, for none.
[[nodiscard]] int PointFileCount(std::size_t points);

// What Write put in place.
struct WrittenFiles {
  bool complete = false;      // every file is in place
  int files = 0;              // files in place, the first ones (none unless a rename failed)
  int points = 0;             // points in them
  std::string last_output;    // the name of the last file in place
  std::string failed_output;  // the file that could not be written, when not complete
  // What the sink was told of it; none when the file layer recorded no cause, and nothing was.
  std::optional<Diagnostic> failure;
};

// Points brought into point files, for every face: an input is read and its points prepared
// (Prepare), which a face can show, and then written (Write) into as many point files as they
// fill. A memory-point file gives its points as a conversion reads them, so that a face can put
// the points of several inputs of any kind into one output. Failures to read and write are told
// through the sink as the core's messages, as a conversion tells them; everything else is a value
// of the result, which each face words.
class ImportRun {
 public:
  ImportRun(const FileSystem& files, MemFile& mem_file, PointTable& table, MessageSink& sink)
      : files_(files), mem_file_(mem_file), table_(table), sink_(sink) {}

  // The input's type is its extension: MemFile::kExtension or one of IsPointDocument's.
  // `trace` keeps PreparedInput::trace for a face that shows each point beside its warnings;
  // one that only writes the points leaves it empty and holds less of a large document.
  enum class Trace { Keep, Leave };
  [[nodiscard]] PreparedInput Prepare(std::string_view input_path, const PointPreparer& preparer,
                                      Trace trace = Trace::Keep);

  // Writes the points into `output_path`, the next ones into NumberedOutput(output_path, 2) and
  // so on, as one set (WholeFileSet): every file is written before any is put in place, and a
  // failure before then leaves every old file as it was.
  [[nodiscard]] WrittenFiles Write(const PreparedPoints& points, std::string_view output_path);

 private:
  [[nodiscard]] PreparedInput PrepareMemFile(std::string_view input_path,
                                             const ImportChoices& choices);

  const FileSystem& files_;
  MemFile& mem_file_;
  PointTable& table_;
  MessageSink& sink_;
};

}  // namespace quorvane
