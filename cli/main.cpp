#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "cli/batch_converter.h"
#include "cli/batch_dumper.h"
#include "cli/cli_language.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/progress_line.h"
#include "cli/sound_list.h"
#include "cli/standard_streams.h"
#include "cli/stream_file_system.h"
#include "cli/terminal_message_sink.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"

namespace {

// The application name that captions messages without one: the executable's base name.
std::string ProgramName(const char* argv0) {
  std::string name = argv0 != nullptr ? std::filesystem::path(argv0).stem().string() : "";
  return name.empty() ? "quorvane-convert" : name;
}

int Main(std::span<const char* const> argv, const quorvane::StandardStreams& streams,
         quorvane::CliLanguage language) {
  const std::string program = ProgramName(argv.empty() ? nullptr : argv[0]);
  const quorvane::CommandLine command_line =
      quorvane::ParseCommandLine(argv, program, language, std::cout, std::cerr);
  if (!command_line.options) return command_line.exit_status;
  const quorvane::CliOptions& options = *command_line.options;

  if (options.list_sounds) {
    quorvane::ListSounds(std::cout, options.format);
    return quorvane::kExitConverted;
  }

  quorvane::TerminalMessageSink sink(std::cerr, program, language);
  // "-" reaches the core as a file of its own name, so that the bytes read and written are
  // exactly those of a file.
  const quorvane::StandardStreamsFileSystem files(std::cin, std::cout,
                                                  quorvane::SystemFileSystem());
  // One MemFile and one PointTable for every input of the call, as the dialog owns them.
  quorvane::MemFile mem_file(files);
  if (options.dump) return quorvane::DumpAll(options, files, mem_file, sink, std::cout);

  quorvane::PointTable table(files);
  const bool show_progress =
      !options.quiet && options.inputs.size() > 1 && streams.ErrorIsTerminal();
  quorvane::ProgressLine progress(std::cerr, show_progress, streams.ErrorColumns());
  return quorvane::BatchConverter(options, files, mem_file, table, sink, progress, std::cout)
      .ConvertAll();
}

}  // namespace

int main(int argc, char** argv) {
  const quorvane::StandardStreams streams;
  const quorvane::ProgramArguments arguments(argc, argv);
  const std::span<const char* const> pointers = arguments.View();
  // One language for every line of the call.
  const quorvane::CliLanguage language = quorvane::UserLanguage();
  int status = Main(pointers, streams, language);
  // Output that never arrived (a full disk behind a redirection) must not end in success.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << ProgramName(pointers.empty() ? nullptr : pointers[0]) << ": "
              << quorvane::Words(language, quorvane::CliText::StandardOutputNotWritten) << '\n';
    if (status == quorvane::kExitConverted) status = quorvane::kExitSomeFailed;
  }
  return status;
}
