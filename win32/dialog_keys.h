#pragma once

#include <windows.h>

namespace quorvane {

// The keyboard of the windows that a modal dialog's own message loop does not serve. The
// converter dialog runs modally (DialogBoxParam), and that loop gives only the converter dialog
// its dialog keys and translates no accelerator; a modeless window beside it (the points window)
// would get neither Tab nor Escape, and Ctrl+L would reach no one. While a DialogKeys lives, every
// key message that the thread takes from its queue goes first to the accelerators or the dialog
// keys of the top-level window it is for, when that window asked for them.
class DialogKeys {
 public:
  DialogKeys();
  ~DialogKeys();
  DialogKeys(const DialogKeys&) = delete;
  DialogKeys& operator=(const DialogKeys&) = delete;

  // `window`'s keys become commands to it through `accelerators` (a shared table of the
  // module's resources). Until Forget.
  static void UseAccelerators(HWND window, HACCEL accelerators);
  // `window`, a modeless dialog, takes Tab, Escape, Enter and its mnemonics as a modal one does.
  // Until Forget.
  static void UseDialogKeys(HWND window);
  // Before `window` is destroyed.
  static void Forget(HWND window);

 private:
  HHOOK hook_ = nullptr;
};

}  // namespace quorvane
