#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "dialog/points_window_face.h"

// The small modal dialogs that the points window asks its questions with, from templates of the
// program's resources: their texts are given when they open.
namespace quorvane {

// One line in template 105: `label` (with its access key) over a field filled with `initial`,
// OK and キャンセル. The line as typed; std::nullopt when cancelled.
[[nodiscard]] std::optional<std::wstring> AskLineOver(HWND owner, HINSTANCE instance,
                                                      std::wstring_view label,
                                                      std::wstring_view caption,
                                                      std::wstring_view initial);

// Whether to save changes, in template 106: 保存 (the default), 保存しない and キャンセル, which
// Escape and the close box press too.
[[nodiscard]] SaveAnswer AskSaveChangesOver(HWND owner, HINSTANCE instance,
                                            std::wstring_view question, std::wstring_view caption);

}  // namespace quorvane
