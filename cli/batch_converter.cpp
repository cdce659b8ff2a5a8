/*
 * Converts the inputs of one call in turn, bringing in documents that IsImportedDocument accepts
 * through PointImporter and converting the rest through ConversionRun. ConvertAll first checks the
 * -d folder, then either merges everything into one output or loops over the inputs. Each Convert
 * derives the output name, refuses a name an earlier input already wrote, converts, records the
 * output in written_, and deals with files left over from a longer set. The progress line is
 * erased before any message of an input is reported, and the status is kExitConverted only when
 * every input succeeds.
 */
#include "cli/batch_converter.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "cli/cli_messages.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/display_text.h"
#include "cli/file_system_path.h"
#include "cli/import_messages.h"
#include "cli/point_importer.h"
#include "cli/quoted_name.h"
#include "cli/stream_file_system.h"
#include "conversion/conversion_run.h"
#include "conversion/file_names.h"
#include "memfile/mem_file.h"
#include "paths/path_rules.h"
#include "platform/native_path.h"
#include "pointfile/point_set.h"
#include "pointfile/point_table.h"
#include "words/diagnostic_words.h"

namespace quorvane {

BatchConverter::BatchConverter(const CliOptions& options, const FileSystem& files,
                               MemFile& mem_file, PointTable& table, TerminalMessageSink& sink,
                               ProgressLine& progress, std::ostream& out)
    : options_(options),
      files_(files),
      mem_file_(mem_file),
      table_(table),
      sink_(sink),
      progress_(progress),
      out_(out) {
  // Taken once for the call: the folder does not change while it runs.
  std::error_code no_folder;
  // On failure the error_code overload returns an empty path, and OutputKey then falls back to the
  // relative name.
  current_folder_ = std::filesystem::current_path(no_folder);
}

int BatchConverter::ConvertAll() {
  // Every output would fail alike, each with a reason that does not say the folder is missing.
  if (options_.output_dir) {
    std::error_code error;
    const std::filesystem::path folder = FileSystemPath(*options_.output_dir);
    // A file in that place fails as well; exists() chooses the reason, and because its error is
    // ignored too, an unreadable path reads as missing.
    if (!std::filesystem::is_directory(folder, error)) {
      sink_.ReportAbout(
          PrintedName(*options_.output_dir, Language()),
          Words(Language(), std::filesystem::exists(folder, error) ? CliText::OutputFolderNotFolder
                                                                   : CliText::OutputFolderMissing));
      return kExitSomeFailed;
    }
  }
  // Merging returns before the per-input loop, but only after the folder check above.
  if (options_.merge) return MergeAll();
  bool all_converted = true;
  for (std::size_t k = 0; k < options_.inputs.size(); ++k) {
    // Arguments are UTF-8; a name without a native form is refused before anything is opened.
    const std::optional<std::string> input = NativePathFromUtf8(options_.inputs[k]);
    // The count is 1-based: the third of five inputs shows 3 of 5; a name with no native form is
    // shown quoted as given.
    progress_.Show(k + 1, options_.inputs.size(),
                   input ? PrintedName(*input, Language()) : QuotedName(options_.inputs[k]));
    if (!input) {
      progress_.Erase();
      sink_.Report(NotNativeNameMessage(options_.inputs[k], Language()));
      all_converted = false;
      continue;
    }
    const bool converted = Convert(*input, k);
    // A failure does not stop the loop; later inputs are still converted.
    all_converted = all_converted && converted;
  }
  progress_.Erase();
  return all_converted ? kExitConverted : kExitSomeFailed;
}

std::string BatchConverter::OutputPathFor(std::string_view input) const {
  if (options_.output) return *options_.output;
  // With -o every input maps to the same name, so a second input is refused as already written;
  // with -d only the base name and extension of the derived name are kept.
  std::string derived = DeriveOutputPath(input, PointTable::kExtension).output_path;
  if (!options_.output_dir) return derived;
  const PathParts parts = SplitPath(derived);
  return JoinPath({}, *options_.output_dir, parts.base_name, parts.extension);
}

std::string BatchConverter::OutputKey(std::string_view output) const {
  const std::filesystem::path path = FileSystemPath(output);
  // Normalization is lexical only: links are not resolved and case is not folded, so two keys can
  // differ for one file.
  if (path.is_absolute() || current_folder_.empty()) return path.lexically_normal().string();
  return (current_folder_ / path).lexically_normal().string();
}

bool BatchConverter::AlreadyWritten(const std::string& key, std::uint64_t hash) const {
  // Only entries with the same hash are rebuilt and compared as strings, so a hash collision
  // between different keys is never taken as a match.
  const auto [first, last] = written_.equal_range(hash);
  for (auto match = first; match != last; ++match) {
    // The key is rebuilt from the earlier argument by the same steps Convert used, which holds
    // because current_folder_ does not change.
    const std::optional<std::string> earlier = NativePathFromUtf8(options_.inputs[match->second]);
    if (earlier && OutputKey(OutputPathFor(*earlier)) == key) return true;
  }
  return false;
}

bool BatchConverter::Convert(const std::string& input, std::size_t index) {
  const std::string output = OutputPathFor(input);
  const std::string printed_input = PrintedName(input, Language());
  const std::string printed_output = PrintedName(output, Language());
  // Messages of this input are written only after the progress line has been erased.
  const auto fail = [this](std::string_view printed_name, std::string_view reason) {
    progress_.Erase();
    sink_.ReportAbout(printed_name, reason);
    return false;
  };

  // "out/a.pmf", "./out/a.pmf" and "out/x/../a.pmf" are one file.
  const std::string output_key = OutputKey(output);
  // Hashed once and reused both for the check and for recording the output in written_.
  const std::uint64_t output_hash = std::hash<std::string>{}(output_key);
  if (AlreadyWritten(output_key, output_hash)) {
    // Refused before anything is opened, so the first input's output is left untouched.
    return fail(printed_input, Worded(Language(), CliText::OutputAlreadyWritten, {printed_output}));
  }

  if (IsImportedDocument(input)) {
    // Imported documents only become point files, so a wrong output type is refused before
    // reading.
    if (!ExtensionMatches(output, PointTable::kExtension)) {
      return fail(printed_output, WrongOutputTypeReason(Language()));
    }
    PointImporter importer(options_, files_, mem_file_, table_, sink_);
    // Erased before importing, because the importer reports through the sink directly.
    progress_.Erase();
    const ImportOutcome outcome = importer.Import(input, output);
    if (!outcome.written) return false;
    // Recorded only after a successful write, so an output that failed can still be taken by a
    // later input.
    written_.emplace(output_hash, index);
    ReportImported(printed_input, output, outcome.files);
    const bool settled = SettleLeftovers(output, outcome.files.files);
    // Success needs both every point kept and no unsettled leftovers.
    return outcome.all_points && settled;
  }

  // The completion notice asks to press OK; the success line below takes its place.
  ToldSink told(sink_);
  // told stands between the run and the sink, so the WriteFailed case can tell whether anything
  // was reported.
  ConversionRun run(mem_file_, table_, told, CompletionNotice::Omit);
  const ConversionStatus status = run.Run(input, output, options_.icon_number, options_.voice_row);
  progress_.Erase();
  switch (status) {
    case ConversionStatus::Done:
      // Flushed only after the progress line has been erased.
      sink_.Flush();
      written_.emplace(output_hash, index);
      ReportSuccess(printed_input, printed_output, output, run.ConvertedPoints());
      // A conversion writes a single file, so any later files of a longer set written earlier are
      // leftovers.
      return SettleLeftovers(output, 1);
    case ConversionStatus::InputTypeMismatch:
      return fail(printed_input, WrongInputTypeReason(Language()));
    case ConversionStatus::OutputTypeMismatch:
      return fail(printed_output, WrongOutputTypeReason(Language()));
    case ConversionStatus::ReadFailed:
      // The reader's message, or the run's own when the reader had nothing to say.
      sink_.Flush();
      return false;
    case ConversionStatus::WriteFailed:
      // The writer stays silent when the file layer recorded no cause; a failure must never be.
      if (!told.Told()) {
        return fail(printed_output,
                    DiagnosticWords(FileDiagnostic(MessageCause::WriteFailed, output), Language()));
      }
      sink_.Flush();
      return false;
  }
  // Reached only for a status that the switch does not name.
  return fail(printed_input, Words(Language(), CliText::NotConverted));
}

void BatchConverter::ReportSuccess(std::string_view printed_input, std::string_view printed_output,
                                   std::string_view output, int points) {
  // The registered points after the first blank entry are not converted; nobody should lose
  // them without knowing.
  if (const int left = mem_file_.CountPresentAfterGap(); left > 0) {
    // Goes to the sink, not to out_, so the warning appears even with --quiet or when the output
    // is standard output.
    sink_.ReportAbout(
        printed_input,
        PointWarningLine({.code = PointWarningKind::EntriesAfterGap, .number = left}, Language()));
  }
  // The point file itself goes to standard output; nothing else may.
  if (options_.quiet || output == kStandardOutputName) return;
  out_ << Worded(Language(), CliText::Converted,
                 {printed_input, printed_output, PointCount(points, Language())})
       << '\n'
       << std::flush;
}

int BatchConverter::MergeAll() {
  // The output type is checked before any input is named or read.
  if (!ExtensionMatches(*options_.output, PointTable::kExtension)) {
    sink_.ReportAbout(PrintedName(*options_.output, Language()), WrongOutputTypeReason(Language()));
    return kExitSomeFailed;
  }
  std::vector<std::string> inputs;
  bool all_named = true;
  // Inputs without a native form are dropped while the rest are merged; all_named keeps the exit
  // status failing.
  for (const std::string& argument : options_.inputs) {
    // Arguments are UTF-8; a name without a native form is refused before anything is opened.
    if (std::optional<std::string> input = NativePathFromUtf8(argument)) {
      inputs.push_back(std::move(*input));
    } else {
      sink_.Report(NotNativeNameMessage(argument, Language()));
      all_named = false;
    }
  }
  PointImporter importer(options_, files_, mem_file_, table_, sink_);
  const ImportOutcome outcome = importer.Merge(inputs, *options_.output);
  if (!outcome.written) return kExitSomeFailed;
  // The source label is either the one-input text or a count, for example "3" for three inputs.
  ReportImported(inputs.size() == 1
                     ? std::string(Words(Language(), CliText::OneInput))
                     : Worded(Language(), CliText::Inputs, {std::to_string(inputs.size())}),
                 *options_.output, outcome.files);
  const bool settled = SettleLeftovers(*options_.output, outcome.files.files);
  return all_named && outcome.all_points && settled ? kExitConverted : kExitSomeFailed;
}

bool BatchConverter::SettleLeftovers(const std::string& output, int files) {
  // Standard output has no files beside it, so there can be nothing left over.
  if (output == kStandardOutputName) return true;
  bool settled = true;
  for (const SetLeftover& leftover : FindSetLeftovers(files_, output, files)) {
    // The output of another input of this call ("a-2.gpx" beside "a.gpx") is no leftover.
    const std::string key = OutputKey(leftover.path);
    // Skipped here, so another input's output is neither warned about nor counted as unsettled.
    if (AlreadyWritten(key, std::hash<std::string>{}(key))) continue;
    const std::string printed = PrintedName(leftover.path, Language());
    const std::string set = PrintedName(output, Language());
    // Only point files are removed, and only with --prune; a failed removal, a file of another
    // kind, or no --prune leaves the file with a warning and settled false.
    if (options_.prune && leftover.point_file) {
      if (files_.Remove(leftover.path)) {
        if (!options_.quiet) out_ << Worded(Language(), CliText::Removed, {printed, set}) << '\n';
        continue;
      }
      sink_.ReportAbout(printed, Worded(Language(), CliText::LeftoverNotRemoved, {set}));
    } else if (options_.prune) {
      sink_.ReportAbout(printed, Worded(Language(), CliText::NotPointFileNotRemoved, {set}));
    } else {
      sink_.ReportAbout(printed, Worded(Language(), CliText::LeftoverKept, {set}));
    }
    settled = false;
  }
  // Flushed so that the removal lines are out before any later output.
  out_ << std::flush;
  return settled;
}

void BatchConverter::ReportImported(std::string_view printed_source, const std::string& output,
                                    const WrittenFiles& files) {
  // The point file itself goes to standard output; nothing else may.
  if (options_.quiet || output == kStandardOutputName) return;
  const std::string points = PointCount(files.points, Language());
  // Several files are named by the first and the last and their count, so that one line covers the
  // whole set.
  if (files.files > 1) {
    out_ << Worded(
        Language(), CliText::ConvertedIntoFiles,
        {printed_source, PrintedName(output, Language()),
         PrintedName(files.last_output, Language()), points, std::to_string(files.files)});
  } else {
    out_ << Worded(Language(), CliText::Converted,
                   {printed_source, PrintedName(output, Language()), points});
  }
  out_ << '\n' << std::flush;
}

}  // namespace quorvane
