#pragma once

#include <optional>
#include <string_view>

#include "messages/message_sink.h"
#include "platform/file_system.h"

// What the user is told when a file cannot be opened. The reader and the writer sort their
// failures by the same causes; only the cause for "any other" is their own.
namespace quorvane {

// The diagnostic for an open of the file `path` (a native name) that failed with `cause`;
// `other_cause` for a cause outside the named ones. None when the file layer recorded no cause.
[[nodiscard]] inline std::optional<Diagnostic> OpenFailureDiagnostic(OpenFailureCause cause,
                                                                     std::string_view path,
                                                                     MessageCause other_cause) {
  switch (cause) {
    case OpenFailureCause::None:
      return std::nullopt;
    case OpenFailureCause::NotFound:
      return FileDiagnostic(MessageCause::FileNotFound, path);
    case OpenFailureCause::AccessDenied:
      return FileDiagnostic(MessageCause::AccessDenied, path);
    case OpenFailureCause::SharingViolation:
      return FileDiagnostic(MessageCause::SharingViolation, path);
    case OpenFailureCause::DanglingLink:
      return FileDiagnostic(MessageCause::DanglingLink, path);
    case OpenFailureCause::Other:
      break;
  }
  return FileDiagnostic(other_cause, path);
}

}  // namespace quorvane
