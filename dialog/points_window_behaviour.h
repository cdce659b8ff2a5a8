#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datum/wgs84_position.h"
#include "dialog/dialog_face.h"
#include "dialog/points_window_face.h"
#include "import/document_formats.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"

namespace quorvane {

// What the points window shows of: the input field's name (a memory-point file or a document
// points are brought in from) and the dialog's icon and sound, the
// ones a conversion would write.
struct PointsInput {
  GivenName name;
  int icon_number = 1;  // kFirstIcon..kLastIcon
  int voice_row = 0;    // a row of the VoiceGuidanceTable
};

// One point as the window lists it, before it is worded for the table.
struct ListedPoint {
  int number = 0;        // 1-based, its place in the point files; 0 for a skipped point
  bool skipped = false;  // a document's point that is not written; `warnings` say why
  std::string name;      // CP932, as the navigation shows it
  std::string extra_text;
  std::string digits;
  std::string longitude_dms;  // the Tokyo datum
  std::string latitude_dms;
  // In WGS 84, with how it was taken there; none when the stored pair is no place on earth.
  std::optional<GeoPosition> position;
  int icon_number = 1;
  int voice_row = 0;
  std::vector<std::string> warnings;  // CP932
};

// One point's fields as the 地点の編集 dialog holds them, UTF-8: the user may type what CP932
// cannot hold, and the behaviour says what becomes of it.
struct PointEdit {
  std::string name;
  std::string extra_text;
  std::string digits;
  std::string icon;   // the number as typed
  std::string sound;  // a sound's name as the list shows it, or its code

  bool operator==(const PointEdit&) const = default;
};

// What the 地点の編集 dialog opens with.
struct PointEditStart {
  PointEdit values;
  // The points it edits. More than one: only the icon and the sound can be changed (the other
  // fields are disabled), and an icon or a sound left empty stays as each point has it.
  int points = 1;
};

// What the navigation will show of the values being typed, CP932, for the lines under the fields.
struct PointEditPreview {
  std::string name;        // the name as the navigation shows it, after the point file's cut
  std::string extra_text;  // the second text, likewise
  std::string warnings;    // what changed on the way (the cut, a look-alike, `?`); empty for none
  std::string refusal;     // why the values cannot be written; empty when they can
};

// What the points window does, whatever draws it: it reads the points of the converter
// dialog's input as a conversion would, lists them with what the navigation will show, sorts
// and copies the rows, and takes the points to a map (a KML opened by the desktop's program, or
// a map document saved where the user chooses). It is also the points' editor: the user edits,
// adds, pastes, deletes and moves points, undoes and redoes every change, and saves the points
// as a point file (or a set of them) written as a conversion writes it. It speaks to the window
// only through its face.
class PointsWindowBehaviour {
 public:
  PointsWindowBehaviour(PointsWindowFace& face, const FileSystem& files,
                        const LocalClock& clock = SystemClock());

  // The window's initialisation, once its controls exist: the headings, and no points yet.
  void Start();

  // The input field, the icon or the sound changed, or the window opens: the points are read
  // again. An input that cannot be read shows its message inside the window. Points with unsaved
  // changes stay as they are while the input names the same file; for another file the user is
  // asked whether to save them first (キャンセル keeps them shown).
  void Refresh(const PointsInput& input);

  // The user's commands and events, as the face forwards them.
  // A click on a column's header: sorted by that column, ascending; a second click on the same
  // column turns the order round.
  void OnSortByColumn(PointsColumn column);
  // Ctrl+C: the selected rows as tab-separated lines, for a spreadsheet.
  void OnCopy();
  // 地図で開く: a KML of the points in the face's temporary folder, opened by the desktop.
  void OnOpenOnMap();
  // 書き出し: a map document of the points where the user chooses.
  void OnExport();

  // The editor. Each change is made to the selected rows (SelectedRows), which stay selected.
  // Enter, F2 or a double-click: the values of the selected points for the 地点の編集 dialog;
  // none when no point that is written is selected.
  [[nodiscard]] std::optional<PointEditStart> BeginEdit() const;
  // While the user types: what the navigation will show, and whether the values can be written.
  [[nodiscard]] PointEditPreview PreviewEdit(const PointEdit& edit) const;
  // The dialog's OK: the values replace those of the points BeginEdit gave; false, with nothing
  // changed, when they cannot be written (the preview's refusal says why): the dialog stays.
  [[nodiscard]] bool OnEditConfirmed(const PointEdit& edit);
  // Delete: the selected points are removed.
  void OnDelete();
  // Alt+Up and Alt+Down: the selected points move one place in the point file's order.
  void OnMove(bool up);
  // 地点の追加: a point at a position the user types or pastes, after the selected ones (or at
  // the end), selected; true when one was added, for the face to open the editor on it.
  [[nodiscard]] bool OnAddPoint();
  // Ctrl+V: a point for each line of the clipboard's text (UTF-8), a position in one of the forms
  // users copy or a row this window copied; nothing when a line cannot be read, which is named.
  void OnPaste(std::string_view utf8);
  // Ctrl+Z and Ctrl+Y.
  void OnUndo();
  void OnRedo();
  // 保存: the point file (or set) the document saves to: a point file itself, else the point file
  // beside it; false when nothing was written. 名前を付けて保存: the user chooses the name.
  bool OnSave();
  bool OnSaveAs();
  // The window or the dialog closes: true when it may, after asking whether to save changes.
  [[nodiscard]] bool OnClosing();
  // 地図で確認: the first selected point in the browser's map.
  void OnCheckOnMap();

  [[nodiscard]] bool Modified() const { return state_ != saved_state_; }
  [[nodiscard]] bool CanUndo() const { return !undo_.empty(); }
  [[nodiscard]] bool CanRedo() const { return !redo_.empty(); }
  // The file 保存 writes (the first of a set), native name; empty when there is no document.
  [[nodiscard]] std::string SavePath() const;

  // The points listed, in the order shown.
  [[nodiscard]] const std::vector<ListedPoint>& Points() const { return points_; }

 private:
  struct Snapshot {
    std::vector<ListedPoint> document;
    int state = 0;
  };
  // Records the document before a change, which the caller then makes to document_.
  void BeginChange();
  // Numbers the points again, shows them with `selected` (document indexes) selected.
  void EndChange(const std::vector<std::size_t>& selected);
  // The document indexes of the selected rows, ascending.
  [[nodiscard]] std::vector<std::size_t> SelectedPoints() const;
  // Inserts points after the selected ones (or at the end), as one change.
  void InsertPoints(std::vector<ListedPoint> points);
  [[nodiscard]] bool SaveTo(const std::string& path);
  void ShowCountLine();
  // Reads input_ and shows its points, unchanged.
  void Load();
  void RefreshDocument(const std::string& path);
  void Show(std::vector<ListedPoint> points, std::vector<std::string> general_warnings);
  void ShowRows();
  // The points in the input's order as a document of `format` at `path`; false after telling
  // the user why not.
  [[nodiscard]] bool WriteDocument(std::string_view path, const DocumentFormat& format);
  // The save dialog of the export, with `first`'s filter selected.
  void Export(const DocumentFormat& first);

  PointsWindowFace& face_;
  const FileSystem& files_;
  const LocalClock& clock_;
  PointsInput input_;
  // The points in the point file's order (a document's skipped ones where it had them), and as
  // shown: points_[k] is document_[shown_[k]].
  std::vector<ListedPoint> document_;
  std::vector<std::size_t> shown_;
  std::vector<ListedPoint> points_;
  std::vector<std::string> general_warnings_;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
  int state_ = 0;  // each change makes a new one
  int saved_state_ = 0;
  int next_state_ = 1;
  std::string saved_as_;  // the name 名前を付けて保存 chose, which 保存 then keeps
  std::optional<PointsColumn> sort_column_;
  bool ascending_ = true;
  int maps_opened_ = 0;
};

// The line under the table: "N 地点", the number of warnings when there are any, and the number
// of point files a conversion writes when the points are more than one file holds.
[[nodiscard]] std::string PointsCountLine(int points, int warnings);

// The OpenStreetMap address that shows a WGS 84 position with a marker.
[[nodiscard]] std::string OpenStreetMapAddress(const GeoPoint& wgs84);

// The sound list's names (CP932), in the order of its rows, for the 地点の編集 dialog's list.
[[nodiscard]] std::vector<std::string_view> PointSoundNames();

}  // namespace quorvane
