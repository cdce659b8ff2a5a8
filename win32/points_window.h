#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "dialog/points_window_behaviour.h"
#include "dialog/points_window_face.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "resources/dialog_template.h"

namespace quorvane {

// The points window on Win32: dialog template 103, modeless beside the converter dialog that
// owns it. It forwards the user's events to the window's behaviour and draws what the behaviour
// gives it; the rules are the behaviour's. The keyboard reaches it through DialogKeys, which
// must live on the thread while the window is open: the dialog keys, and the editor's keys from
// accelerators 133.
class PointsWindow : private PointsWindowFace {
 public:
  // `instance` is the module that holds templates 103 to 106 and accelerators 133; `clock` gives
  // the saved point files their time stamps.
  PointsWindow(HINSTANCE instance, const FileSystem& files, const LocalClock& clock);
  PointsWindow(const PointsWindow&) = delete;
  PointsWindow& operator=(const PointsWindow&) = delete;
  // Closes the window and removes the temporary folder with the files put there.
  ~PointsWindow() override;

  // Shows the points of `input` in the window, made over `owner` when it is not open, and
  // brings it to the front.
  void Open(HWND owner, const PointsInput& input);
  // The converter dialog's input or choices changed: an open window shows the new points.
  void Follow(const PointsInput& input);
  [[nodiscard]] bool IsOpen() const { return window_ != nullptr; }
  [[nodiscard]] HWND Window() const { return window_; }
  // The converter dialog ends: true when it may, after the user saved or gave up the window's
  // unsaved changes (or had none).
  [[nodiscard]] bool MayClose();

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  void OnInitDialog(HWND owner);
  void PlaceBelow(HWND owner);
  void WidenForColumns();
  // A rectangle of template 103 in this window's pixels, with its font and DPI now.
  RECT Pixels(const DialogRect& units) const;
  INT_PTR OnMessage(UINT message, WPARAM w, LPARAM l);
  void OnCommand(int id);
  INT_PTR OnNotify(const NMHDR& header);
  void Arrange(int width, int height);
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  void FitColumns();
  // Enter, F2, a double-click and 編集: the 地点の編集 dialog on the selected rows; the focus
  // goes back to the list.
  void EditSelected();
  // The clipboard's text as UTF-8; empty when it holds none.
  [[nodiscard]] std::string ClipboardText() const;

  // The face.
  void Show(std::string_view text, std::optional<std::string_view> caption,
            MessageIcon icon) override;
  void SetColumns(std::span<const std::string_view> cp932_headings) override;
  void SetRows(std::span<const PointsRowTexts> rows) override;
  void SetSortMark(std::optional<PointsColumn> column, bool ascending) override;
  void SetCountLine(std::string_view cp932) override;
  void SetMessage(std::string_view cp932) override;
  void EnableMapCommands(bool enabled) override;
  std::vector<int> SelectedRows() const override;
  void CopyText(std::string_view cp932) override;
  std::optional<std::string> TemporaryFolder() override;
  OpenOutcome OpenWithDesktop(std::string_view native_path) override;
  bool AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) override;
  std::optional<SaveChoice> AskSaveName(const FileNameRequest& request) override;
  void SelectRows(std::span<const int> rows) override;
  SaveAnswer AskSaveChanges(std::string_view cp932_text, std::string_view cp932_caption) override;
  std::optional<std::string> AskLine(std::string_view cp932_label, std::string_view cp932_caption,
                                     std::string_view initial_utf8) override;
  OpenOutcome OpenAddress(std::string_view url) override;

  HINSTANCE instance_;
  PointsWindowBehaviour behaviour_;
  HWND window_ = nullptr;
  std::wstring temporary_folder_;  // empty until one was made
};

}  // namespace quorvane
