#pragma once

#include <string_view>

#include "messages/message_sink.h"

namespace quorvane {

class MemFile;
class PointTable;

enum class ConversionStatus {
  Done,
  InputTypeMismatch,
  OutputTypeMismatch,
  ReadFailed,
  WriteFailed
};

// Whether a successful run shows its completion notice, which asks the user to press OK. The
// dialog shows it; a face without an OK button to press tells of success its own way.
enum class CompletionNotice { Show, Omit };

// One conversion from a memory-point file to a point file, on objects that the caller owns. The
// run tells the user why a file could not be read or written; what it did is its result, which
// each face reports as it sees fit.
class ConversionRun {
 public:
  ConversionRun(MemFile& mem_file, PointTable& table, MessageSink& sink,
                CompletionNotice notice = CompletionNotice::Show)
      : mem_file_(mem_file), table_(table), sink_(sink), notice_(notice) {}

  // Paths are native names (platform/native_path.h), given to the reader and the writer as they
  // are; their types are MemFile::kExtension and PointTable::kExtension. At most
  // PointTable::kWrittenCapacity points are converted.
  [[nodiscard]] ConversionStatus Run(std::string_view input_path, std::string_view output_path,
                                     int icon_number, int voice_row);

  // The number of points in the point file of the last run that was Done; 0 otherwise.
  [[nodiscard]] int ConvertedPoints() const { return converted_points_; }

 private:
  MemFile& mem_file_;
  PointTable& table_;
  MessageSink& sink_;
  CompletionNotice notice_;
  int converted_points_ = 0;
};

}  // namespace quorvane
