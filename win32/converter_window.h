#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>
#include <string_view>

#include "dialog/converter_dialog_behaviour.h"
#include "dialog/dialog_face.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "win32/points_window.h"

namespace quorvane {

// The converter's main window on Win32: dialog template 102 of the program's resources, run
// modally. It forwards the user's events to the dialog's behaviour and answers its questions
// from the template's controls; the rules are the behaviour's.
class ConverterWindow : private DialogFace {
 public:
  struct Services {
    const FileSystem& files;
    const LocalClock& clock;
  };

  // `instance` is the module that holds the resources (dialogs 102, 100 and 103 to 106, menu 131
  // and its accelerators 132, the points window's accelerators 133, string 101, icon 128).
  ConverterWindow(HINSTANCE instance, Services services);
  ConverterWindow(const ConverterWindow&) = delete;
  ConverterWindow& operator=(const ConverterWindow&) = delete;
  ~ConverterWindow() override = default;

  // Shows the dialog and returns when it closes: IDOK after a conversion, IDCANCEL otherwise
  // (-1 when the window could not be made). `command_line` is the whole command line
  // (GetCommandLineW), the program's own name first.
  INT_PTR Run(std::wstring_view command_line);

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  BOOL OnInitDialog();
  INT_PTR OnMessage(UINT message, WPARAM w, LPARAM l);
  void OnCommand(int id, int notification);
  void OnDropFiles(HDROP drop);
  void OnHelp();
  void AppendAboutItem();
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  int Box(const std::wstring& text, const std::wstring& caption, UINT icon);
  // What the points window shows: the input field's name and the icon and sound chosen.
  PointsInput PointsOfInput() const;

  // The face.
  void Show(std::string_view text, std::optional<std::string_view> caption,
            MessageIcon icon) override;
  void SetTitle(std::string_view cp932) override;
  void SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) override;
  void SetSoundNames(std::span<const std::string_view> cp932_names, int selected_row) override;
  void SetIconRange(int first, int last, int position) override;
  void SetFieldName(PathField field, std::string_view native) override;
  GivenName FieldName(PathField field) const override;
  void FocusWholeText(PathField field) override;
  int IconPosition() const override;
  int SelectedSoundRow() const override;
  std::optional<std::string> SoundText() const override;
  void TellUnusableName(std::string_view written) override;
  std::optional<GivenName> AskFileName(const FileNameRequest& request) override;
  bool AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) override;
  void CloseConverted() override;
  void RunAboutBox() override;

  HINSTANCE instance_;
  ConverterDialogBehaviour behaviour_;
  PointsWindow points_window_;
  std::wstring_view command_line_;
  HWND window_ = nullptr;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
};

}  // namespace quorvane
