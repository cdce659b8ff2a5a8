#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/terminal_message_sink.h"
#include "platform/file_system.h"

namespace quorvane {

class MemFile;

// --dump: reads the inputs one after the other, a memory-point file into one MemFile, every
// document that the import reads through its import run (from `files`), and writes their points
// as one document, on `out` or, with --output, into that file, which is replaced only by a complete
// document. An input that cannot be read is reported and left out of the document; when none
// can, the file is not touched. When the coordinates cannot be brought into WGS 84, nothing is
// written at all.
// Returns the exit status: 0 when every input was read and every point written, 1 otherwise.
[[nodiscard]] int DumpAll(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
                          TerminalMessageSink& sink, std::ostream& out);

}  // namespace quorvane
