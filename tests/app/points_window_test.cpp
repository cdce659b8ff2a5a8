// The points window on Qt, opened for real on the offscreen platform: from the converter
// dialog's menu and Ctrl+L, following the input field, sorting on a header click, Ctrl+C, the
// keyboard, and 地図で開く handing a KML to the desktop's opener.
#include "app/points_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/converter_dialog.h"
#include "app/point_edit_dialog.h"
#include "app/points_window_opener.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "import/import_run.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"
#include "resources/resource_ids.h"
#include "support/cp932_literal.h"
#include "support/fixed_clock.h"
#include "support/recording_message_sink.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {

namespace id = resource_id;

// Keeps what it was asked to open instead of starting a map program.
class RecordingOpener : public DesktopOpener {
 public:
  // Records the path and reports it as opened, so the window goes on as if a program had shown it.
  OpenOutcome Open(const QString& path) override {
    opened << path;
    return OpenOutcome::Opened;
  }
  // Addresses are recorded the same way, without starting a browser.
  OpenOutcome OpenAddress(const QString& url) override {
    addresses << url;
    return OpenOutcome::Opened;
  }
  QStringList opened;
  QStringList addresses;
};

// Drives the points window with real key and mouse events on widgets shown on the offscreen
// platform, with a recording opener in place of a desktop program. init gives each test a fresh
// temporary folder for its files and clears the opened paths; cleanup removes the folder after the
// test. Windows come either from a converter dialog given the file on its command line or directly
// through Refresh.
class PointsWindowTest : public QObject {
  Q_OBJECT

 private:
  // A memory-point file of `names`, each a minute of longitude east of the one before.
  QString WriteMem(const char* file, const std::vector<std::string>& names) {
    MemImageBuilder image;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // A coordinate word holds the whole arc-seconds above its low ten bits.
      const std::uint32_t units = (139u * 3600u + static_cast<std::uint32_t>(i) * 60u) << 10;
      // The coordinate word goes in most significant byte first; every point gets the same
      // latitude bytes, so only the longitude differs.
      image.Present(i)
          .Name(i, names[static_cast<std::size_t>(i)])
          .Longitude(
              i, {static_cast<std::uint8_t>(units >> 24), static_cast<std::uint8_t>(units >> 16),
                  static_cast<std::uint8_t>(units >> 8), static_cast<std::uint8_t>(units)})
          .Latitude(i, {0x07, 0xD5, 0xC4, 32});
    }
    // WriteTo returns the path it wrote, handed on as text to the dialog or the window.
    return QString::fromStdString(image.WriteTo(*folder_ / file).string());
  }
  std::unique_ptr<ConverterDialog> OpenDialog(const QString& input) {
    std::vector<std::string> arguments;
    // An empty input opens the dialog with no arguments at all.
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
        nullptr, PointsWindow::Services{file_dialogs_, SystemFileSystem(), opener_, clock_});
    window->Refresh({NativeName(input.toStdString()), 1, 0});
    window->show();
    QApplication::setActiveWindow(window.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
  }
  static QList<int> Selected(const PointsWindow& window) {
    QList<int> rows;
    // selectedRows lists only rows selected in every column, one index each.
    for (const QModelIndex& index : window.Table().selectionModel()->selectedRows()) {
      rows << index.row();
    }
    // Sorted so the comparisons do not depend on the order the selection model reports.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  static QString Cell(const PointsWindow& window, int row, PointsColumn column) {
    const QAbstractItemModel& model = *window.Table().model();
    // Reads the model's display text, so the values are as the table shows them, in its current
    // sort order.
    return model.data(model.index(row, static_cast<int>(column))).toString();
  }
  static QStringList ColumnTexts(const PointsWindow& window, PointsColumn column) {
    QStringList texts;
    // One text per row, top to bottom in the order now shown.
    for (int row = 0; row < window.Table().model()->rowCount(); ++row) {
      texts << Cell(window, row, column);
    }
    return texts;
  }
  static GivenName NativeName(std::string name) { return quorvane::NativeName(std::move(name)); }

  ScriptedFileDialogs file_dialogs_;
  RecordingOpener opener_;
  FixedClock clock_ = JanuaryFifthClock();
  // Held by pointer so that each test gets a new folder in init and cleanup removes it.
  std::unique_ptr<TempFolder> folder_;

 private slots:
  void init() {
    folder_ = std::make_unique<TempFolder>();
    // Only the opened paths are cleared here.
    opener_.opened.clear();
  }
  void cleanup() { folder_.reset(); }

  void ctrlLOpensTheWindowBesideTheDialogWithTheInputsPoints() {
    ModalAnswerer answerer;
    // The name is written through Sjis, and the window has to show it back as the original text.
    const QString input = WriteMem("tower.mem", {Sjis("東京タワー")});
    auto dialog = OpenDialog(input);
    // No points window exists until one is asked for.
    QVERIFY(dialog->Points() == nullptr);
    // Ctrl+L on the dialog creates and shows the points window for the input file.
    QTest::keyClick(dialog.get(), Qt::Key_L, Qt::ControlModifier);
    PointsWindow* window = dialog->Points();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // The window is modeless, so the dialog stays usable beside it.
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
    // Two files with one and three points, so the row count shows which one the window reads.
    const QString first = WriteMem("one.mem", {"a"});
    const QString second = WriteMem("three.mem", {"a", "b", "c"});
    auto dialog = OpenDialog(first);
    // Shown directly here rather than through Ctrl+L.
    dialog->ShowPointsWindow();
    PointsWindow& window = *dialog->Points();
    QCOMPARE(window.Table().model()->rowCount(), 1);

    auto* input = dialog->findChild<QLineEdit*>(ControlName(id::kInputField));
    input->setText(second);
    // QTRY, because the window may follow the field only after the text change has gone through
    // the event loop.
    QTRY_COMPARE(window.Table().model()->rowCount(), 3);
    QCOMPARE(window.CountLine().text(), QStringLiteral("3 地点"));

    // A name that does not exist: the window swaps its table for a message and disables the
    // buttons that need points.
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
      // Four pixels inside the Name section's left edge, at half the header's height.
      return QPoint(header.sectionViewportPosition(name) + 4, header.height() / 2);
    };
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, on_name());
    // The first click sorts the names ascending.
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"a", "b", "c"}));
    QVERIFY(header.isSortIndicatorShown());
    QCOMPARE(header.sortIndicatorSection(), name);
    QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
    // A second click, not a double click.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, on_name(),
                      QApplication::doubleClickInterval() + 100);
    // The second click on the same column reverses the order.
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"c", "b", "a"}));
    QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);

    window->Table().setFocus();
    // After the descending sort row 0 holds c, and Shift+Down extends the selection to b.
    window->Table().selectRow(0);
    QTest::keyClick(&window->Table(), Qt::Key_Down, Qt::ShiftModifier);
    // Cleared first, so the check cannot pass on text left from before.
    QApplication::clipboard()->clear();
    QTest::keyClick(&window->Table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines =
        QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // c was the second point in the file and copies as 2, so the No. column keeps the file's order
    // through sorting.
    QVERIFY2(lines[0].startsWith(QStringLiteral("2\tc\t")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("1\tb\t")), qPrintable(lines[1]));
    // Every column is copied, tab-separated, so a line has one tab fewer than there are columns.
    QCOMPARE(lines[0].count(u'\t'), kPointsColumnCount - 1);
  }

  void tabWalksTheControlsEnterEditsAndEscapeCloses() {
    auto window = OpenWindow(WriteMem("one.mem", {"a"}));
    window->Table().setFocus();
    window->Table().selectRow(0);
    // QTRY waits until the table really holds the focus before Tab is sent.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window->Table()));
    // The expected Tab order, ending on the table again to show that the chain wraps round.
    const std::vector<QWidget*> chain = {&window->EditButton(),      &window->AddButton(),
                                         &window->DeleteButton(),    &window->CheckOnMapButton(),
                                         &window->SaveButton(),      &window->SaveAsButton(),
                                         &window->OpenOnMapButton(), &window->ExportButton(),
                                         &window->CloseButton(),     &window->Table()};
    for (QWidget* next : chain) {
      // Each Tab goes to whatever has the focus now, so the step depends on the one before.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    {
      // Enter on a row opens the editor with the name's field focused; Escape leaves it.
      ModalAnswerer answerer;
      bool name_focused = false;
      answerer.on_dialog = [&name_focused](QDialog& dialog) {
        auto* editor = qobject_cast<PointEditDialog*>(&dialog);
        // Recorded inside the callback, while the editor is still open.
        name_focused = editor != nullptr && dialog.focusWidget() == &editor->NameField();
        // Escape on the editor's focused field closes it without a change.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
      };
      QTest::keyClick(&window->Table(), Qt::Key_Return);
      QCOMPARE(answerer.seen.size(), std::size_t{1});
      QCOMPARE(answerer.seen[0].title, QStringLiteral("地点の編集"));
      QVERIFY(name_focused);
    }
    // The focus returns to the table once the editor has closed.
    QTRY_COMPARE(window->focusWidget(), static_cast<QWidget*>(&window->Table()));
    QVERIFY(window->isVisible());
    QVERIFY(opener_.opened.isEmpty());
    // Nothing was changed, so Escape closes the window without asking.
    QTest::keyClick(&window->Table(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  void keysAloneEditSetIconsDeleteUndoAndSave() {
    const QString input = WriteMem("keys.mem", {"a", "b", "c"});
    auto window = OpenWindow(input);
    QTableView& table = window->Table();
    // The window opened by OpenWindow must give the table the focus by itself, before any key is
    // sent.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&table));
    ModalAnswerer answerer;
    // The editor: one point gets the name "x", several the icon 7; Enter confirms.
    answerer.on_dialog = [](QDialog& dialog) {
      auto* editor = qobject_cast<PointEditDialog*>(&dialog);
      if (editor == nullptr) return;
      // Ctrl+A selects the focused field's text so the typing replaces it.
      QWidget* field = dialog.focusWidget();
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      // With one point the name field is enabled and gets "x"; with several it is disabled and the
      // focused field gets 7.
      TypeText(*field, editor->NameField().isEnabled() ? QStringLiteral("x") : QStringLiteral("7"));
      QTest::keyClick(field, Qt::Key_Return);
    };
    QTest::keyClick(&table, Qt::Key_Space);  // selects the current row, the first
    QCOMPARE(Selected(*window), QList<int>{0});
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"x", "b", "c"}));
    // The count line now marks that there are changes to save.
    QCOMPARE(window->CountLine().text(), QStringLiteral("3 地点　変更あり"));

    QTest::keyClick(&table, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(Selected(*window), (QList<int>{0, 1}));
    // F2 opens the editor like Enter, here on both selected rows at once.
    QTest::keyClick(&table, Qt::Key_F2);
    QCOMPARE(ColumnTexts(*window, PointsColumn::Icon), (QStringList{"7", "7", "1"}));
    // The window is active again once the editor is gone, for its shortcuts.
    QTRY_VERIFY(window->isActiveWindow());

    QTest::keyClick(&table, Qt::Key_Down);
    // Plain Down moves without Shift, so after two of them row 2 alone is selected.
    QTest::keyClick(&table, Qt::Key_Down);
    QCOMPARE(Selected(*window), QList<int>{2});
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"x", "b"}));
    // Ctrl+Z brings the deleted point back in its former place.
    QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ColumnTexts(*window, PointsColumn::Name), (QStringList{"x", "b", "c"}));
    // Ctrl+S writes keys.pmf beside the memory-point file and clears the changes mark.
    QTest::keyClick(&table, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(window->CountLine().text(), QStringLiteral("3 地点"));
    // The two editors are the only modal windows; saving asked nothing.
    QCOMPARE(answerer.seen.size(), std::size_t{2});  // the two editors, nothing else

    // The point file beside the memory-point file, as the import writes the same points.
    PreparedPoints expected;
    // Built from the table's own cells, so the comparison checks the saved file's form, not the
    // edited values again.
    for (int row = 0; row < 3; ++row) {
      expected.push_back({Cell(*window, row, PointsColumn::Name).toStdString(), "", "",
                          Cell(*window, row, PointsColumn::TokyoLongitude).toStdString(),
                          Cell(*window, row, PointsColumn::TokyoLatitude).toStdString(),
                          Cell(*window, row, PointsColumn::Icon).toInt(), 0});
    }
    MemFile mem_file(SystemFileSystem());
    // The same fixed clock as the window, so both writers see the same time.
    PointTable point_table(SystemFileSystem(), clock_);
    RecordingMessageSink sink;
    ImportRun run(SystemFileSystem(), mem_file, point_table, sink);
    const std::filesystem::path reference = folder_->Path() / "reference.pmf";
    // The import writes the reference file; the window's save must match it byte for byte.
    QVERIFY(run.Write(expected, reference.string()).complete);
    QCOMPARE(ReadAllBytes(folder_->Path() / "keys.pmf"), ReadAllBytes(reference));
    // Closing asks nothing: everything is saved.
    QTest::keyClick(&table, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(answerer.seen.size(), std::size_t{2});
  }

  void closingWithUnsavedChangesAsksAndCancelKeepsTheWindow() {
    auto window = OpenWindow(WriteMem("ask.mem", {"a", "b"}));
    QTableView& table = window->Table();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&table));
    QTest::keyClick(&table, Qt::Key_Space);  // selects the current row, the first
    // Deleting the selected first row leaves one point and a change to save.
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(window->CountLine().text(), QStringLiteral("1 地点　変更あり"));
    {
      ModalAnswerer answerer;  // a box without OK: its escape button, キャンセル
      QTest::keyClick(&table, Qt::Key_Escape);
      QCOMPARE(answerer.seen.size(), std::size_t{1});
      // Escape with changes raises this box instead of closing.
      QCOMPARE(answerer.seen[0].text, QStringLiteral("地点の変更を保存しますか?"));
      QVERIFY(window->isVisible());
      // The answerer's reject kept the window open and wrote no point file.
      QVERIFY(!QFileInfo::exists(QString::fromStdString((folder_->Path() / "ask.pmf").string())));
    }
    {
      // Enter presses the default button, which saves.
      QTimer enter;
      // This timer presses Return on any shown message box, because the answerer would reject a
      // box without OK.
      enter.setInterval(5);
      connect(&enter, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) QTest::keyClick(box, Qt::Key_Return);
      });
      enter.start();
      QTest::keyClick(&table, Qt::Key_Escape);
      // QTRY, since the window closes only after the box has been answered.
      QTRY_VERIFY(!window->isVisible());
      // Saving through the box wrote the point file.
      QVERIFY(QFileInfo::exists(QString::fromStdString((folder_->Path() / "ask.pmf").string())));
    }
  }

  void ctrlVPastesPositionsAndAltKeysAddAndCheckOnTheMap() {
    auto window = OpenWindow(WriteMem("paste.mem", {"a"}));
    QTableView& table = window->Table();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&table));
    // Space selects the first row; the pasted points go in after it and become the selection.
    QTest::keyClick(&table, Qt::Key_Space);
    // Two lines for the same position, one a geo: URI and one a plain pair; each becomes a new
    // point.
    QApplication::clipboard()->setText(
        QStringLiteral("geo:35.681236,139.767125\n35.681236, 139.767125\n"));
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table.model()->rowCount(), 3);
    QCOMPARE(Selected(*window), (QList<int>{1, 2}));
    QCOMPARE(window->CountLine().text(), QStringLiteral("3 地点　警告 2 件　変更あり"));

    // An access key presses its button as a click does, a moment later.
    QTest::keyClick(&table, Qt::Key_W, Qt::AltModifier);  // 地図で確認
    // QTRY, because the access key's click arrives a moment later.
    QTRY_COMPARE(opener_.addresses.size(), 1);
    // The address carries the pasted position's latitude.
    QVERIFY2(opener_.addresses[0].startsWith(
                 QStringLiteral("https://www.openstreetmap.org/?mlat=35.68123")),
             qPrintable(opener_.addresses[0]));

    // 地点の追加: the position, then the editor on the new point: a name and a sound typed in
    // part, which the list completes.
    ModalAnswerer answerer;
    // The first dialog is the position prompt, handled here; the second is the editor on the new
    // point.
    answerer.on_dialog = [](QDialog& dialog) {
      QWidget* field = dialog.focusWidget();
      if (qobject_cast<PointEditDialog*>(&dialog) == nullptr) {
        TypeText(*field, QStringLiteral("35.6586, 139.7454"));
        QTest::keyClick(field, Qt::Key_Return);
        return;
      }
      // Completion follows the focus, which the window system gives once the dialog is active.
      QApplication::setActiveWindow(&dialog);
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      TypeText(*field, QStringLiteral("東京タワー"));
      // Four Tabs move from the name field to the sound field.
      for (int tab = 0; tab < 4; ++tab) QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_A, Qt::ControlModifier);
      TypeText(*dialog.focusWidget(), QStringLiteral("温泉"));
      // The first Enter takes the completion, the second confirms the dialog.
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    };
    // Alt+N presses the add button, which opens the two dialogs in turn.
    QTest::keyClick(&table, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(answerer.seen.size(), std::size_t{2});
    // The new point is appended as the fourth row.
    QTRY_COMPARE(table.model()->rowCount(), 4);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("地点の追加"));
    QCOMPARE(answerer.seen[1].title, QStringLiteral("地点の編集"));
    QCOMPARE(table.model()->rowCount(), 4);
    QCOMPARE(Cell(*window, 3, PointsColumn::Name), QStringLiteral("東京タワー"));
    // The part typed was completed from the list to a whole entry.
    QCOMPARE(Cell(*window, 3, PointsColumn::Sound), QStringLiteral("温泉あり"));
  }

  void openOnMapHandsTheOpenerAKmlThatGoesWithTheWindow() {
    ModalAnswerer answerer;
    auto window = OpenWindow(WriteMem("trip.mem", {"a", "b"}));
    // A mouse click on the button, not an access key, so the opener is called before the click
    // returns.
    QTest::mouseClick(&window->OpenOnMapButton(), Qt::LeftButton);
    QCOMPARE(opener_.opened.size(), 1);
    const QFileInfo kml(opener_.opened[0]);
    // The KML takes the base name of the memory-point file.
    QCOMPARE(kml.fileName(), QStringLiteral("trip.kml"));
    QVERIFY(kml.exists());
    // It is written outside the points' folder, into a temporary place of its own.
    QVERIFY(kml.absolutePath() != QString::fromStdString(folder_->Path().string()));
    QVERIFY(answerer.seen.empty());
    const QString temporary = kml.absolutePath();
    window.reset();
    // Destroying the window removes that temporary folder with it.
    QVERIFY(!QFileInfo::exists(temporary));
  }
};

}  // namespace quorvane::test_support

// QTEST_MAIN creates the QApplication and runs each private slot as a test function.
QTEST_MAIN(quorvane::test_support::PointsWindowTest)
#include "points_window_test.moc"
