#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/message_box_sink.h"

// What the converter dialog's behaviour asks of the window system that draws it. A face (Qt on
// Linux, Win32 on Windows) draws the controls from the templates, forwards the user's events to
// the behaviour and answers these questions; it holds no rule of its own. Fixed texts are CP932;
// file names are native names (the names the core hands to the file system).
//
// Where the two faces differ, the platforms do, never the rules:
// - The About item: Win32 appends it to the window's real system menu; Qt cannot extend the
//   window manager's menu and opens a window menu of its own (minimise, close, About) on the
//   right mouse button.
// - F1: Win32 answers the system's help request (WM_HELP), Qt a shortcut; both show the same
//   text and caption.
// - Names: on Linux the file system's bytes, passed through untouched; on Windows the wide text
//   of a field, a file dialog, a drop or the command line converted exactly to CP932, so only
//   there can a name have no native form (TellUnusableName).
// - The save dialog's missing folder: the Win32 common dialog refuses it itself
//   (OFN_PATHMUSTEXIST); Qt's dialog is told to by the Qt face.
// - The icon number: the Win32 up-down control reads its buddy field and keeps its last
//   position when the field holds no number in range; the Qt spin box keeps its last valid
//   value the same way.
// - --help and --version: answered by the Qt program on its terminal; the Win32 program has
//   none (its version is in the file's version resource, the About box's tool tip on Qt).
namespace quorvane {

enum class PathField { Input, Output };

// A file name that the user gave through the face: typed into a field, chosen in a file dialog,
// dropped, or on the command line.
struct GivenName {
  // The native name; std::nullopt when the name has none (on Windows: a character that CP932
  // cannot hold).
  std::optional<std::string> native;
  // The name as the user wrote it, UTF-8: what a message names when there is no native name.
  std::string written;
};

// A name that the face read and that has a native form.
[[nodiscard]] inline GivenName NativeName(std::string native) {
  return {std::optional<std::string>(native), native};
}

struct FileFilter {
  std::string display;  // CP932, what the user sees, e.g. 出力 ファイル (*.mem)
  std::string pattern;  // the patterns it stands for, separated by ';', e.g. *.mem or *.*
};

enum class FileDialogKind { Open, Save };

// An open-file or save-as dialog as the behaviour asks for it.
struct FileNameRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;                // CP932
  std::vector<FileFilter> filters;  // the first one is selected
  std::string default_extension;    // added to a typed name without extension; no dot
  std::string initial_folder;       // native name; empty: the current directory
  bool confirm_overwrite = false;   // save: ask before an existing file is replaced
  bool folder_must_exist = false;   // save: the chosen file's folder must exist
};

// Splits a CP932 filter list of display texts and patterns separated by '|' and ended by "||".
[[nodiscard]] std::vector<FileFilter> ParseFilterList(std::string_view cp932_list);

// The face. Its messages (MessageBoxSink::Show, the core's by their exact texts) are modal, owned
// by the dialog, and return once the user has dismissed them.
class DialogFace : public MessageBoxSink {
 public:
  // What the window shows when it opens.
  virtual void SetTitle(std::string_view cp932) = 0;
  virtual void SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) = 0;
  // The sound list, in this order; `selected_row` is selected.
  virtual void SetSoundNames(std::span<const std::string_view> cp932_names, int selected_row) = 0;
  // The icon spin's range and position; its number field shows the position.
  virtual void SetIconRange(int first, int last, int position) = 0;

  // The two file-name fields.
  virtual void SetFieldName(PathField field, std::string_view native) = 0;
  virtual GivenName FieldName(PathField field) const = 0;
  // The dialog manager's move to a field: it gets the focus, its whole text is selected and the
  // caret is scrolled into view.
  virtual void FocusWholeText(PathField field) = 0;

  // The icon spin's position: the last valid number, whatever its field now holds.
  virtual int IconPosition() const = 0;
  // The sound list's selected row, -1 for none (the user typed into the combo's text).
  virtual int SelectedSoundRow() const = 0;
  // The combo's text in CP932; std::nullopt when it has no CP932 form (then no row is named).
  virtual std::optional<std::string> SoundText() const = 0;

  // Tells the user that a name they gave cannot be used; `written` is UTF-8, as they wrote it.
  virtual void TellUnusableName(std::string_view written) = 0;
  // Runs the file dialog modally; std::nullopt when the user cancelled (or it failed).
  virtual std::optional<GivenName> AskFileName(const FileNameRequest& request) = 0;
  // Asks a question modally over the dialog; true only when the user answers yes. The answer
  // offered first (Enter), and Escape or closing the box, is no.
  [[nodiscard]] virtual bool AskYesNo(std::string_view cp932_text,
                                      std::string_view cp932_caption) = 0;
  // Ends the dialog after a conversion (the result the platform calls OK).
  virtual void CloseConverted() = 0;
  // Runs the About box modally over the dialog.
  virtual void RunAboutBox() = 0;
};

}  // namespace quorvane
