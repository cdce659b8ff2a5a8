#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace quorvane {

// The names under which the core reads standard input ("-" as an input) and writes a point file
// to standard output ("-o -"). They carry the extensions the core checks, and start with NUL,
// which no file name can hold, so they never meet a real file.
inline constexpr std::string_view kStandardInputName{"\0standard-input.mem", 19};
// Standard input as a file of another type (--input-format): the same name with its extension.
[[nodiscard]] std::string StandardInputName(std::string_view extension);
// Whether a name is standard input's, of any type.
[[nodiscard]] bool IsStandardInput(std::string_view name);
inline constexpr std::string_view kStandardOutputName{"\0standard-output.pmf", 20};
// The argument that names either stream.
inline constexpr std::string_view kStandardStreamArgument = "-";

// The file system as the core sees it from the command line: the two names above are the
// process's standard streams, every other name goes to `files`. Standard input is read into
// memory when it is first opened: as a memory-point file never more than one byte beyond its
// size, which is enough for the reader to refuse it; as a document (--input-format) whole. The
// point file for standard output is kept whole in memory and written out by Commit, so the bytes
// are those a file gets.
class StandardStreamsFileSystem : public FileSystem {
 public:
  StandardStreamsFileSystem(std::istream& in, std::ostream& out, const FileSystem& files)
      : in_(in), out_(out), files_(files) {}

  OpenResult<ReadableFile> OpenForReading(std::string_view path) const override;
  OpenResult<ReplacementFile> OpenForReplacing(std::string_view path) const override;
  // The streams are no file: neither is ever one with a file or with each other.
  bool NameOneFile(std::string_view a, std::string_view b) const override;
  bool Remove(std::string_view path) const override;

 private:
  std::istream& in_;
  std::ostream& out_;
  const FileSystem& files_;
  // What standard input held, once read; none when reading it failed.
  mutable std::optional<std::optional<std::string>> input_;
};

}  // namespace quorvane
