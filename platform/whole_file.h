#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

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

}  // namespace quorvane
