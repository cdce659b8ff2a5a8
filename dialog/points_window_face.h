#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_face.h"
#include "dialog/message_box_sink.h"

// What the points window's behaviour asks of the window system that draws it. The face (Qt on
// Linux, Win32 on Windows) draws a table, a count line, a place for a message and the buttons
// 地図で開く and 書き出し, the editor's commands and its 地点の編集 dialog, forwards the user's
// events to PointsWindowBehaviour and answers these questions; it holds no rule of its own: it
// never sorts, never words a text, never checks a value and never writes a file. Every text it is
// given is CP932, except what the user types into the editor, which is UTF-8 both ways; file names
// are native names.
namespace quorvane {

// The table's columns, in the order shown.
enum class PointsColumn {
  Number,
  Name,       // as the navigation shows it, after the point file's cut
  ExtraText,  // the second text
  Digits,
  TokyoLongitude,  // DMS on the Tokyo datum, as the point file carries it
  TokyoLatitude,
  Wgs84Longitude,  // decimal degrees
  Wgs84Latitude,
  Method,  // how the position was taken to WGS 84: the grid or the 3-parameter translation
  Icon,
  Sound,
  Warnings,
};
inline constexpr int kPointsColumnCount = static_cast<int>(PointsColumn::Warnings) + 1;

// The columns of numbers, which read better aligned to the right.
[[nodiscard]] constexpr bool IsNumberColumn(PointsColumn column) {
  switch (column) {
    case PointsColumn::Number:
    case PointsColumn::Wgs84Longitude:
    case PointsColumn::Wgs84Latitude:
    case PointsColumn::Icon:
      return true;
    default:
      return false;
  }
}

// The CP932 texts of one row, one per column in PointsColumn's order.
using PointsRowTexts = std::array<std::string, kPointsColumnCount>;

// What the desktop's opener made of a file.
enum class OpenOutcome {
  Opened,
  NoProgram,  // no program is associated with the file's type
  Failed,     // anything else
};

// How the user answered whether to save the changes before they would be lost.
enum class SaveAnswer {
  Save,     // the default button
  Discard,  // 保存しない
  Cancel,   // nothing happens: the window stays open with its changes
};

// A name chosen in a save dialog and the filter that was selected when it was chosen (an index
// into FileNameRequest::filters). A name typed without an extension has the selected filter's
// extension added by the face.
struct SaveChoice {
  GivenName name;
  int filter = 0;
};

// The face. Its messages (MessageBoxSink::Show) and questions are modal over the points window
// and return once the user has answered.
class PointsWindowFace : public MessageBoxSink {
 public:
  // The column headings, once, when the window opens; one per column in PointsColumn's order.
  virtual void SetColumns(std::span<const std::string_view> cp932_headings) = 0;
  // The rows, in the order shown, in place of those shown before; the selection is cleared.
  virtual void SetRows(std::span<const PointsRowTexts> rows) = 0;
  // The column whose header shows the sort mark, ascending or descending; none: no mark.
  virtual void SetSortMark(std::optional<PointsColumn> column, bool ascending) = 0;
  // The line under the table, e.g. "12 地点　警告 2 件".
  virtual void SetCountLine(std::string_view cp932) = 0;
  // A message shown inside the window where the table is (an input that cannot be read); an
  // empty text shows the table again.
  virtual void SetMessage(std::string_view cp932) = 0;
  // 地図で開く and 書き出し can be used only while there are points to take to a map.
  virtual void EnableMapCommands(bool enabled) = 0;

  // The selected rows as indexes of the rows shown (the order of the last SetRows), ascending.
  [[nodiscard]] virtual std::vector<int> SelectedRows() const = 0;
  // Puts a text on the clipboard; the face converts it to the platform's Unicode text.
  virtual void CopyText(std::string_view cp932) = 0;

  // A folder of the user's for temporary files, the same one each time, that lives as long as
  // the converter dialog and is removed with everything in it when the dialog ends (native
  // name); std::nullopt when none could be made.
  [[nodiscard]] virtual std::optional<std::string> TemporaryFolder() = 0;
  // Opens a file with the program the desktop associates with its type (Linux: the desktop's
  // opener; Windows: the shell), without waiting for that program.
  [[nodiscard]] virtual OpenOutcome OpenWithDesktop(std::string_view native_path) = 0;
  // Asks a question with Yes and No buttons; true for Yes.
  [[nodiscard]] virtual bool AskYesNo(std::string_view cp932_text,
                                      std::string_view cp932_caption) = 0;
  // Runs the save dialog modally; std::nullopt when the user cancelled (or it failed).
  [[nodiscard]] virtual std::optional<SaveChoice> AskSaveName(const FileNameRequest& request) = 0;

  // The editor's requests.
  // Selects rows shown (indexes of the last SetRows), the first of them current and in view.
  virtual void SelectRows(std::span<const int> rows) = 0;
  // Asks whether to save the changes, with 保存, 保存しない and キャンセル; 保存 is the default.
  [[nodiscard]] virtual SaveAnswer AskSaveChanges(std::string_view cp932_text,
                                                  std::string_view cp932_caption) = 0;
  // Asks for one line in a small modal dialog with a labelled field, OK and キャンセル, the field
  // filled with `initial_utf8`. The line the user typed or pasted, UTF-8 (it may hold what CP932
  // cannot); std::nullopt when cancelled.
  [[nodiscard]] virtual std::optional<std::string> AskLine(std::string_view cp932_label,
                                                           std::string_view cp932_caption,
                                                           std::string_view initial_utf8) = 0;
  // Opens a web address (https) in the desktop's browser, without waiting for it.
  [[nodiscard]] virtual OpenOutcome OpenAddress(std::string_view url) = 0;
};

}  // namespace quorvane
