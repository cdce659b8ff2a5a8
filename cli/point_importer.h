#pragma once

#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/terminal_message_sink.h"

namespace quorvane {

class PointTable;

// Whether a name is one of the map documents the converter brings points in from (GeoJSON,
// GPX); the extension decides.
[[nodiscard]] bool IsImportedDocument(std::string_view native_name);

struct ImportOutcome {
  bool written = false;    // every point file of the input is in place
  bool all_points = true;  // no point of the document was left out
  int points = 0;          // written, over all files
  int files = 0;
  std::string last_output;  // the name of the last file written
};

// Brings the points of one map document into point files: the first 200 into the output, the
// next into its name with "-2", "-3" and so on, each file written by the point table as a
// conversion writes it. Every notice, warning and skipped point is one line naming the input.
class PointImporter {
 public:
  PointImporter(const CliOptions& options, PointTable& table, TerminalMessageSink& sink)
      : options_(options), table_(table), sink_(sink) {}

  [[nodiscard]] ImportOutcome Import(const std::string& input, const std::string& output,
                                     std::string_view printed_input);

 private:
  const CliOptions& options_;
  PointTable& table_;
  TerminalMessageSink& sink_;
};

// The name of the n-th point file (counted from 1) of an output: "a.pmf", "a-2.pmf".
[[nodiscard]] std::string NumberedOutput(std::string_view output, int n);

}  // namespace quorvane
