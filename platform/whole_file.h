#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace quorvane {

// Why a whole file was not written.
struct WholeFileFailure {
  enum class Step {
    Open,       // the target could not be opened for replacing; `cause` says why
    AfterOpen,  // no room for the content, a failed write, or a failed commit
  };
  Step step = Step::Open;
  OpenFailureCause cause = OpenFailureCause::None;  // the open's cause; None after the open

  bool operator==(const WholeFileFailure&) const = default;
};

// Puts `content` into the file at `path` (a native name) as a whole: the target is replaced
// only once all of the content is written, and stays as it was on any failure. None when the
// complete file is in place.
[[nodiscard]] std::optional<WholeFileFailure> WriteWholeFile(const FileSystem& files,
                                                             std::string_view path,
                                                             std::span<const std::byte> content);

// What putting a set of files in place did.
struct SetPlacement {
  std::size_t in_place = 0;           // the first files added are in their targets' places
  std::optional<std::size_t> failed;  // the file that failed, by its place in the order added
};

// Files that replace their targets as one set: each is written whole when it is added (into a
// temporary file beside its target where the layer can), and none takes its target's place
// before every one of them is finished on the disk. Destroying a set that was not put in place
// leaves every target as it was and no temporary file behind.
class WholeFileSet {
 public:
  explicit WholeFileSet(const FileSystem& files) : files_(files) {}

  // Writes `content` for the file at `path` (a native name) and keeps it ready; none when it is.
  [[nodiscard]] std::optional<WholeFileFailure> Add(std::string_view path,
                                                    std::span<const std::byte> content);

  // Finishes every file added, then puts them in place in the order added. A file that cannot
  // be finished leaves none in place; a failed rename (no room is needed any more) leaves the
  // ones before it.
  [[nodiscard]] SetPlacement PutInPlace();

 private:
  const FileSystem& files_;
  std::vector<std::unique_ptr<ReplacementFile>> ready_;
};

}  // namespace quorvane
