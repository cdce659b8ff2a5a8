#include "cli/point_importer.h"

#include <utility>

#include "cli/cli_messages.h"
#include "cli/cli_texts.h"
#include "cli/import_messages.h"
#include "cli/stream_file_system.h"
#include "import/point_document.h"
#include "pointfile/point_table.h"

namespace quorvane {

ImportChoices ImportChoicesOf(const CliOptions& options) {
  ImportChoices choices;
  choices.datum = options.datum_given ? options.datum : Datum::Wgs84;
  choices.icon_number = options.icon_number;
  choices.voice_row = options.voice_row;
  choices.strict = options.strict;
  return choices;
}

bool IsImportedDocument(std::string_view native_name) {
  return IsPointDocument(native_name);
}

PointImporter::PointImporter(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
                             PointTable& table, TerminalMessageSink& sink)
    : options_(options),
      files_(files),
      preparer_(ImportChoicesOf(options), TokyoDatum::WithEmbeddedGrid()),
      run_(files, mem_file, table, sink),
      sink_(sink) {}

bool PointImporter::Gather(const std::string& input, PreparedPoints& points, bool& read) {
  const std::string printed_input = PrintedName(input, Language());
  PreparedInput prepared = run_.Prepare(input, preparer_, ImportRun::Trace::Leave);
  read = prepared.Prepared();
  if (!read) {
    // The file layer's or the reader's message says why; the run's own word when neither did.
    if (prepared.status != PrepareStatus::NotRead || !prepared.problem) {
      sink_.ReportAbout(printed_input, RefusedDocumentLine(prepared, Language()));
    }
    sink_.Flush();
    return false;
  }
  for (const Diagnostic& warning : prepared.warnings) {
    sink_.ReportAbout(printed_input, PointWarningLine(warning, Language()));
  }
  points.Append(std::move(prepared.points));
  return prepared.skipped == 0;
}

bool PointImporter::ReplacesAnInput(const std::vector<std::string>& inputs, int files,
                                    const std::string& output) {
  for (int n = 1; n <= files; ++n) {
    const std::string path = NumberedOutput(output, n);
    for (const std::string& input : inputs) {
      if (!files_.NameOneFile(input, path)) continue;
      // Even once its points are read, a point file written over itself is most likely a
      // mistake, and the file may be the only copy of its points.
      sink_.ReportAbout(PrintedName(input, Language()), Worded(Language(), CliText::OutputIsInput,
                                                               {PrintedName(path, Language())}));
      return true;
    }
  }
  return false;
}

void PointImporter::WriteOut(const PreparedPoints& points, const std::string& output,
                             std::string_view printed_source, ImportOutcome& outcome) {
  const int files = PointFileCount(points.size());
  if (files > 1 && output == kStandardOutputName) {
    sink_.ReportAbout(printed_source, Worded(Language(), CliText::TooManyForStandardOutput,
                                             {std::to_string(PointTable::kWrittenCapacity)}));
    outcome.all_points = false;
    return;
  }
  outcome.files = run_.Write(points, output);
  if (!outcome.files.complete) {
    // The writer stays silent when the file layer recorded no cause; a failure must never be.
    if (!outcome.files.failure) {
      sink_.Tell(FileDiagnostic(MessageCause::WriteFailed, outcome.files.failed_output));
    }
    outcome.all_points = false;
  }
  sink_.Flush();
  outcome.written = outcome.files.complete;
}

ImportOutcome PointImporter::Import(const std::string& input, const std::string& output) {
  ImportOutcome outcome;
  // Said before the input is read where the first file is the input itself (a.pmf -> a.pmf).
  if (ReplacesAnInput({input}, 1, output)) {
    outcome.all_points = false;
    return outcome;
  }
  PreparedPoints points;
  bool read = false;
  outcome.all_points = Gather(input, points, read);
  if (!read || ReplacesAnInput({input}, PointFileCount(points.size()), output)) {
    outcome.all_points = false;
    return outcome;
  }
  WriteOut(points, output, PrintedName(input, Language()), outcome);
  return outcome;
}

ImportOutcome PointImporter::Merge(const std::vector<std::string>& inputs,
                                   const std::string& output) {
  ImportOutcome outcome;
  if (ReplacesAnInput(inputs, 1, output)) {
    outcome.all_points = false;
    return outcome;
  }
  PreparedPoints points;
  bool any_read = false;
  for (const std::string& input : inputs) {
    bool read = false;
    if (!Gather(input, points, read)) outcome.all_points = false;
    any_read = any_read || read;
  }
  // Every input is named with its reason already; an empty point file would only hide it.
  if (!any_read) return outcome;
  if (ReplacesAnInput(inputs, PointFileCount(points.size()), output)) {
    outcome.all_points = false;
    return outcome;
  }
  WriteOut(points, output, PrintedName(output, Language()), outcome);
  return outcome;
}

}  // namespace quorvane
