#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/local_clock.h"

namespace quorvane::test_support {

// A window that the dialog shows over itself (a message box or the About box), as found.
struct ShownBox {
  HWND window = nullptr;
  std::wstring caption;
  std::vector<std::wstring> texts;  // its static texts, in order
  bool has_icon = false;            // a static control shows an icon
};

// The real converter dialog (template 102 of the test program's resources) running modally on a
// thread of its own, as quorvane.exe runs it, and driven from the test's thread with the
// messages that the window system would send.
class RunningDialog {
 public:
  // `command_line` is the whole command line, the program's name first.
  RunningDialog(std::wstring command_line, const LocalClock& clock);
  ~RunningDialog();
  RunningDialog(const RunningDialog&) = delete;
  RunningDialog& operator=(const RunningDialog&) = delete;

  // Waits until the window is shown after its initialisation; false after a time-out.
  bool WaitUntilShown();
  HWND Window() const { return window_; }
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  std::wstring Text(int id) const;
  void Type(int id, const std::wstring& text) const;
  // Posted, as the user's input arrives: the dialog may answer with a modal box.
  void Post(UINT message, WPARAM w, LPARAM l) const;
  void Click(int id) const;
  // The control with the keyboard focus.
  HWND Focus() const;
  // Waits until control `id` has the focus, as the dialog's thread moves it after a box closes;
  // false after a time-out.
  bool WaitForFocus(int id) const;

  // The next box shown over the dialog, or over the box that it shows; std::nullopt (failing the
  // test) after a time-out.
  std::optional<ShownBox> WaitForBox() const;
  // A box that is open now, without waiting.
  std::optional<ShownBox> OpenBox() const;
  // Presses a box's button and waits until it is gone.
  void Answer(const ShownBox& box, int button = IDOK) const;
  // The window beside the dialog, made on its thread, that has control `id` (the points
  // window), once it is shown; nullptr (failing the test) after a time-out.
  HWND WaitForWindowWith(int id) const;
  // Waits for the dialog to end; its result, or std::nullopt after a time-out.
  std::optional<INT_PTR> WaitForEnd();

 private:
  std::optional<HWND> FindBox() const;

  std::atomic<DWORD> thread_id_{0};
  std::atomic<bool> ended_{false};
  std::atomic<INT_PTR> result_{0};
  HWND window_ = nullptr;
  std::thread thread_;
};

// The visible descendants of `window` of a window class.
std::vector<HWND> Descendants(HWND window, std::wstring_view class_name);
// The display texts of a file dialog's filter list: the one combo box whose rows name patterns.
std::vector<std::wstring> FilterTexts(HWND chooser);
// Types a name into a file dialog's file-name field, the first visible edit field in it.
void TypeFileName(HWND chooser, const std::wstring& name);

}  // namespace quorvane::test_support
