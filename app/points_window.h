#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_message_sink.h"
#include "dialog/points_window_behaviour.h"
#include "dialog/points_window_face.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace quorvane {

class DesktopOpener;
class FileDialogs;
class PointsTableModel;

// The points window on Qt: a non-modal window over the converter dialog with a table of the
// input's points, a count line, the editor's commands and the map commands. It draws them,
// forwards the user's events to the points window's behaviour and answers its questions; a point
// is edited in a small 地点の編集 dialog (Enter, F2 or a double-click). Closing it only hides it
// (after asking whether to save changes): it lives, and keeps its temporary folder, as long as
// the converter dialog.
class PointsWindow : public QDialog, private PointsWindowFace {
  Q_OBJECT

 public:
  struct Services {
    FileDialogs& file_dialogs;
    const FileSystem& files;
    DesktopOpener& opener;
    const LocalClock& clock;  // for the time stamps of the point files it saves
  };

  PointsWindow(QWidget* owner, Services services);
  ~PointsWindow() override;

  // Reads the input's points again; the face of PointsWindowBehaviour::Refresh.
  void Refresh(const PointsInput& input) { behaviour_.Refresh(input); }

  // The controls, for the converter dialog's tests and the window's own.
  QTableView& Table() const { return *table_; }
  QLabel& CountLine() const { return *count_line_; }
  QLabel& Message() const { return *message_; }
  QPushButton& OpenOnMapButton() const { return *open_on_map_; }
  QPushButton& ExportButton() const { return *export_; }
  QPushButton& CloseButton() const { return *close_; }
  QPushButton& EditButton() const { return *edit_; }
  QPushButton& AddButton() const { return *add_; }
  QPushButton& DeleteButton() const { return *delete_; }
  QPushButton& CheckOnMapButton() const { return *check_on_map_; }
  QPushButton& SaveButton() const { return *save_; }
  QPushButton& SaveAsButton() const { return *save_as_; }
  // Whether the table shows, rather than a message in its place.
  bool ShowsTable() const;

  // The window or its dialog closes: true when it may, after asking whether to save changes.
  [[nodiscard]] bool MayClose() { return behaviour_.OnClosing(); }

  void done(int result) override;

 private:
  // Opens the 地点の編集 dialog on the selected points; the focus goes back to the table.
  void EditSelected();
  // A command with its shortcuts, on the window and in the table's context menu.
  void AddCommand(const QString& text, const QList<QKeySequence>& keys,
                  std::function<void()> command);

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

  FileDialogs& file_dialogs_;
  DesktopOpener& opener_;
  DialogMessageSink message_sink_;
  std::unique_ptr<QTemporaryDir> temporary_;
  PointsTableModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* message_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLabel* count_line_ = nullptr;
  QPushButton* open_on_map_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* check_on_map_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* save_as_ = nullptr;
  PointsWindowBehaviour behaviour_;
};

}  // namespace quorvane
