/*
 * Qt face of the points window: it builds the table, the message page that can replace it, the
 * count line, the buttons and the shortcut actions. Every user event goes to behaviour_, which
 * calls back through the face methods below to fill the model, set the selection, show messages
 * and ask questions. A point is edited through EditSelected, which asks the behaviour where to
 * start and then runs a modal PointEditDialog whose preview and confirm go back to the behaviour.
 * Every way of closing passes through done, so the behaviour can offer to save first.
 */
#include "app/points_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "app/file_dialogs.h"
#include "app/point_edit_dialog.h"
#include "app/points_window_opener.h"
#include "app/qt_text.h"
#include "dialog/points_window_texts.h"

namespace quorvane {

namespace {

// A table that hands Ctrl+C to the behaviour instead of copying one cell, and Enter and F2 to
// the editor instead of editing a cell in place.
class PointsTableView : public QTableView {
 public:
  // Both callbacks are held by value and run on the GUI thread from keyPressEvent.
  PointsTableView(QWidget* parent, std::function<void()> copy, std::function<void()> edit)
      : QTableView(parent), copy_(std::move(copy)), edit_(std::move(edit)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Comparing with the standard Copy key matches every copy binding the platform has, not only
    // Ctrl+C.
    if (event == QKeySequence::Copy) {
      copy_();
      // Accepting the event keeps it from reaching the dialog's own key handling as well.
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_F2) {
      edit_();
      event->accept();
      return;
    }
    // The arrows, Space, Home, End and the rest keep the table's usual navigation and selection.
    QTableView::keyPressEvent(event);
  }

 private:
  std::function<void()> copy_;
  std::function<void()> edit_;
};

}  // namespace

// The rows as the behaviour gave them, in its order; the view never sorts them itself.
class PointsTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetHeadings(QStringList headings) { headings_ = std::move(headings); }
  // Each CP932 cell is converted once here, so data() only hands out stored QStrings; cells past
  // row.size() stay empty strings.
  void SetRows(std::span<const PointsRowTexts> rows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (const PointsRowTexts& row : rows) {
      std::array<QString, kPointsColumnCount> texts;
      for (std::size_t i = 0; i < row.size(); ++i) texts[i] = Cp932ToQString(row[i]);
      rows_.push_back(std::move(texts));
    }
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kPointsColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // A view can still ask about a row that a reset has just removed, so an index past the rows
    // answers nothing.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const QString& text =
        rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    switch (role) {
      case Qt::DisplayRole:
        return text;
      case Qt::ToolTipRole:  // a long warning is read whole in its tip
        // Only a non-empty cell in the warnings column gets a tip; every other cell returns an
        // empty QVariant, so no tip appears.
        return index.column() == static_cast<int>(PointsColumn::Warnings) && !text.isEmpty()
                   ? QVariant(text)
                   : QVariant();
      case Qt::TextAlignmentRole:
        // Number columns are right-aligned so that their digits line up; all other columns are
        // left-aligned.
        return IsNumberColumn(static_cast<PointsColumn>(index.column()))
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // A column without a heading, for example when fewer headings than columns were set, shows a
    // blank header.
    return section < headings_.size() ? QVariant(headings_[section]) : QVariant();
  }

 private:
  QStringList headings_;
  std::vector<std::array<QString, kPointsColumnCount>> rows_;
};

// Members are initialised in declaration order, so behaviour_ comes last, after the message sink
// and the references it may use.
PointsWindow::PointsWindow(QWidget* owner, Services services)
    : QDialog(owner),
      file_dialogs_(services.file_dialogs),
      opener_(services.opener),
      message_sink_(*this),
      behaviour_(*this, services.files, services.clock) {
  setWindowTitle(ToQString(points_window_text::kTitle));
  // Not modal, so the windows behind it keep taking input while it is open.
  setModal(false);
  setSizeGripEnabled(true);

  model_ = new PointsTableModel(this);
  table_ = new PointsTableView(
      this, [this] { behaviour_.OnCopy(); }, [this] { EditSelected(); });
  table_->setModel(model_);
  table_->setObjectName(QStringLiteral("pointsTable"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells are never edited in place; every change goes through the edit dialog or a command.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Tab leaves the table for the buttons, as in a list; the arrows move between the rows.
  table_->setTabKeyNavigation(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionsClickable(true);
  // The model never sorts itself. A header click only tells the behaviour, which sends the
  // reordered rows back and sets the mark through SetSortMark.
  table_->horizontalHeader()->setSortIndicatorShown(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The section index is taken as a PointsColumn as it stands, so the column order must match the
  // enum.
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { behaviour_.OnSortByColumn(static_cast<PointsColumn>(section)); });
  connect(table_, &QTableView::doubleClicked, this, [this] { EditSelected(); });

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("pointsMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  // The stack holds the table first and the message second; SetMessage switches between them.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(table_);
  pages_->addWidget(message_);

  count_line_ = new QLabel(this);
  count_line_->setObjectName(QStringLiteral("pointsCountLine"));
  count_line_->setTextFormat(Qt::PlainText);

  namespace text = points_window_text;
  edit_ = new QPushButton(ToQString(text::kEditPointCommand), this);
  add_ = new QPushButton(ToQString(text::kAddPointCommand), this);
  delete_ = new QPushButton(ToQString(text::kDeleteCommand), this);
  check_on_map_ = new QPushButton(ToQString(text::kCheckOnMapCommand), this);
  save_ = new QPushButton(ToQString(text::kSaveCommand), this);
  save_as_ = new QPushButton(ToQString(text::kSaveAsCommand), this);
  open_on_map_ = new QPushButton(ToQString(text::kOpenOnMapButton), this);
  export_ = new QPushButton(ToQString(text::kExportButton), this);
  close_ = new QPushButton(ToQString(text::kCloseButton), this);
  // This order also sets the tab order further down, from the table through these buttons.
  const std::array<QPushButton*, 9> in_order = {
      edit_, add_, delete_, check_on_map_, save_, save_as_, open_on_map_, export_, close_};
  // Enter anywhere in the window presses nothing: no button is the default.
  for (QPushButton* button : in_order) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    // The editor opens only when the behaviour reports that a point was added.
    if (behaviour_.OnAddPoint()) EditSelected();
  });
  connect(delete_, &QPushButton::clicked, this, [this] { behaviour_.OnDelete(); });
  connect(check_on_map_, &QPushButton::clicked, this, [this] { behaviour_.OnCheckOnMap(); });
  // The save result is dropped here; only callers such as closing need it.
  connect(save_, &QPushButton::clicked, this, [this] { (void)behaviour_.OnSave(); });
  connect(save_as_, &QPushButton::clicked, this, [this] { (void)behaviour_.OnSaveAs(); });
  connect(open_on_map_, &QPushButton::clicked, this, [this] { behaviour_.OnOpenOnMap(); });
  connect(export_, &QPushButton::clicked, this, [this] { behaviour_.OnExport(); });
  // Close goes through reject and so through done, where the behaviour may keep the window open.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  // The commands without a button of their own, and those that have one by their shortcuts.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Ctrl+Y is added to the platform's redo keys only when they lack it, so the action never gets
  // the same key twice.
  QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
  if (!redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
    redo << QKeySequence(Qt::CTRL | Qt::Key_Y);
  // The table already catches F2. The action also gives F2 elsewhere in the window and puts the
  // command in the context menu.
  AddCommand(ToQString(text::kEditPointCommand), {QKeySequence(Qt::Key_F2)},
             [this] { EditSelected(); });
  AddCommand(ToQString(text::kDeleteCommand), QKeySequence::keyBindings(QKeySequence::Delete),
             [this] { behaviour_.OnDelete(); });
  // Alt+Up and Alt+Down move the selected points; true means up.
  AddCommand(ToQString(text::kMoveUpCommand), {QKeySequence(Qt::ALT | Qt::Key_Up)},
             [this] { behaviour_.OnMove(true); });
  AddCommand(ToQString(text::kMoveDownCommand), {QKeySequence(Qt::ALT | Qt::Key_Down)},
             [this] { behaviour_.OnMove(false); });
  AddCommand(ToQString(text::kUndoCommand), QKeySequence::keyBindings(QKeySequence::Undo),
             [this] { behaviour_.OnUndo(); });
  AddCommand(ToQString(text::kRedoCommand), redo, [this] { behaviour_.OnRedo(); });
  AddCommand(ToQString(text::kPasteCommand), QKeySequence::keyBindings(QKeySequence::Paste),
             [this] { behaviour_.OnPaste(QApplication::clipboard()->text().toStdString()); });
  AddCommand(ToQString(text::kSaveCommand), QKeySequence::keyBindings(QKeySequence::Save),
             [this] { (void)behaviour_.OnSave(); });
  AddCommand(ToQString(text::kSaveAsCommand), QKeySequence::keyBindings(QKeySequence::SaveAs),
             [this] { (void)behaviour_.OnSaveAs(); });

  auto* edit_buttons = new QHBoxLayout;
  for (QPushButton* button : {edit_, add_, delete_, check_on_map_}) {
    edit_buttons->addWidget(button);
  }
  edit_buttons->addStretch();
  edit_buttons->addWidget(save_);
  edit_buttons->addWidget(save_as_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_on_map_);
  buttons->addWidget(export_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(count_line_);
  layout->addLayout(edit_buttons);
  layout->addLayout(buttons);

  // Tab leaves the table for the edit button first, then follows in_order to Close.
  QWidget* previous = table_;
  for (QPushButton* button : in_order) {
    setTabOrder(previous, button);
    previous = button;
  }

  // Wide enough for the columns of a point, in the font's own measure so that it follows DPI,
  // but never wider than the screen.
  const int character = fontMetrics().averageCharWidth();
  const QRect screen = this->screen()->availableGeometry();
  // For example, an average character 7 px wide and a 16 px line on a 1920×1080 screen give
  // min(1400, 1728) × min(384, 540) = 1400 × 384.
  resize(std::min(character * 200, screen.width() * 9 / 10),
         std::min(fontMetrics().height() * 24, screen.height() / 2));

  // Start runs only after every widget and action exists, so any face call it makes finds them
  // ready.
  behaviour_.Start();
  table_->setFocus();
}

PointsWindow::~PointsWindow() = default;

void PointsWindow::AddCommand(const QString& text, const QList<QKeySequence>& keys,
                              std::function<void()> command) {
  // The action is a child of the window, which deletes it.
  auto* action = new QAction(text, this);
  action->setShortcuts(keys);
  // WindowShortcut makes the keys work while any widget of this window has focus, but not in other
  // windows.
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, std::move(command));
  // On the window, so that its keys work wherever the focus is; in the table's context menu.
  addAction(action);
  table_->addAction(action);
}

// BeginEdit returns nothing when no point can be edited, and the user gets a beep instead of a
// dialog. Otherwise the dialog's preview and confirm go straight back to the behaviour while exec
// blocks.
void PointsWindow::EditSelected() {
  const std::optional<PointEditStart> start = behaviour_.BeginEdit();
  if (!start) {
    QApplication::beep();
    return;
  }
  PointEditDialog dialog(
      this, *start,
      {[this](const PointEdit& edit) { return behaviour_.PreviewEdit(edit); },
       [this](const PointEdit& edit) { return behaviour_.OnEditConfirmed(edit); }});
  dialog.exec();
  // After the modal dialog closes, this window is activated again and the table takes the keys.
  activateWindow();
  table_->setFocus();
}

// The Close button, Escape and the title bar's close all end here through reject. A false MayClose
// leaves the window open and unchanged.
void PointsWindow::done(int result) {
  if (!MayClose()) return;
  // QDialog::done only hides the window; the window is not deleted, so it and its temporary folder
  // stay.
  QDialog::done(result);
}

bool PointsWindow::ShowsTable() const {
  return pages_->currentWidget() == table_;
}

void PointsWindow::Show(std::string_view text, std::optional<std::string_view> caption,
                        MessageIcon icon) {
  message_sink_.Show(text, caption, icon);
}

void PointsWindow::SetColumns(std::span<const std::string_view> cp932_headings) {
  QStringList headings;
  for (const std::string_view heading : cp932_headings) headings << Cp932ToQString(heading);
  model_->SetHeadings(std::move(headings));
}

// The rows replace the old ones wholesale through a model reset, which also clears the selection.
void PointsWindow::SetRows(std::span<const PointsRowTexts> rows) {
  model_->SetRows(rows);
  // The keys start from the first row: Space selects it, the arrows move from it.
  if (!rows.empty()) {
    // NoUpdate makes the first row current without selecting it, so that Space or an arrow has a
    // place to start.
    table_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
  }
  // Columns are resized after each new set of rows; the last one still stretches to fill the
  // width.
  table_->resizeColumnsToContents();
}

void PointsWindow::SetSortMark(std::optional<PointsColumn> column, bool ascending) {
  QHeaderView& header = *table_->horizontalHeader();
  // With no column the mark is hidden. Otherwise it shows on that column, pointing up or down by
  // `ascending`.
  header.setSortIndicatorShown(column.has_value());
  if (column) {
    header.setSortIndicator(static_cast<int>(*column),
                            ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
}

void PointsWindow::SetCountLine(std::string_view cp932) {
  count_line_->setText(Cp932ToQString(cp932));
}

void PointsWindow::SetMessage(std::string_view cp932) {
  message_->setText(Cp932ToQString(cp932));
  // An empty text brings the table back; any text replaces the table with the message.
  pages_->setCurrentWidget(cp932.empty() ? static_cast<QWidget*>(table_) : message_);
}

void PointsWindow::EnableMapCommands(bool enabled) {
  check_on_map_->setEnabled(enabled);
  open_on_map_->setEnabled(enabled);
  // Only the three map commands depend on `enabled`; the edit and save buttons are left as they
  // are.
  export_->setEnabled(enabled);
}

std::vector<int> PointsWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  // selectedRows reports fully selected rows in the order they were selected, so they are sorted
  // ascending before the behaviour sees them.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void PointsWindow::CopyText(std::string_view cp932) {
  QApplication::clipboard()->setText(Cp932ToQString(cp932));
}

// The folder is made on first use and kept in temporary_ for the window's life. QTemporaryDir
// removes it when destroyed, and the XXXXXX part becomes a unique suffix.
std::optional<std::string> PointsWindow::TemporaryFolder() {
  if (!temporary_) {
    temporary_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-map-XXXXXX"));
  }
  // A folder that could not be made is dropped, so the next call tries again instead of keeping
  // the failure.
  if (!temporary_->isValid()) {
    temporary_.reset();
    return std::nullopt;
  }
  // The path goes out with native separators as a native name, or as nullopt when it has no exact
  // native form.
  return QStringToNativeName(QDir::toNativeSeparators(temporary_->path()));
}

OpenOutcome PointsWindow::OpenWithDesktop(std::string_view native_path) {
  return opener_.Open(NativeNameToQString(native_path));
}

bool PointsWindow::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  // Yes is the default button, so Enter answers yes.
  return QMessageBox::question(this, Cp932ToQString(cp932_caption), Cp932ToQString(cp932_text),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<SaveChoice> PointsWindow::AskSaveName(const FileNameRequest& request) {
  const std::optional<ChosenSaveName> chosen = file_dialogs_.ChooseWithFilter(*this, request);
  // Cancelling the file dialog gives nullopt, with no name.
  if (!chosen) return std::nullopt;
  // The chosen path goes back in two forms, its native name (which may be absent) and its UTF-8
  // text, together with the chosen filter.
  return SaveChoice{{QStringToNativeName(chosen->path), chosen->path.toStdString()},
                    chosen->filter};
}

void PointsWindow::SelectRows(std::span<const int> rows) {
  QItemSelection selection;
  for (const int row : rows) {
    // Each row is selected across all its columns, so that selectedRows later counts it as a whole
    // row.
    selection.select(model_->index(row, 0), model_->index(row, kPointsColumnCount - 1));
  }
  QItemSelectionModel& model = *table_->selectionModel();
  // ClearAndSelect replaces the old selection, and an empty span simply clears it.
  model.select(selection, QItemSelectionModel::ClearAndSelect);
  if (!rows.empty()) {
    const QModelIndex current = model_->index(rows.front(), 0);
    // The first given row becomes current without changing the selection and is scrolled into
    // view.
    model.setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    table_->scrollTo(current);
  }
}

SaveAnswer PointsWindow::AskSaveChanges(std::string_view cp932_text,
                                        std::string_view cp932_caption) {
  QMessageBox box(QMessageBox::Question, Cp932ToQString(cp932_caption), Cp932ToQString(cp932_text),
                  QMessageBox::NoButton, this);
  QPushButton* save =
      box.addButton(ToQString(points_window_text::kSaveButton), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(ToQString(points_window_text::kDiscardButton), QMessageBox::DestructiveRole);
  box.addButton(ToQString(points_window_text::kCancelButton), QMessageBox::RejectRole);
  // Save is the default, so Enter saves.
  box.setDefaultButton(save);
  box.exec();
  if (box.clickedButton() == save) return SaveAnswer::Save;
  if (box.clickedButton() == discard) return SaveAnswer::Discard;
  // Any other end, including Escape or the Cancel button in its RejectRole, counts as Cancel.
  return SaveAnswer::Cancel;
}

// A small modal dialog with a label, a field and OK and Cancel. It returns the field's text as
// UTF-8, or nullopt when not accepted.
std::optional<std::string> PointsWindow::AskLine(std::string_view cp932_label,
                                                 std::string_view cp932_caption,
                                                 std::string_view initial_utf8) {
  QDialog dialog(this);
  dialog.setWindowTitle(Cp932ToQString(cp932_caption));
  auto* label = new QLabel(Cp932ToQString(cp932_label), &dialog);
  auto* field = new QLineEdit(
      QString::fromUtf8(initial_utf8.data(), static_cast<qsizetype>(initial_utf8.size())), &dialog);
  field->setObjectName(QStringLiteral("lineField"));
  // The buddy lets a mnemonic in the label move the focus to the field.
  label->setBuddy(field);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(ToQString(points_window_text::kOkButton), QDialogButtonBox::AcceptRole);
  buttons->addButton(ToQString(points_window_text::kCancelButton), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(buttons);
  field->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return field->text().toStdString();
}

OpenOutcome PointsWindow::OpenAddress(std::string_view url) {
  // The address bytes are read one character per byte, which leaves an ASCII address unchanged.
  return opener_.OpenAddress(QString::fromLatin1(url.data(), static_cast<qsizetype>(url.size())));
}

}  // namespace quorvane
