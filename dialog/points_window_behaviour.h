#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_face.h"
#include "dialog/points_window_face.h"
#include "import/document_formats.h"
#include "map/wgs84_position.h"
#include "platform/file_system.h"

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

// What the points window does, whatever draws it: it reads the points of the converter
// dialog's input as a conversion would, lists them with what the navigation will show, sorts
// and copies the rows, and takes the points to a map (a KML opened by the desktop's program, or
// a map document saved where the user chooses). It speaks to the window only through its face.
class PointsWindowBehaviour {
 public:
  PointsWindowBehaviour(PointsWindowFace& face, const FileSystem& files);

  // The window's initialisation, once its controls exist: the headings, and no points yet.
  void Start();

  // The input field, the icon or the sound changed, or the window opens: the points are read
  // again. An input that cannot be read shows its message inside the window.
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

  // The points listed, in the order shown.
  [[nodiscard]] const std::vector<ListedPoint>& Points() const { return points_; }

 private:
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
  PointsInput input_;
  std::vector<ListedPoint> points_;
  std::optional<PointsColumn> sort_column_;
  bool ascending_ = true;
  int maps_opened_ = 0;
};

// The line under the table: "N 地点", the number of warnings when there are any, and the number
// of point files a conversion writes when the points are more than one file holds.
[[nodiscard]] std::string PointsCountLine(int points, int warnings);

}  // namespace quorvane
