#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_message_sink.h"
#include "app/points_window_opener.h"
#include "dialog/converter_dialog_behaviour.h"
#include "dialog/dialog_face.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTimer;

namespace quorvane {

class FileDialogs;
class PointsWindow;
class UpDownControl;

// The converter's main window (template 102) on Qt: it draws the controls, forwards the user's
// events to the dialog's behaviour and answers the behaviour's questions about them.
class ConverterDialog : public QDialog, private DialogFace {
  Q_OBJECT

 public:
  // What the dialog works with besides its window: the file dialogs, the files and the clock.
  struct Services {
    FileDialogs& file_dialogs;
    const FileSystem& files;
    const LocalClock& clock;
  };

  // Window-menu commands besides the About box's.
  static constexpr int kMinimizeCommand = 0xF020;
  static constexpr int kCloseCommand = 0xF060;

  // `arguments` are the program's arguments after its own name, as native names
  // (platform/native_path.h): the bytes that the program was given.
  ConverterDialog(const std::vector<std::string>& arguments, Services services);
  ~ConverterDialog() override;

  // The held values, native names. They are apart from the texts of the fields.
  const std::string& InputPath() const { return behaviour_.InputPath(); }
  const std::string& OutputPath() const { return behaviour_.OutputPath(); }
  const std::string& RememberedInputFolder() const { return behaviour_.RememberedInputFolder(); }
  const std::string& RememberedOutputFolder() const { return behaviour_.RememberedOutputFolder(); }

  // The window menu that the right mouse button opens.
  QMenu& WindowMenu() const { return *window_menu_; }

  // A window-menu command: the About box's go to the behaviour, the rest are the window's.
  void OnSysCommand(int command);

  // 表示 → 地点一覧 (Ctrl+L): shows the points window, made the first time, with the input's
  // points. Until then there is none.
  void ShowPointsWindow();
  PointsWindow* Points() const { return points_window_; }

  // The dialog ends only after the points window's unsaved changes are saved or given up.
  void done(int result) override;

 signals:
  // F1 without Shift, Ctrl or Alt. The application answers it; the dialog changes nothing.
  void HelpRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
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

  void BindControls();
  void BuildWindowMenu();
  QLineEdit& Field(PathField field) const;
  bool HandleDragEvent(QEvent* event);

  FileDialogs& file_dialogs_;
  QIcon application_icon_;
  DialogMessageSink message_sink_;
  ConverterDialogBehaviour behaviour_;

  UpDownControl* icon_spin_ = nullptr;
  QComboBox* voice_combo_ = nullptr;
  QLineEdit* output_field_ = nullptr;
  QLineEdit* input_field_ = nullptr;
  // The native name that each path field was last given. While the field shows it unchanged,
  // it stands for these bytes, which its text may not hold exactly (a Linux name that is not
  // UTF-8).
  std::array<std::string, 2> given_names_;
  QMenuBar* menu_bar_ = nullptr;
  QMenu* window_menu_ = nullptr;

  // The points window follows the input field, the icon and the sound while it is shown; a
  // name being typed is read once the typing pauses.
  void RefreshPoints();
  const FileSystem& files_;
  const LocalClock& clock_;
  PlatformDesktopOpener desktop_opener_;
  PointsWindow* points_window_ = nullptr;
  QTimer* points_refresh_ = nullptr;
};

}  // namespace quorvane
