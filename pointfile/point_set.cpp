/*
 * Names the numbered files of one output and lists the files past a set's end that an earlier,
 * longer set left. FindSetLeftovers tries numbers from files + 1 upward until a name reaches no
 * file, and records for each found file whether its first bytes are a point file's header line.
 */
#include "pointfile/point_set.h"

#include <cstddef>
#include <optional>

#include "paths/path_rules.h"
#include "pointfile/point_file_format.h"

namespace quorvane {

std::string NumberedOutput(std::string_view output, int n) {
  // n = 3 turns "a.pmf" into "a-3.pmf"; n of 1 or less keeps the output's own name.
  if (n <= 1) return std::string(output);
  const PathParts parts = SplitPath(output);
  return JoinPath(parts.drive, parts.folder, parts.base_name + '-' + std::to_string(n),
                  parts.extension);
}

std::vector<SetLeftover> FindSetLeftovers(const FileSystem& file_system, std::string_view output,
                                          int files) {
  std::vector<SetLeftover> leftovers;
  for (int n = files + 1;; ++n) {
    std::string path = NumberedOutput(output, n);
    // Only a name that reaches a file is opened; one that cannot be (held by another program,
    // a folder) is still there.
    if (!file_system.NameOneFile(path, path)) break;
    OpenResult<ReadableFile> opened = file_system.OpenForReading(path);
    bool point_file = false;
    // A file that is found but cannot be opened is still listed, marked as not a point file.
    if (opened.file) {
      std::string first(PointFileHeaderLineSize(), '\0');
      const std::optional<std::size_t> read =
          opened.file->ReadFromStart(std::as_writable_bytes(std::span(first)));
      point_file = read && StartsWithPointFileHeader(std::string_view(first).substr(0, *read));
      opened.file->Close();
    }
    leftovers.push_back({std::move(path), point_file});
  }
  return leftovers;
}

}  // namespace quorvane
