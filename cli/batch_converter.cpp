#include "cli/batch_converter.h"

#include <system_error>

#include "cli/cli_messages.h"
#include "cli/command_line.h"
#include "cli/display_text.h"
#include "cli/file_system_path.h"
#include "common/native_path.h"
#include "common/path_rules.h"
#include "conversion/conversion_run.h"
#include "conversion/file_names.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"

namespace quorvane {

BatchConverter::BatchConverter(const CliOptions& options, MemFile& mem_file, PointTable& table,
                               TerminalMessageSink& sink, ProgressLine& progress, std::ostream& out)
    : options_(options),
      mem_file_(mem_file),
      table_(table),
      sink_(sink),
      progress_(progress),
      out_(out) {
  // Taken once for the call: the folder does not change while it runs.
  std::error_code no_folder;
  current_folder_ = std::filesystem::current_path(no_folder);
}

int BatchConverter::ConvertAll() {
  bool all_converted = true;
  for (std::size_t k = 0; k < options_.inputs.size(); ++k) {
    // Arguments are UTF-8; a name without a native form is refused before anything is opened.
    const std::optional<std::string> input = NativePathFromUtf8(options_.inputs[k]);
    progress_.Show(k + 1, options_.inputs.size(), input ? ShownName(*input) : options_.inputs[k]);
    if (!input) {
      progress_.Erase();
      sink_.Report(NotNativeNameMessage(options_.inputs[k]));
      all_converted = false;
      continue;
    }
    const bool converted = Convert(*input);
    all_converted = all_converted && converted;
  }
  progress_.Erase();
  return all_converted ? kExitConverted : kExitSomeFailed;
}

std::string BatchConverter::OutputPathFor(std::string_view input) const {
  if (options_.output) return *options_.output;
  std::string derived = DeriveOutputPath(input, PointTable::kExtension).output_path;
  if (!options_.output_dir) return derived;
  const PathParts parts = SplitPath(derived);
  return JoinPath({}, *options_.output_dir, parts.base_name, parts.extension);
}

std::string BatchConverter::OutputKey(std::string_view output) const {
  const std::filesystem::path path = FileSystemPath(output);
  if (path.is_absolute() || current_folder_.empty()) return path.lexically_normal().string();
  return (current_folder_ / path).lexically_normal().string();
}

bool BatchConverter::Convert(const std::string& input) {
  // Messages of this input are written only after the progress line has been erased.
  const auto fail = [this](std::string_view message) {
    progress_.Erase();
    sink_.Flush();
    if (!message.empty()) sink_.Report(message);
    return false;
  };

  const std::string output = OutputPathFor(input);
  const std::string shown_input = ShownName(input);
  const std::string shown_output = ShownName(output);

  // "out/a.pmf", "./out/a.pmf" and "out/x/../a.pmf" are one file.
  const std::string output_key = OutputKey(output);
  if (written_.contains(output_key)) {
    return fail(Quoted(shown_input) + ": its output " + Quoted(shown_output) +
                " was already written by this call from another input; skipped so that it is "
                "not replaced");
  }

  // The completion notice asks to press OK; the success line below takes its place.
  ConversionRun run(mem_file_, table_, sink_, CompletionNotice::Omit);
  const ConversionStatus status =
      run.Run(input, output, MemFile::kExtension, PointTable::kExtension, options_.icon_number,
              options_.voice_row, PointTable::kWrittenCapacity);
  switch (status) {
    case ConversionStatus::Done:
      progress_.Erase();
      sink_.Flush();
      written_.insert(output_key);
      if (!options_.quiet) out_ << shown_input << " -> " << shown_output << '\n' << std::flush;
      return true;
    case ConversionStatus::InputTypeMismatch:
      return fail(WrongInputTypeMessage(shown_input));
    case ConversionStatus::OutputTypeMismatch:
      return fail(WrongOutputTypeMessage(shown_output));
    case ConversionStatus::ReadFailed:
    case ConversionStatus::WriteFailed:
      // The reader and the writer stay silent in one rare case; a failure must never be.
      if (sink_.HeldCount() > 0) return fail("");
      return fail(Quoted(shown_input) + ": not converted; " + Quoted(shown_output) +
                  (status == ConversionStatus::ReadFailed ? " was not written (read error)"
                                                          : " could not be written"));
  }
  return fail(Quoted(shown_input) + ": not converted");
}

}  // namespace quorvane
