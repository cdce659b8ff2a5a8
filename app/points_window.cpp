#include "app/points_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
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
#include "app/points_window_opener.h"
#include "app/qt_text.h"
#include "dialog/points_window_texts.h"

namespace quorvane {

namespace {

// A table that hands Ctrl+C to the behaviour instead of copying one cell, and leaves Enter to
// nobody: a row is no command.
class PointsTableView : public QTableView {
 public:
  PointsTableView(QWidget* parent, std::function<void()> copy)
      : QTableView(parent), copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event == QKeySequence::Copy) {
      copy_();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->accept();
      return;
    }
    QTableView::keyPressEvent(event);
  }

 private:
  std::function<void()> copy_;
};

}  // namespace

// The rows as the behaviour gave them, in its order; the view never sorts them itself.
class PointsTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetHeadings(QStringList headings) { headings_ = std::move(headings); }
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
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const QString& text =
        rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    switch (role) {
      case Qt::DisplayRole:
        return text;
      case Qt::ToolTipRole:  // a long warning is read whole in its tip
        return index.column() == static_cast<int>(PointsColumn::Warnings) && !text.isEmpty()
                   ? QVariant(text)
                   : QVariant();
      case Qt::TextAlignmentRole:
        return IsNumberColumn(static_cast<PointsColumn>(index.column()))
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      default:
        return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section < headings_.size() ? QVariant(headings_[section]) : QVariant();
  }

 private:
  QStringList headings_;
  std::vector<std::array<QString, kPointsColumnCount>> rows_;
};

PointsWindow::PointsWindow(QWidget* owner, Services services)
    : QDialog(owner),
      file_dialogs_(services.file_dialogs),
      opener_(services.opener),
      message_sink_(*this),
      behaviour_(*this, services.files) {
  setWindowTitle(ToQString(points_window_text::kTitle));
  setModal(false);
  setSizeGripEnabled(true);

  model_ = new PointsTableModel(this);
  table_ = new PointsTableView(this, [this] { behaviour_.OnCopy(); });
  table_->setModel(model_);
  table_->setObjectName(QStringLiteral("pointsTable"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Tab leaves the table for the buttons, as in a list; the arrows move between the rows.
  table_->setTabKeyNavigation(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicatorShown(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { behaviour_.OnSortByColumn(static_cast<PointsColumn>(section)); });

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("pointsMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  pages_ = new QStackedWidget(this);
  pages_->addWidget(table_);
  pages_->addWidget(message_);

  count_line_ = new QLabel(this);
  count_line_->setObjectName(QStringLiteral("pointsCountLine"));
  count_line_->setTextFormat(Qt::PlainText);

  open_on_map_ = new QPushButton(ToQString(points_window_text::kOpenOnMapButton), this);
  export_ = new QPushButton(ToQString(points_window_text::kExportButton), this);
  close_ = new QPushButton(ToQString(points_window_text::kCloseButton), this);
  // Enter anywhere in the window presses nothing: no button is the default.
  for (QPushButton* button : {open_on_map_, export_, close_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(open_on_map_, &QPushButton::clicked, this, [this] { behaviour_.OnOpenOnMap(); });
  connect(export_, &QPushButton::clicked, this, [this] { behaviour_.OnExport(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open_on_map_);
  buttons->addWidget(export_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(count_line_);
  layout->addLayout(buttons);

  setTabOrder(table_, open_on_map_);
  setTabOrder(open_on_map_, export_);
  setTabOrder(export_, close_);

  // Wide enough for the columns of a point, in the font's own measure so that it follows DPI,
  // but never wider than the screen.
  const int character = fontMetrics().averageCharWidth();
  const QRect screen = this->screen()->availableGeometry();
  resize(std::min(character * 200, screen.width() * 9 / 10),
         std::min(fontMetrics().height() * 24, screen.height() / 2));

  behaviour_.Start();
  table_->setFocus();
}

PointsWindow::~PointsWindow() = default;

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

void PointsWindow::SetRows(std::span<const PointsRowTexts> rows) {
  model_->SetRows(rows);
  table_->resizeColumnsToContents();
}

void PointsWindow::SetSortMark(std::optional<PointsColumn> column, bool ascending) {
  QHeaderView& header = *table_->horizontalHeader();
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
  pages_->setCurrentWidget(cp932.empty() ? static_cast<QWidget*>(table_) : message_);
}

void PointsWindow::EnableMapCommands(bool enabled) {
  open_on_map_->setEnabled(enabled);
  export_->setEnabled(enabled);
}

std::vector<int> PointsWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void PointsWindow::CopyText(std::string_view cp932) {
  QApplication::clipboard()->setText(Cp932ToQString(cp932));
}

std::optional<std::string> PointsWindow::TemporaryFolder() {
  if (!temporary_) {
    temporary_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-map-XXXXXX"));
  }
  if (!temporary_->isValid()) {
    temporary_.reset();
    return std::nullopt;
  }
  return QStringToNativeName(QDir::toNativeSeparators(temporary_->path()));
}

OpenOutcome PointsWindow::OpenWithDesktop(std::string_view native_path) {
  return opener_.Open(NativeNameToQString(native_path));
}

bool PointsWindow::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  return QMessageBox::question(this, Cp932ToQString(cp932_caption), Cp932ToQString(cp932_text),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<SaveChoice> PointsWindow::AskSaveName(const FileNameRequest& request) {
  const std::optional<ChosenSaveName> chosen = file_dialogs_.ChooseWithFilter(*this, request);
  if (!chosen) return std::nullopt;
  return SaveChoice{{QStringToNativeName(chosen->path), chosen->path.toStdString()},
                    chosen->filter};
}

}  // namespace quorvane
