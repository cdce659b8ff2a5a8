#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cli/cli_options.h"
#include "cli/progress_line.h"
#include "cli/terminal_message_sink.h"
#include "import/import_run.h"
#include "platform/file_system.h"

namespace quorvane {

class MemFile;
class PointTable;

// Converts the inputs of one call one after the other through ConversionRun, on one MemFile and
// one PointTable as the dialog owns them, so that every output is byte for byte the dialog's.
// A failed input is reported and the next one is still converted.
class BatchConverter {
 public:
  BatchConverter(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
                 PointTable& table, TerminalMessageSink& sink, ProgressLine& progress,
                 std::ostream& out);

  // The exit status: 0 when every input was converted, 1 otherwise.
  [[nodiscard]] int ConvertAll();

 private:
  [[nodiscard]] CliLanguage Language() const { return options_.language; }
  // `index` is the input's place among the inputs.
  [[nodiscard]] bool Convert(const std::string& input, std::size_t index);
  // The points of all inputs into the one output (--merge).
  [[nodiscard]] int MergeAll();
  // The success line of points brought in: "SOURCE -> OUTPUT (N points)", or with the first and
  // last of several files and their count.
  void ReportImported(std::string_view printed_source, const std::string& output,
                      const WrittenFiles& files);
  // The success line, and the warning about points that were left behind.
  void ReportSuccess(std::string_view printed_input, std::string_view printed_output,
                     std::string_view output, int points);
  // The files of an earlier, longer set of `output` that the `files` files written now leave:
  // each is named in a warning, or with --prune removed when it is a point file. True when none
  // is left.
  [[nodiscard]] bool SettleLeftovers(const std::string& output, int files);
  // The output name of an input: -o, or the derived name, in -d's folder if given.
  std::string OutputPathFor(std::string_view input) const;
  // The output as an absolute name without "." and "..", to know it again.
  std::string OutputKey(std::string_view output) const;
  // Whether an earlier input of this call was converted into the output known by `key`.
  bool AlreadyWritten(const std::string& key, std::uint64_t hash) const;

  const CliOptions& options_;
  const FileSystem& files_;
  MemFile& mem_file_;
  PointTable& table_;
  TerminalMessageSink& sink_;
  ProgressLine& progress_;
  std::ostream& out_;
  std::filesystem::path current_folder_;  // empty when it cannot be taken
  // Outputs written by this call: the hash of each one's key and the index of its input. A
  // second input that maps to the same output (a.mem and a.MEM, or two folders' x.mem with -d)
  // would silently replace the first one's points. The keys themselves are not kept, so that a
  // batch of thousands of files needs little memory for them; a matching hash is checked against
  // the key made again from that input.
  std::unordered_multimap<std::uint64_t, std::size_t> written_;
};

}  // namespace quorvane
