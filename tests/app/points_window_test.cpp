// The points window on Qt, opened for real on the offscreen platform: from the converter
// dialog's menu and Ctrl+L, following the input field, sorting on a header click, Ctrl+C, the
// keyboard, and 地図で開く handing a KML to the desktop's opener.
#include "app/points_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "app/converter_dialog.h"
#include "app/points_window_opener.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/cp932_literal.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {

namespace id = resource_id;

// Keeps what it was asked to open instead of starting a map program.
class RecordingOpener : public DesktopOpener {
 public:
  OpenOutcome Open(const QString& path) override {
    opened << path;
    return OpenOutcome::Opened;
  }
  QStringList opened;
};

class PointsWindowTest : public QObject {
  Q_OBJECT

 private:
  // A memory-point file of `names`, each a minute of longitude east of the one before.
  QString WriteMem(const char* file, const std::vector<std::string>& names) {
    MemImageBuilder image;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // A coordinate word holds the whole arc-seconds above its low ten bits.
      const std::uint32_t units = (139u * 3600u + static_cast<std::uint32_t>(i) * 60u) << 10;
      image.Present(i)
          .Name(i, names[static_cast<std::size_t>(i)])
          .Longitude(
              i, {static_cast<std::uint8_t>(units >> 24), static_cast<std::uint8_t>(units >> 16),
                  static_cast<std::uint8_t>(units >> 8), static_cast<std::uint8_t>(units)})
          .Latitude(i, {0x07, 0xD5, 0xC4, 32});
    }
    return QString::fromStdString(image.WriteTo(*folder_ / file).string());
  }
  std::unique_ptr<ConverterDialog> OpenDialog(const QString& input) {
    std::vector<std::string> arguments;
    if (!input.isEmpty()) arguments.push_back(input.toStdString());
    auto dialog = std::make_unique<ConverterDialog>(
        std::move(arguments), ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog.get());
    return dialog;
  }
  std::unique_ptr<PointsWindow> OpenWindow(const QString& input) {
    auto window = std::make_unique<PointsWindow>(
        nullptr, PointsWindow::Services{file_dialogs_, SystemFileSystem(), opener_});
    window->Refresh({NativeName(input.toStdString()), 1, 0});
    window->show();
    QApplication::setActiveWindow(window.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
  }
  static QString Cell(const PointsWindow& window, int row, PointsColumn column) {
    const QAbstractItemModel& model = *window.Table().model();
    return model.data(model.index(row, static_cast<int>(column))).toString();
  }
  static QStringList ColumnTexts(const PointsWindow& window, PointsColumn column) {
    QStringList texts;
    for (int row = 0; row < window.Table().model()->rowCount(); ++row) {
      texts << Cell(window, row, column);
    }
    return texts;
  }
  static GivenName NativeName(std::string name) { return quorvane::NativeName(std::move(name)); }

  ScriptedFileDialogs file_dialogs_;
  RecordingOpener opener_;
  FixedClock clock_ = JanuaryFifthClock();
  std::unique_ptr<TempFolder> folder_;

 private slots:
  void init() {
    folder_ = std::make_unique<TempFolder>();
    opener_.opened.clear();
  }
  void cleanup() { folder_.reset(); }

  void ctrlLOpensTheWindowBesideTheDialogWithTheInputsPoints() {
    ModalAnswerer answerer;
    const QString input = WriteMem("tower.mem", {Sjis("東京タワー")});
    auto dialog = OpenDialog(input);
    QVERIFY(dialog->Points() == nullptr);
    QTest::keyClick(dialog.get(), Qt::Key_L, Qt::ControlModifier);
    PointsWindow* window = dialog->Points();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("地点一覧"));
    QVERIFY(window->ShowsTable());
    QCOMPARE(window->Table().model()->rowCount(), 1);
    QCOMPARE(Cell(*window, 0, PointsColumn::Name), QStringLiteral("東京タワー"));
    QCOMPARE(window->CountLine().text(), QStringLiteral("1 地点"));
    QCOMPARE(window->Table().model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("No."));
    QVERIFY(window->OpenOnMapButton().isEnabled());
    QVERIFY(answerer.seen.empty());
  }

  void theWindowFollowsTheInputFieldAndShowsAnUnreadableInputInside() {
    ModalAnswerer answerer;
    const QString first = WriteMem("one.mem", {"a"});
    const QString second = WriteMem("three.mem", {"a", "b", "c"});
    auto dialog = OpenDialog(first);
    dialog->ShowPointsWindow();
    PointsWindow& window = *dialog->Points();
    QCOMPARE(window.Table().model()->rowCount(), 1);

    auto* input = dialog->findChild<QLineEdit*>(ControlName(id::kInputField));
    input->setText(second);
    QTRY_COMPARE(window.Table().model()->rowCount(), 3);
    QCOMPARE(window.CountLine().text(), QStringLiteral("3 地点"));

    input->setText(second + QStringLiteral(".gone.mem"));
    QTRY_VERIFY(!window.ShowsTable());
    QCOMPARE(window.Message().text(), QStringLiteral("ファイルが見つかりませんでした。"));
    QVERIFY(!window.OpenOnMapButton().isEnabled());
    QVERIFY(!window.ExportButton().isEnabled());
    // Inside the window, never as a box of its own.
    QVERIFY(answerer.seen.empty());
  }

  void aHeaderClickSortsAndCtrlCCopiesTheSelectedRows() {
    auto window = OpenWindow(WriteMem("names.mem", {"b", "c", "a"}));
    QHeaderView& header = *window->Table().horizontalHeader();
    const int name = static_cast<int>(PointsColumn::Name);
    // The columns fit their texts again after each sort, so the place is taken each time.
    const auto on_name = [&header, name] {
      return QPoint(header.sectionViewportPosition(name) + 4, header.height() / 2);
    };
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, on_name());
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"a", "b", "c"}));
    QVERIFY(header.isSortIndicatorShown());
    QCOMPARE(header.sortIndicatorSection(), name);
    QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
    // A second click, not a double click.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, on_name(),
                      QApplication::doubleClickInterval() + 100);
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"c", "b", "a"}));
    QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);

    window->Table().setFocus();
    window->Table().selectRow(0);
    QTest::keyClick(&window->Table(), Qt::Key_Down, Qt::ShiftModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(&window->Table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines =
        QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("2\tc\t")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("1\tb\t")), qPrintable(lines[1]));
    QCOMPARE(lines[0].count(u'\t'), kPointsColumnCount - 1);
  }

  void tabWalksTheControlsEnterDoesNothingAndEscapeCloses() {
    auto window = OpenWindow(WriteMem("one.mem", {"a"}));
    window->Table().setFocus();
    window->Table().selectRow(0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window->Table()));
    const std::vector<QWidget*> chain = {&window->OpenOnMapButton(), &window->ExportButton(),
                                         &window->CloseButton(), &window->Table()};
    for (QWidget* next : chain) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(&window->Table(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    QVERIFY(opener_.opened.isEmpty());
    QTest::keyClick(&window->Table(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  void openOnMapHandsTheOpenerAKmlThatGoesWithTheWindow() {
    ModalAnswerer answerer;
    auto window = OpenWindow(WriteMem("trip.mem", {"a", "b"}));
    QTest::mouseClick(&window->OpenOnMapButton(), Qt::LeftButton);
    QCOMPARE(opener_.opened.size(), 1);
    const QFileInfo kml(opener_.opened[0]);
    QCOMPARE(kml.fileName(), QStringLiteral("trip.kml"));
    QVERIFY(kml.exists());
    QVERIFY(kml.absolutePath() != QString::fromStdString(folder_->Path().string()));
    QVERIFY(answerer.seen.empty());
    const QString temporary = kml.absolutePath();
    window.reset();
    QVERIFY(!QFileInfo::exists(temporary));
  }
};

}  // namespace quorvane::test_support

QTEST_MAIN(quorvane::test_support::PointsWindowTest)
#include "points_window_test.moc"
