#include "conversion/conversion_run.h"

#include "conversion/point_building.h"
#include "memfile/mem_file.h"
#include "paths/path_rules.h"
#include "pointfile/point_table.h"

namespace quorvane {

ConversionStatus ConversionRun::Run(std::string_view input_path, std::string_view output_path,
                                    int icon_number, int voice_row) {
  converted_points_ = 0;
  // A wrong type is corrected by the caller without a message, so nothing is shown here. This is
  // the one test of the types: the reader judges the input by its length only.
  if (!ExtensionMatches(input_path, MemFile::kExtension)) {
    return ConversionStatus::InputTypeMismatch;
  }
  if (!ExtensionMatches(output_path, PointTable::kExtension)) {
    return ConversionStatus::OutputTypeMismatch;
  }

  if (mem_file_.Read(input_path, sink_) != 0) {
    sink_.Tell(FileDiagnostic(MessageCause::InputNotRead, input_path));
    return ConversionStatus::ReadFailed;
  }

  table_.Clear();
  const int points =
      BuildPoints(mem_file_, table_, icon_number, voice_row, PointTable::kWrittenCapacity);

  // The writer has already told the user why it failed.
  if (table_.Write(output_path, sink_) != 0) return ConversionStatus::WriteFailed;

  converted_points_ = points;
  if (notice_ == CompletionNotice::Show) {
    sink_.Tell(Diagnostic{.code = MessageCause::ConversionDone});
  }
  return ConversionStatus::Done;
}

}  // namespace quorvane
