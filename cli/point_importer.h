#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/terminal_message_sink.h"
#include "import/import_run.h"
#include "platform/file_system.h"

namespace quorvane {

class MemFile;
class PointTable;

// The choices that the options make for the points of a document.
[[nodiscard]] ImportChoices ImportChoicesOf(const CliOptions& options);

// Whether a name is one of the documents the converter brings points in from (GeoJSON, GPX,
// KML, CSV, a point file); the extension decides.
[[nodiscard]] bool IsImportedDocument(std::string_view native_name);

struct ImportOutcome {
  bool written = false;    // every point file of the output is in place
  bool all_points = true;  // no input and no point of one was left out
  WrittenFiles files;
};

// Brings the points of documents into point files through the import run that the dialogs use,
// and words what happened: every notice, warning and skipped point is one line naming its input.
class PointImporter {
 public:
  PointImporter(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
                PointTable& table, TerminalMessageSink& sink);

  // One input into `output`, NAME-2 and so on beyond PointTable::kWrittenCapacity points.
  [[nodiscard]] ImportOutcome Import(const std::string& input, const std::string& output);

  // The points of all inputs, of any kind, in the order given, into `output` and its numbered
  // files. An input that cannot be read is left out and the others are written.
  [[nodiscard]] ImportOutcome Merge(const std::vector<std::string>& inputs,
                                    const std::string& output);

 private:
  [[nodiscard]] CliLanguage Language() const { return options_.language; }
  // The prepared points of an input appended to `points`, its lines written; false when the
  // input or one of its points was left out.
  bool Gather(const std::string& input, PreparedPoints& points, bool& read);
  // Whether one of the first `files` files of the output would be one of the inputs, after
  // saying so.
  bool ReplacesAnInput(const std::vector<std::string>& inputs, int files,
                       const std::string& output);
  // Writes the points and tells a failure; the files written are in the outcome.
  void WriteOut(const PreparedPoints& points, const std::string& output,
                std::string_view printed_source, ImportOutcome& outcome);

  const CliOptions& options_;
  const FileSystem& files_;
  PointPreparer preparer_;
  ImportRun run_;
  TerminalMessageSink& sink_;
};

}  // namespace quorvane
