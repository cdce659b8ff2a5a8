/*
 * Puts the converter's main window on Qt. The window is built from a dialog template and its
 * controls are found by name; their signals go to the behaviour, which calls back through the
 * private face methods to set texts, ranges and names and to ask questions. Each path field keeps
 * the native bytes it was given beside its shown text, so a name that Qt cannot hold survives as
 * long as the user leaves the field alone. Dropped local files, the right-click window menu and a
 * points window, refreshed after edits pause, are handled here too.
 */
#include "app/converter_dialog.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "app/about_dialog.h"
#include "app/app_texts.h"
#include "app/application_qicon.h"
#include "app/file_dialogs.h"
#include "app/points_window.h"
#include "app/qt_text.h"
#include "app/template_dialog.h"
#include "app/up_down_control.h"
#include "dialog/dialog_texts.h"
#include "platform/native_path.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace quorvane {

namespace {

namespace id = resource_id;

// Finds a template control by the object name that ControlName gives its id; the result is null
// when no child of that type has the name.
template <typename Widget>
Widget* Control(QDialog& dialog, int control_id) {
  return dialog.findChild<Widget*>(ControlName(control_id));
}

// Input uses slot 0 of given_names_, and any other field uses slot 1.
std::size_t Index(PathField field) {
  return field == PathField::Input ? 0 : 1;
}

// A name that Qt gives (a field, a file dialog), with its native form where it has one.
GivenName GivenFromQt(const QString& name) {
  return {QStringToNativeName(name), name.toStdString()};
}

// The local files of a drop, in the order dropped, as the URLs name them: on Linux the URL's
// path carries the file system's bytes exactly (percent-encoded), also those of a name that is
// not UTF-8, which a QString could not hold.
std::vector<QUrl> LocalFileUrls(const QMimeData* mime) {
  std::vector<QUrl> urls;
  if (mime == nullptr || !mime->hasUrls()) return urls;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) urls.push_back(url);
  }
  return urls;
}

// On Posix the URL's percent-encoded path is decoded straight to bytes, so a name that is not
// UTF-8 keeps its exact bytes; elsewhere the local file goes through a QString with native
// separators.
GivenName DroppedName(const QUrl& url) {
  if constexpr (kNativePathStyle == PathStyle::Posix) {
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return NativeName(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return GivenFromQt(QDir::toNativeSeparators(url.toLocalFile()));
}

}  // namespace

// The behaviour is constructed in the initialiser list, before any control exists, but it is
// started only at the end of the body, once the template, the bindings and the window menu are in
// place, because Start calls back into face methods that use them.
ConverterDialog::ConverterDialog(const std::vector<std::string>& arguments, Services services)
    : QDialog(nullptr),
      file_dialogs_(services.file_dialogs),
      application_icon_(ApplicationQIcon()),
      message_sink_(*this),
      behaviour_(*this, services.files, services.clock),
      files_(services.files),
      clock_(services.clock) {
  menu_bar_ = BuildFromTemplate(*this, MainDialogTemplate(), application_icon_);
  BindControls();
  BuildWindowMenu();
  setWindowIcon(application_icon_);

  // The spin box takes its buddy's place in the window and in the tab order.
  icon_spin_->SetBuddy(Control<QLineEdit>(*this, id::kIconNumberField));
  setTabOrder(Control<QPushButton>(*this, id::kBrowseOutput), icon_spin_);
  setTabOrder(icon_spin_, voice_combo_);

  // The arguments are the file system's names as given; they are used as they are.
  const std::optional<std::string> current =
      QStringToNativeName(QDir::toNativeSeparators(QDir::currentPath()));
  // A current folder that has no native form is passed as an empty string.
  behaviour_.Start(current.value_or(std::string()), NativeName(JoinArguments(arguments)));

  // The first tab stop, the input field, has the focus when the window opens.
  FocusWholeText(PathField::Input);
}

ConverterDialog::~ConverterDialog() = default;

void ConverterDialog::BindControls() {
  icon_spin_ = Control<UpDownControl>(*this, id::kIconSpin);
  voice_combo_ = Control<QComboBox>(*this, id::kVoiceCombo);
  output_field_ = Control<QLineEdit>(*this, id::kOutputField);
  input_field_ = Control<QLineEdit>(*this, id::kInputField);

  connect(Control<QPushButton>(*this, id::kOk), &QPushButton::clicked, this,
          [this] { behaviour_.OnConvert(); });
  connect(Control<QPushButton>(*this, id::kCancel), &QPushButton::clicked, this, &QDialog::reject);
  connect(Control<QPushButton>(*this, id::kBrowseInput), &QPushButton::clicked, this,
          [this] { behaviour_.OnBrowseInput(); });
  connect(Control<QPushButton>(*this, id::kBrowseOutput), &QPushButton::clicked, this,
          [this] { behaviour_.OnBrowseOutput(); });
  connect(voice_combo_, &QComboBox::currentIndexChanged, this,
          [this](int row) { behaviour_.OnSoundRowSelected(row); });
  if (menu_bar_ != nullptr) {
    connect(menu_bar_, &QMenuBar::triggered, this, [this](QAction* action) {
      if (action->data().toInt() == id::kVersionCommand) behaviour_.OnVersion();
      if (action->data().toInt() == id::kPointsWindowCommand) ShowPointsWindow();
    });
  }
  // A single-shot timer spaces out refreshes: each change restarts it, so the points window is
  // read 300 ms after the last change of a burst, for example once typing stops.
  points_refresh_ = new QTimer(this);
  points_refresh_->setSingleShot(true);
  points_refresh_->setInterval(300);
  connect(points_refresh_, &QTimer::timeout, this, &ConverterDialog::RefreshPoints);
  // A change only schedules a refresh while the points window exists and is visible;
  // ShowPointsWindow brings a hidden window up to date itself.
  const auto follow = [this] {
    if (points_window_ != nullptr && points_window_->isVisible()) points_refresh_->start();
  };
  connect(input_field_, &QLineEdit::textChanged, this, follow);
  connect(icon_spin_, &QSpinBox::valueChanged, this, follow);
  connect(voice_combo_, &QComboBox::currentIndexChanged, this, follow);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &ConverterDialog::HelpRequested);

  // Files dropped anywhere on the window, the fields included, are the window's.
  setAcceptDrops(true);
  // Each child gets this filter, so a drop onto a field goes to the window's drop handling rather
  // than into the field's text.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void ConverterDialog::BuildWindowMenu() {
  window_menu_ = new QMenu(this);
  window_menu_->addAction(ToQString(app_text::kMinimizeItem))->setData(kMinimizeCommand);
  window_menu_->addAction(ToQString(app_text::kCloseItem))->setData(kCloseCommand);
  // The About item and its separator are added only when the string resource is not empty.
  const JapaneseText about = LoadStringResource(id::kAboutMenuString);
  if (!about.cp932.empty()) {
    window_menu_->addSeparator();
    window_menu_->addAction(ToQString(about))->setData(id::kAboutCommand);
  }
  connect(window_menu_, &QMenu::triggered, this,
          [this](QAction* action) { OnSysCommand(action->data().toInt()); });
}

void ConverterDialog::ShowPointsWindow() {
  if (points_window_ == nullptr) {
    points_window_ = new PointsWindow(
        this, PointsWindow::Services{file_dialogs_, files_, desktop_opener_, clock_});
    // Below the dialog rather than over it, so that the input field it follows and the 変換
    // button stay in view: made lower to fit there when a dozen lines still do; kept on the
    // screen.
    const QRect screen = this->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int room_below = screen.bottom() - frame.bottom();
    // Example: with 200 px below the frame, a 16 px line height (threshold 192) and a 300 px tall
    // window, the window is shrunk to 200 px. With only 150 px below, it keeps its height and the
    // clamps below push it up.
    if (room_below >= fontMetrics().height() * 12 && room_below < points_window_->height()) {
      points_window_->resize(points_window_->width(), room_below);
    }
    QRect placed(QPoint(frame.left(), frame.bottom() + 1), points_window_->size());
    // Right and bottom are clamped first, then left and top, so on a screen smaller than the
    // window its top-left corner stays visible.
    placed.moveRight(std::min(placed.right(), screen.right()));
    placed.moveBottom(std::min(placed.bottom(), screen.bottom()));
    placed.moveLeft(std::max(placed.left(), screen.left()));
    placed.moveTop(std::max(placed.top(), screen.top()));
    points_window_->move(placed.topLeft());
  }
  // This refresh runs on every showing, because the follow hook does nothing while the window is
  // hidden.
  RefreshPoints();
  points_window_->show();
  points_window_->raise();
  points_window_->activateWindow();
}

void ConverterDialog::done(int result) {
  // Every way of closing goes through here, whether cancel, the window menu or CloseConverted, and
  // none of them closes while the points window's MayClose says no.
  if (points_window_ != nullptr && !points_window_->MayClose()) return;
  QDialog::done(result);
}

void ConverterDialog::RefreshPoints() {
  if (points_window_ == nullptr) return;
  // With no sound selected (index -1), the behaviour's last sound row is used instead.
  const int row = SelectedSoundRow();
  points_window_->Refresh(
      {FieldName(PathField::Input), IconPosition(), row >= 0 ? row : behaviour_.LastSoundRow()});
}

void ConverterDialog::OnSysCommand(int command) {
  // The behaviour sees each command first; only when it does not take one are minimise and close
  // handled here.
  if (behaviour_.OnSysCommand(command)) return;
  if (command == kMinimizeCommand) {
    showMinimized();
  } else if (command == kCloseCommand) {
    reject();
  }
}

void ConverterDialog::Show(std::string_view text, std::optional<std::string_view> caption,
                           MessageIcon icon) {
  message_sink_.Show(text, caption, icon);
}

void ConverterDialog::SetTitle(std::string_view cp932) {
  setWindowTitle(Cp932ToQString(cp932));
}

void ConverterDialog::SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) {
  Control<QGroupBox>(*this, id::kInputGroup)->setTitle(Cp932ToQString(input_cp932));
  Control<QGroupBox>(*this, id::kOutputGroup)->setTitle(Cp932ToQString(output_cp932));
}

void ConverterDialog::SetSoundNames(std::span<const std::string_view> cp932_names,
                                    int selected_row) {
  voice_combo_->clear();
  for (const std::string_view name : cp932_names) voice_combo_->addItem(Cp932ToQString(name));
  voice_combo_->setCurrentIndex(selected_row);
}

void ConverterDialog::SetIconRange(int first, int last, int position) {
  // The range is set before the value, so the value is clamped to the new range rather than the
  // old one.
  icon_spin_->setRange(first, last);
  icon_spin_->setValue(position);
}

void ConverterDialog::SetFieldName(PathField field, std::string_view native) {
  // The bytes are kept so that FieldName can return them for as long as the field's text stays as
  // set here.
  given_names_[Index(field)] = native;
  Field(field).setText(NativeNameToQString(native));
}

GivenName ConverterDialog::FieldName(PathField field) const {
  const QString text = Field(field).text();
  const std::string& given = given_names_[Index(field)];
  // Unedited text gives back the stored bytes exactly; once the text differs, the name is built
  // from Qt's string.
  if (text == NativeNameToQString(given)) return NativeName(given);
  return GivenFromQt(text);
}

void ConverterDialog::FocusWholeText(PathField field) {
  QLineEdit& edit = Field(field);
  edit.setFocus(Qt::TabFocusReason);
  // Selecting all puts the caret at the end, which scrolls the end of the name into view.
  edit.selectAll();
}

int ConverterDialog::IconPosition() const {
  // The spin box keeps its last valid position while its field holds anything else.
  return icon_spin_->value();
}

int ConverterDialog::SelectedSoundRow() const {
  return voice_combo_->currentIndex();
}

std::optional<std::string> ConverterDialog::SoundText() const {
  return QStringToCp932(voice_combo_->currentText());
}

void ConverterDialog::TellUnusableName(std::string_view written) {
  // The written name goes in through a QString decoded as UTF-8, not through CP932, since it may
  // hold characters that CP932 cannot spell.
  message_sink_.Present(
      ToQString(dialog_text::kUnusableName)
          .arg(QString::fromUtf8(written.data(), static_cast<qsizetype>(written.size()))),
      ApplicationName(), QMessageBox::Warning);
}

std::optional<GivenName> ConverterDialog::AskFileName(const FileNameRequest& request) {
  const std::optional<QString> chosen = file_dialogs_.Choose(*this, request);
  if (!chosen) return std::nullopt;
  return GivenFromQt(*chosen);
}

bool ConverterDialog::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  QMessageBox box(QMessageBox::Question, Cp932ToQString(cp932_caption), Cp932ToQString(cp932_text),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setTextFormat(Qt::PlainText);
  // No is both the default and the Escape answer, so neither Enter nor Escape answers yes.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void ConverterDialog::CloseConverted() {
  // Going through done lets the points window still stop the closing.
  done(QDialog::Accepted);
}

void ConverterDialog::RunAboutBox() {
  AboutDialog about(this);
  about.exec();
}

QLineEdit& ConverterDialog::Field(PathField field) const {
  return field == PathField::Input ? *input_field_ : *output_field_;
}

// Returns true only for a drag or drop that carries at least one local file, after accepting it as
// a copy; every other event is left to the caller.
bool ConverterDialog::HandleDragEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // A drag without any local file is not claimed, so other handling still sees it.
      if (LocalFileUrls(drag->mimeData()).empty()) return false;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::vector<QUrl> urls = LocalFileUrls(drop->mimeData());
      if (urls.empty()) return false;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      std::vector<GivenName> names;
      // All of the local files go to the behaviour in drop order; URLs that are not local files
      // were left out by LocalFileUrls.
      for (const QUrl& url : urls) names.push_back(DroppedName(url));
      behaviour_.OnDropFiles(names);
      return true;
    }
    default:
      return false;
  }
}

bool ConverterDialog::eventFilter(QObject* watched, QEvent* event) {
  // Drags over any child are taken here first; every other event goes on to the usual filtering.
  if (HandleDragEvent(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void ConverterDialog::dragEnterEvent(QDragEnterEvent* event) {
  if (!HandleDragEvent(event)) event->ignore();
}

void ConverterDialog::dragMoveEvent(QDragMoveEvent* event) {
  if (!HandleDragEvent(event)) event->ignore();
}

void ConverterDialog::dropEvent(QDropEvent* event) {
  if (!HandleDragEvent(event)) event->ignore();
}

void ConverterDialog::contextMenuEvent(QContextMenuEvent* event) {
  window_menu_->exec(event->globalPos());
}

}  // namespace quorvane
