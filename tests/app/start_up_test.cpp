// The converter dialog as it opens: its window, its controls and what it makes of the
// command line.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "app/converter_dialog.h"
#include "app/qt_text.h"
#include "app/template_dialog.h"
#include "conversion/voice_guidance_table.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {

namespace id = resource_id;

// Each test builds a ConverterDialog through Open, finds its controls by template id through
// Control, and checks what the dialog shows or derives; init and cleanup put every test in a fresh
// temporary working directory, so the folders the dialog remembers can be compared against
// QDir::currentPath().
class StartUpTest : public QObject {
  Q_OBJECT

 private:
  // The arguments as the program gets them: their UTF-8 bytes.
  std::unique_ptr<ConverterDialog> Open(const QStringList& arguments) {
    // The dialog takes its arguments as std::string bytes; QString::toStdString yields UTF-8, so a
    // non-ASCII argument reaches the dialog as its UTF-8 bytes.
    std::vector<std::string> bytes;
    for (const QString& argument : arguments) bytes.push_back(argument.toStdString());
    // Services holds the scripted file dialogs, the real file system and the fixed clock; the
    // first and last are members of the test, so they outlive the dialog, which each test slot
    // holds locally.
    auto dialog = std::make_unique<ConverterDialog>(
        std::move(bytes), ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog->show();
    // The window is made active so the focus checks can see the focus; the wait's result is
    // ignored, and those checks use QTRY_VERIFY, which keeps polling.
    QApplication::setActiveWindow(dialog.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog.get());
    return dialog;
  }
  // Control looks up a child by the object name that ControlName gives a template id, and returns
  // null when no child has that name.
  template <typename Widget>
  static Widget* Control(ConverterDialog& dialog, int control_id) {
    return dialog.findChild<Widget*>(ControlName(control_id));
  }

  ScriptedFileDialogs file_dialogs_;
  FixedClock clock_ = JanuaryFifthClock();
  std::unique_ptr<TempFolder> current_;
  QString saved_current_;

 private slots:
  // init runs before every test slot: it saves the working directory, then makes a new TempFolder
  // the current one.
  void init() {
    saved_current_ = QDir::currentPath();
    current_ = std::make_unique<TempFolder>();
    QDir::setCurrent(QString::fromStdString(current_->Path().string()));
  }
  // The old directory is made current again before the TempFolder is reset, so the process no
  // longer stands in the folder when it goes.
  void cleanup() {
    QDir::setCurrent(saved_current_);
    current_.reset();
  }

  // ModalAnswerer records any modal box shown while it lives; an empty record means opening with
  // no arguments raised no message.
  void withoutArgumentsTheFieldsAreEmptyAndTheInputFieldHasTheFocus() {
    ModalAnswerer answerer;
    auto dialog = Open({});
    auto* input = Control<QLineEdit>(*dialog, id::kInputField);
    auto* output = Control<QLineEdit>(*dialog, id::kOutputField);
    QCOMPARE(input->text(), QString());
    QCOMPARE(output->text(), QString());
    QVERIFY(dialog->InputPath().empty());
    QVERIFY(dialog->OutputPath().empty());
    // The focus lands only after events are processed, so QTRY_VERIFY polls until the input field
    // has it with its whole text selected.
    QTRY_VERIFY(HasFocusWithWholeText(*input));
    const std::string current = QDir::currentPath().toStdString();
    QCOMPARE(dialog->RememberedInputFolder(), current);
    QCOMPARE(dialog->RememberedOutputFolder(), current);
    QVERIFY(answerer.seen.empty());
  }

  void theWindowShowsTheTemplatesTextsAndTheRelabelledGroupBoxes() {
    auto dialog = Open({});
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Quorvane"));
    QCOMPARE(Control<QGroupBox>(*dialog, id::kInputGroup)->title(),
             QStringLiteral("入力　ファイル名（.mem）"));
    QCOMPARE(Control<QGroupBox>(*dialog, id::kOutputGroup)->title(),
             QStringLiteral("出力　ファイル名（.pmf）"));
    auto* convert = Control<QPushButton>(*dialog, id::kOk);
    QCOMPARE(convert->text(), QStringLiteral("変換"));
    QVERIFY(convert->isDefault());
    QCOMPARE(Control<QPushButton>(*dialog, id::kCancel)->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(Control<QPushButton>(*dialog, id::kBrowseInput)->text(), QStringLiteral("参照"));
    QCOMPARE(Control<QPushButton>(*dialog, id::kBrowseOutput)->text(), QStringLiteral("参照"));
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("音声案内")));
    QVERIFY(labels.contains(QStringLiteral("アイコン")));

    // Minimise, but neither maximise nor resize.
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes fix the window's size, so it cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!dialog->windowIcon().isNull());
  }

  void theMenuBarHasViewWithThePointsWindowAndHelpWithVersion() {
    auto dialog = Open({});
    auto* bar = dialog->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    // Exactly two popups, each with one item; every item carries its command id in its action
    // data.
    const QList<QAction*> popups = bar->actions();
    QCOMPARE(popups.size(), 2);
    QCOMPARE(popups[0]->text(), QStringLiteral("表示(&V)"));
    QVERIFY(popups[0]->menu() != nullptr);
    const QList<QAction*> view = popups[0]->menu()->actions();
    QCOMPARE(view.size(), 1);
    QCOMPARE(view[0]->text(), QStringLiteral("地点一覧(&L)…"));
    QCOMPARE(view[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QCOMPARE(view[0]->data().toInt(), id::kPointsWindowCommand);
    QCOMPARE(popups[1]->text(), QStringLiteral("ヘルプ"));
    QVERIFY(popups[1]->menu() != nullptr);
    const QList<QAction*> items = popups[1]->menu()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->text(), QStringLiteral("バーション"));
    QCOMPARE(items[0]->data().toInt(), id::kVersionCommand);
  }

  void theVoiceComboListsTheTableAndSelectsNoSound() {
    auto dialog = Open({});
    auto* combo = Control<QComboBox>(*dialog, id::kVoiceCombo);
    QVERIFY(combo->isEditable());
    // One entry per row of VoiceGuidanceTable, in table order; index 0 is the row selected at
    // start.
    QCOMPARE(combo->count(), kVoiceGuidanceRows);
    for (int row = 0; row < kVoiceGuidanceRows; ++row) {
      QCOMPARE(combo->itemText(row), ToQString(VoiceGuidanceTable()[row].name));
    }
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("設定なし"));
  }

  void theIconSpinShowsOneAndStaysWithinOneToThirtyOne() {
    auto dialog = Open({});
    auto* spin = Control<QSpinBox>(*dialog, id::kIconSpin);
    auto* field = Control<QLineEdit>(*dialog, id::kIconNumberField);
    QVERIFY(spin != nullptr && field != nullptr);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 31);
    // Without wrapping, Down at the minimum 1 stays at 1 and Up at the maximum 31 stays at 31,
    // instead of jumping to the other end.
    QVERIFY(!spin->wrapping());
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), 1);
    spin->setValue(31);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 31);
    // The separate number field follows the spin box's value, so it reads "31" after setValue(31).
    QCOMPARE(field->text(), QStringLiteral("31"));
  }

  // Each row gives the arguments, the expected input and output texts, and the folder both
  // remembered folders should hold.
  void theCommandLineGivesTheInputAndTheDerivedOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("folder");

    const QString my_points = QStringLiteral("/data/my points.mem");
    // The shell takes the quotes off a quoted path.
    QTest::newRow("quoted path with a blank")
        << QStringList{my_points} << my_points << QStringLiteral("/data/my points.pmf")
        << QStringLiteral("/data/");
    // Two arguments, "/data/my" and "points.mem", give the same input as the single quoted one:
    // they are joined with one blank into "/data/my points.mem".
    QTest::newRow("the same path unquoted")
        << QStringList{QStringLiteral("/data/my"), QStringLiteral("points.mem")} << my_points
        << QStringLiteral("/data/my points.pmf") << QStringLiteral("/data/");
    // An upper-case ".MEM" is still replaced by ".pmf", giving "東京.pmf"; the remembered folder is
    // the path up to and including its last slash.
    QTest::newRow("Japanese folder")
        << QStringList{QStringLiteral("/home/user/地点データ/東京.MEM")}
        << QStringLiteral("/home/user/地点データ/東京.MEM")
        << QStringLiteral("/home/user/地点データ/東京.pmf")
        << QStringLiteral("/home/user/地点データ/");
  }
  void theCommandLineGivesTheInputAndTheDerivedOutput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, folder);
    ModalAnswerer answerer;
    auto dialog = Open(arguments);
    auto* input_field = Control<QLineEdit>(*dialog, id::kInputField);
    QCOMPARE(input_field->text(), input);
    QCOMPARE(Control<QLineEdit>(*dialog, id::kOutputField)->text(), output);
    // NativeNameToQString turns the dialog's native path bytes back into a QString, so the paths
    // compare with the same expected texts as the fields.
    QCOMPARE(NativeNameToQString(dialog->InputPath()), input);
    QCOMPARE(NativeNameToQString(dialog->OutputPath()), output);
    QCOMPARE(NativeNameToQString(dialog->RememberedInputFolder()), folder);
    QCOMPARE(NativeNameToQString(dialog->RememberedOutputFolder()), folder);
    QTRY_VERIFY(HasFocusWithWholeText(*input_field));
    QVERIFY(answerer.seen.empty());
  }

  // An argument is a name of the file system, whatever its characters.
  void anArgumentIsTakenAsItIs() {
    ModalAnswerer answerer;
    // An accented letter and a character beyond the Basic Multilingual Plane pass through
    // unchanged; only ".mem" is replaced by ".pmf" in the output.
    auto dialog = Open({QStringLiteral("/data/caf\u00e9\U0001F600.mem")});
    QCOMPARE(dialog->InputPath(), std::string("/data/caf\u00e9\U0001F600.mem"));
    QCOMPARE(Control<QLineEdit>(*dialog, id::kInputField)->text(),
             QStringLiteral("/data/caf\u00e9\U0001F600.mem"));
    QCOMPARE(dialog->OutputPath(), std::string("/data/caf\u00e9\U0001F600.pmf"));
    QVERIFY(answerer.seen.empty());
  }
};

}  // namespace quorvane::test_support

// QTEST_MAIN creates a full GUI application, which the dialog's windows and focus need.
QTEST_MAIN(quorvane::test_support::StartUpTest)
#include "start_up_test.moc"
