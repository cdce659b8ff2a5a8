/*
 * Runs the converter dialog's modal loop on a thread of its own and lets the test's thread find,
 * read, type into, click and close its windows. The constructor starts the thread, waits for it to
 * publish its thread id, then polls that thread's top-level windows for the main dialog or for the
 * run's end. Every wait goes through WaitFor, which polls every 10 ms up to one shared limit.
 * Boxes are told apart from the main dialog and the points window by control ids. The destructor
 * answers open boxes with cancel, cancels the dialog, and joins the thread. ended_, thread_id_ and
 * result_ are atomics because both threads touch them; window_ is set only while the constructor
 * waits.
 */
#include "running_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "platform/file_system.h"
#include "resources/resource_ids.h"
#include "win32/converter_window.h"
#include "win32/win32_text.h"

namespace quorvane::test_support {

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

template <typename Condition>
bool WaitFor(Condition condition) {
  // The condition is checked before any sleep, so one that already holds returns at once. Once the
  // deadline has passed, the result is false even if the condition would hold a moment later.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::Sleep(10);
  }
  return true;
}

std::wstring ClassName(HWND window) {
  // Names longer than 63 characters are cut short, which leaves short names such as L"#32770"
  // intact for comparison.
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

bool IsDialogWindow(HWND window) {
  // "#32770" is the system's class for dialog boxes, which covers both the converter's dialog and
  // message boxes.
  return ClassName(window) == L"#32770";
}

struct ThreadWindows {
  std::vector<HWND> windows;
  // Returning TRUE keeps the enumeration going, so every window is collected. `self` is the
  // ThreadWindows passed through LPARAM.
  static BOOL CALLBACK Collect(HWND window, LPARAM self) {
    reinterpret_cast<ThreadWindows*>(self)->windows.push_back(window);
    return TRUE;
  }
};

std::vector<HWND> WindowsOf(DWORD thread) {
  ThreadWindows found;
  ::EnumThreadWindows(thread, ThreadWindows::Collect, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// EnumChildWindows walks all descendants, not only direct children, so nested static controls are
// found too.
std::vector<HWND> ChildrenOf(HWND window) {
  ThreadWindows found;
  ::EnumChildWindows(window, ThreadWindows::Collect, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

}  // namespace

RunningDialog::RunningDialog(std::wstring command_line, const LocalClock& clock)
    : thread_([this, command_line = std::move(command_line), &clock] {
        thread_id_ = ::GetCurrentThreadId();
        ConverterWindow window(::GetModuleHandleW(nullptr), {SystemFileSystem(), clock});
        result_ = window.Run(command_line);
        // Set only after Run returns, so the waits below can stop early when the dialog ends
        // without ever showing the expected window.
        ended_ = true;
      }) {
  WaitFor([this] { return thread_id_ != 0; });
  // The main dialog is the one with the input field; it exists before its initialisation.
  WaitFor([this] {
    for (HWND window : WindowsOf(thread_id_)) {
      if (IsDialogWindow(window) && ::GetDlgItem(window, 1000) != nullptr) {
        window_ = window;
        return true;
      }
    }
    // If the run ends first, window_ stays nullptr and later calls work on no window.
    return ended_.load();
  });
}

RunningDialog::~RunningDialog() {
  // Whatever a test left open is closed the way a user would: boxes answered, then cancel.
  for (int round = 0; round < 10 && !ended_; ++round) {
    while (const std::optional<ShownBox> box = OpenBox()) Answer(*box, IDCANCEL);
    // With up to 10 rounds of 2 seconds each, a dialog that never ends holds the destructor for
    // about 20 seconds before it gives up.
    if (window_ != nullptr) ::PostMessageW(window_, WM_COMMAND, IDCANCEL, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!ended_ && std::chrono::steady_clock::now() < deadline) ::Sleep(10);
  }
  if (thread_.joinable()) {
    if (ended_) {
      thread_.join();
    } else {
      ADD_FAILURE() << "the dialog did not close";
      // Detaching keeps a still-joinable std::thread from calling std::terminate in its
      // destructor.
      thread_.detach();
    }
  }
}

bool RunningDialog::WaitUntilShown() {
  const bool shown = WaitFor([this] { return window_ != nullptr && ::IsWindowVisible(window_); });
  EXPECT_TRUE(shown) << "the dialog was not shown";
  return shown;
}

std::wstring RunningDialog::Text(int id) const {
  return WindowText(Item(id));
}

// Sent, so the call returns only after the dialog's thread has set the text. Click posts instead,
// so that a modal box opened by the click cannot block the test's thread.
void RunningDialog::Type(int id, const std::wstring& text) const {
  ::SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void RunningDialog::Post(UINT message, WPARAM w, LPARAM l) const {
  ::PostMessageW(window_, message, w, l);
}

void RunningDialog::Click(int id) const {
  ::PostMessageW(Item(id), BM_CLICK, 0, 0);
}

HWND RunningDialog::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // On failure, for example before thread_id_ is known, no focus is reported.
  if (!::GetGUIThreadInfo(thread_id_, &info)) return nullptr;
  return info.hwndFocus;
}

bool RunningDialog::WaitForFocus(int id) const {
  return WaitFor([&] { return Focus() == Item(id); });
}

std::optional<HWND> RunningDialog::FindBox() const {
  for (HWND window : WindowsOf(thread_id_)) {
    // The box on top: one that a box of its own has not disabled. The points window beside the
    // dialog is no box.
    if (window != window_ && IsDialogWindow(window) && ::IsWindowVisible(window) &&
        ::IsWindowEnabled(window) && ::GetDlgItem(window, resource_id::kPointList) == nullptr) {
      return window;
    }
  }
  return std::nullopt;
}

std::optional<ShownBox> RunningDialog::OpenBox() const {
  const std::optional<HWND> window = FindBox();
  if (!window) return std::nullopt;
  ShownBox box{*window, WindowText(*window), {}, false};
  for (HWND child : ChildrenOf(*window)) {
    if (ClassName(child) != L"Static") continue;
    // An icon's control holds the icon's resource number as its text.
    if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      // Any one icon control that actually holds an icon marks the box as having one.
      box.has_icon = box.has_icon || ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
      continue;
    }
    if (std::wstring text = WindowText(child); !text.empty()) box.texts.push_back(text);
  }
  return box;
}

std::optional<ShownBox> RunningDialog::WaitForBox() const {
  std::optional<ShownBox> box;
  // A box is looked at once its texts are in place: after its initialisation, when it shows.
  if (!WaitFor([&] { return (box = OpenBox()).has_value() || ended_; }) || !box) {
    ADD_FAILURE() << "no box was shown";
    return std::nullopt;
  }
  return box;
}

void RunningDialog::Answer(const ShownBox& box, int button) const {
  ::PostMessageW(box.window, WM_COMMAND, static_cast<WPARAM>(button), 0);
  // IsWindow turns false once the box is destroyed, which the posted command causes on the
  // dialog's thread.
  if (!WaitFor([&] { return !::IsWindow(box.window); })) ADD_FAILURE() << "the box stayed open";
}

std::optional<INT_PTR> RunningDialog::WaitForEnd() {
  if (!WaitFor([this] { return ended_.load(); })) return std::nullopt;
  // Joining before reading makes the result written by Run visible here.
  if (thread_.joinable()) thread_.join();
  return result_.load();
}

std::vector<HWND> Descendants(HWND window, std::wstring_view class_name) {
  struct Found {
    std::wstring_view class_name;
    std::vector<HWND> windows;
  } found{class_name, {}};
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        // A lambda without captures converts to the function pointer that EnumChildWindows needs.
        // Its state travels through LPARAM.
        auto* found = reinterpret_cast<Found*>(list);
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (found->class_name == name && ::IsWindowVisible(child)) found->windows.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// The display texts of a file dialog's filter list: the one combo box whose rows name patterns.
std::vector<std::wstring> FilterTexts(HWND chooser) {
  for (HWND combo : Descendants(chooser, L"ComboBox")) {
    std::vector<std::wstring> rows;
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
      std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, row, 0)),
                        L'\0');
      ::SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
      rows.push_back(text);
    }
    // The first combo box whose first row holds a pattern such as "(*.mem)" is taken. Combo boxes
    // with no rows or with plain rows are passed over.
    if (!rows.empty() && rows.front().find(L"(*.") != std::wstring::npos) return rows;
  }
  return {};
}

// Types a name into a file dialog's file-name field, the first visible edit field in it.
void TypeFileName(HWND chooser, const std::wstring& name) {
  const std::vector<HWND> edits = Descendants(chooser, L"Edit");
  // On failure, ASSERT_FALSE returns from this void function before an empty vector is indexed.
  ASSERT_FALSE(edits.empty());
  ::SendMessageW(edits.front(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

HWND RunningDialog::WaitForWindowWith(int id) const {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND window : WindowsOf(thread_id_)) {
      // Unlike FindBox, this does not require the window to be enabled and matches by a given
      // control id, so it can find a window that a box has disabled.
      if (window != window_ && IsDialogWindow(window) && ::IsWindowVisible(window) &&
          ::GetDlgItem(window, id) != nullptr) {
        found = window;
        return true;
      }
    }
    return ended_.load();
  });
  if (found == nullptr) ADD_FAILURE() << "no window with control " << id << " was shown";
  return found;
}

}  // namespace quorvane::test_support
