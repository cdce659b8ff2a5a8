#pragma once

#include <windows.h>

#include <optional>

#include "dialog/dialog_face.h"

namespace quorvane {

// What the user chose in a common file dialog: the name, and the filter that was selected
// (an index into FileNameRequest::filters).
struct ChosenFile {
  GivenName name;
  int filter = 0;
};

// Runs the open or save-as dialog that `request` asks for, modally over `owner`;
// std::nullopt when the user cancelled or the dialog failed.
[[nodiscard]] std::optional<ChosenFile> RunFileDialog(HWND owner, const FileNameRequest& request);

}  // namespace quorvane
