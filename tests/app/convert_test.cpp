// The convert command: the values it takes, its reaction to each result of the run, and the
// messages the user sees.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "app/converter_dialog.h"
#include "app/dialog_message_sink.h"
#include "app/qt_text.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/fixed_clock.h"
#include "support/mem_image_builder.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {

namespace {

namespace id = resource_id;

// A text that CP932 cannot hold turns into an empty string here, so expected bytes built with it
// would silently lack that field.
std::string ToCp932(const QString& text) {
  return QStringToCp932(text).value_or(std::string());
}

// One point: 東京タワー at 139.41.30.254 / 35.39.29.125, second text ﾄｳｷｮｳ, digits 0123456789.
MemImageBuilder TokyoTowerImage() {
  // Only slot 0 is marked present, so the converted file holds a single record line.
  MemImageBuilder image;
  image.Present(0)
      .Longitude(0, {0x1E, 0xB1, 0xA8, 0x41})
      .Latitude(0, {0x07, 0xD5, 0xC4, 0x20})
      .Name(0, ToCp932(QStringLiteral("東京タワー")))
      .ExtraText(0, ToCp932(QStringLiteral("ﾄｳｷｮｳ")))
      .Digits(0, {0x01, 0x23, 0x45, 0x67, 0x89});
  return image;
}

// The point file of that image converted at 09:30:05 on 5 January 2024.
std::vector<unsigned char> TokyoTowerPointFile(const std::string& icon, const std::string& code) {
  // Code "FFFF" means no sound: the sound flag becomes 00 and the later field 0000, while any
  // other code, e.g. "00DC", gives 01 and 0300.
  const bool sound = code != "FFFF";
  std::string line = "#" + icon + "\t#00\t#00\t#13941302\t#03539291\t";
  // Appends four identical fields, each followed by a tab.
  for (int i = 0; i < 4; ++i) line += "#0800\t";
  line += "#" + code + "\t#" + (sound ? "01" : "00") + "\t#05\t#" +
          ToCp932(QStringLiteral("東京タワー")) + "\t#00\t#00\t#" + (sound ? "0300" : "0000") +
          "\t#\t#\t#\t#\t#" + ToCp932(QStringLiteral("ﾄｳｷｮｳ")) +
          "\t#20240105093005\t#01\t#0123456789\t#B4\r\n";
  // A CP932 header line and one record line, each ending in CRLF; the written file must match
  // these bytes exactly.
  const std::string file = ToCp932(QStringLiteral("登録ポイント")) + "\r\n" + line;
  return {file.begin(), file.end()};
}

}  // namespace

class ConvertTest : public QObject {
  Q_OBJECT

 private:
  // Opens with no arguments, so both fields start empty. Reads go through the scripted file
  // system, which records every path opened for reading.
  void Open() {
    dialog_ = std::make_unique<ConverterDialog>(
        std::vector<std::string>{}, ConverterDialog::Services{file_dialogs_, files_, clock_});
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog_.get());
    input_ = dialog_->findChild<QLineEdit*>(ControlName(id::kInputField));
    output_ = dialog_->findChild<QLineEdit*>(ControlName(id::kOutputField));
    spin_ = dialog_->findChild<QSpinBox*>(ControlName(id::kIconSpin));
    icon_field_ = dialog_->findChild<QLineEdit*>(ControlName(id::kIconNumberField));
    combo_ = dialog_->findChild<QComboBox*>(ControlName(id::kVoiceCombo));
  }
  void Convert() { dialog_->findChild<QPushButton*>(ControlName(id::kOk))->click(); }
  QString Path(const char* name) const {
    return QString::fromStdString((folder_->Path() / name).string());
  }
  // Visible alone is not enough, since the dialog must also not have been accepted.
  bool StillOpen() const { return dialog_->isVisible() && dialog_->result() != QDialog::Accepted; }

  ScriptedFileDialogs file_dialogs_;
  ScriptedFileSystem files_;
  FixedClock clock_ = JanuaryFifthClock();
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<ConverterDialog> dialog_;
  QLineEdit* input_ = nullptr;
  QLineEdit* output_ = nullptr;
  QSpinBox* spin_ = nullptr;
  QLineEdit* icon_field_ = nullptr;
  QComboBox* combo_ = nullptr;

 private slots:
  void init() {
    // Resetting the scripted file system clears read_opens left over from the previous test.
    files_ = ScriptedFileSystem();
    folder_ = std::make_unique<TempFolder>();
    Open();
  }
  void cleanup() {
    dialog_.reset();
    folder_.reset();
  }

  void anInputOfAnotherTypeSelectsTheInputField_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("txt") << QStringLiteral("/data/route.txt") << QStringLiteral("/out/x.pmf");
  }
  // A non-.mem input is refused before any file is touched: focus moves to the input with its
  // whole text selected, and the output, messages and read_opens stay unchanged.
  void anInputOfAnotherTypeSelectsTheInputField() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    ModalAnswerer answerer;
    input_->setText(input);
    output_->setText(output);
    output_->setFocus();
    Convert();
    QTRY_VERIFY(HasFocusWithWholeText(*input_));
    QCOMPARE(output_->text(), output);
    QVERIFY(answerer.seen.empty());
    QVERIFY(files_.read_opens.empty());
    QVERIFY(StillOpen());
  }

  void anOutputOfAnotherTypeIsDerivedAndSelected_data() {
    QTest::addColumn<QString>("output");
    QTest::newRow("txt") << QStringLiteral("/out/route.txt");
  }
  // An output without .pmf is replaced by the input's path with .pmf, e.g. /data/route.mem gives
  // /data/route.pmf. Both remembered folders then become /data/, and focus moves to the output.
  void anOutputOfAnotherTypeIsDerivedAndSelected() {
    QFETCH(QString, output);
    ModalAnswerer answerer;
    input_->setText(QStringLiteral("/data/route.mem"));
    output_->setText(output);
    input_->setFocus();
    Convert();
    QCOMPARE(output_->text(), QStringLiteral("/data/route.pmf"));
    QCOMPARE(input_->text(), QStringLiteral("/data/route.mem"));
    QTRY_VERIFY(HasFocusWithWholeText(*output_));
    QCOMPARE(dialog_->RememberedInputFolder(), std::string("/data/"));
    QCOMPARE(dialog_->RememberedOutputFolder(), std::string("/data/"));
    QVERIFY(answerer.seen.empty());
    QVERIFY(files_.read_opens.empty());
    QVERIFY(StillOpen());
  }

  // A missing input gives two messages in turn. The first is a warning titled with the application
  // name; the second is titled ERROR, has no icon and quotes the path. The dialog and both fields
  // stay as they were.
  void aMissingInputShowsBothMessagesAndStaysOpen() {
    ModalAnswerer answerer;
    const QString missing = Path("missing.mem");
    input_->setText(missing);
    output_->setText(Path("out.pmf"));
    Convert();
    QCOMPARE(answerer.seen.size(), 2u);
    QCOMPARE(answerer.seen[0].text, QStringLiteral("ファイルが見つかりませんでした。"));
    QCOMPARE(answerer.seen[0].title, ApplicationName());
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(answerer.seen[1].text,
             QStringLiteral("ファイル ") + missing + QStringLiteral(" の読み込みに失敗しました"));
    QCOMPARE(answerer.seen[1].title, QStringLiteral("ERROR"));
    QCOMPARE(answerer.seen[1].icon, QMessageBox::NoIcon);
    QVERIFY(StillOpen());
    QCOMPARE(input_->text(), missing);
    QCOMPARE(output_->text(), Path("out.pmf"));
    QCOMPARE(NativeNameToQString(dialog_->InputPath()), missing);
  }

  // What reaches the point file from the icon spin and the voice combo.
  void aConversionWritesThePointFileAndCloses_data() {
    QTest::addColumn<int>("spin_value");
    QTest::addColumn<QString>("icon_text");  // typed over the spin's field; null: none
    QTest::addColumn<int>("voice_row");
    QTest::addColumn<QString>("voice_text");  // typed into the combo; null: none
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("code");

    // Spin 5 and row 3 give icon 05 and code 00DC. Row 0 in the following rows gives FFFF, so no
    // sound is written.
    QTest::newRow("icon 5, 路面注意") << 5 << QString() << 3 << QString() << "05"
                                      << "00DC";
    // Typing "x" over the spin leaves the value set before it, 7, so the icon written is 07.
    QTest::newRow("icon field not a number keeps the last position")
        << 7 << QStringLiteral("x") << 0 << QString() << "07"
        << "FFFF";
    // Typing 0 is refused by the spin, which keeps 9, so the icon is 09.
    QTest::newRow("icon field out of range keeps the last position")
        << 9 << QStringLiteral("0") << 0 << QString() << "09"
        << "FFFF";
    // Typed text that equals a row's full name selects that row, so row 0 gives way to the row
    // whose code is 0004.
    QTest::newRow("a typed name picks its row")
        << 1 << QString() << 0 << QStringLiteral("ベル音") << "01"
        << "0004";
    // "ベル" names no row completely, so row 64, selected before, decides the code 00C4.
    QTest::newRow("other typed text keeps the row selected last")
        << 1 << QString() << 64 << QStringLiteral("ベル") << "01"
        << "00C4";
  }
  void aConversionWritesThePointFileAndCloses() {
    QFETCH(int, spin_value);
    QFETCH(QString, icon_text);
    QFETCH(int, voice_row);
    QFETCH(QString, voice_text);
    QFETCH(QString, icon);
    QFETCH(QString, code);
    ModalAnswerer answerer;
    TokyoTowerImage().WriteTo(folder_->Path() / "POINTS.MEM");
    input_->setText(Path("POINTS.MEM"));
    output_->setText(Path("points.pmf"));
    spin_->setValue(spin_value);
    // A null string means nothing is typed. Selecting all first makes the typed text replace the
    // spin's text rather than add to it.
    if (!icon_text.isNull()) {
      icon_field_->selectAll();
      QTest::keyClicks(icon_field_, icon_text);
    }
    combo_->setCurrentIndex(voice_row);
    // Setting the edit text after the index changes only the shown text, so the conversion has to
    // decide between that text and the row.
    if (!voice_text.isNull()) combo_->setEditText(voice_text);

    Convert();

    // A successful run shows exactly one message with no icon, then hides the dialog with
    // Accepted.
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(answerer.seen[0].text,
             QStringLiteral("変換が終了しました。\nOKボタンを押して下さい。"));
    QCOMPARE(answerer.seen[0].title, QStringLiteral("終了"));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(ReadAllBytes(folder_->Path() / "points.pmf"),
             TokyoTowerPointFile(icon.toStdString(), code.toStdString()));
  }

  void theEnterKeyConvertsFromEveryField_data() {
    QTest::addColumn<int>("control");
    QTest::newRow("output field") << int(id::kOutputField);
    QTest::newRow("icon number") << int(id::kIconSpin);
    QTest::newRow("voice combo") << int(id::kVoiceCombo);
  }
  void theEnterKeyConvertsFromEveryField() {
    QFETCH(int, control);
    ModalAnswerer answerer;
    // An input without .mem makes every Enter run the convert command and be refused, so focus
    // returns to the input and the dialog stays open.
    input_->setText(QStringLiteral("route.txt"));
    QWidget* field = dialog_->findChild<QWidget*>(ControlName(control));
    field->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(HasFocusWithWholeText(*input_));
    QVERIFY(StillOpen());
    QCOMPARE(combo_->count(), 65);  // Enter in the combo adds no row
  }

  // Typing into the combo and pressing Enter once converts with what was typed, as it is: a
  // sound's full name picks its row, part of one keeps the row selected last.
  void typingIntoTheComboThenOneEnterConverts_data() {
    QTest::addColumn<int>("voice_row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");

    QTest::newRow("part of ベル音") << 64 << QStringLiteral("ベル") << "00C4";
    QTest::newRow("part of ピアノ１..３") << 3 << QStringLiteral("ピアノ") << "00DC";
    QTest::newRow("ベル音") << 0 << QStringLiteral("ベル音") << "0004";
    QTest::newRow("警告音２") << 0 << QStringLiteral("警告音２") << "01B6";
  }
  void typingIntoTheComboThenOneEnterConverts() {
    QFETCH(int, voice_row);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    ModalAnswerer answerer;
    TokyoTowerImage().WriteTo(folder_->Path() / "POINTS.MEM");
    input_->setText(Path("POINTS.MEM"));
    output_->setText(Path("points.pmf"));
    combo_->setCurrentIndex(voice_row);
    // Tab focus and select-all make the typed text replace the row's text in the combo's line
    // edit.
    combo_->setFocus(Qt::TabFocusReason);
    combo_->lineEdit()->selectAll();

    // Typing goes to the focus widget, the combo's line edit, as a user's keys would.
    TypeText(*QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(answerer.seen.size(), 1u);
    // The combo keeps exactly what was typed; neither the converter nor the combo completes or
    // replaces it.
    QCOMPARE(combo_->currentText(), typed);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("終了"));
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(ReadAllBytes(folder_->Path() / "points.pmf"),
             TokyoTowerPointFile("01", code.toStdString()));
  }

  void escapeCancels() {
    ModalAnswerer answerer;
    input_->setFocus();
    // Escape rejects without any message, even with both fields empty.
    QTest::keyClick(input_, Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(answerer.seen.empty());
  }

  // A typed name is the file system's name, whatever its characters; a message shows a character
  // that CP932 cannot hold as '?'.
  void aTypedNameIsOpenedAsItIsAndShownReadably() {
    ModalAnswerer answerer;
    const QString missing = Path("caf\u00e9\U0001F600.mem");
    input_->setText(missing);
    output_->setText(Path("cafe.pmf"));
    Convert();
    // The read is attempted with the exact UTF-8 name, unchanged by the CP932 conversion used for
    // messages.
    QCOMPARE(files_.read_opens, std::vector<std::string>{missing.toStdString()});
    QCOMPARE(answerer.seen.size(), 2u);
    QCOMPARE(answerer.seen[1].text, QStringLiteral("ファイル ") + Path("caf??.mem") +
                                        QStringLiteral(" の読み込みに失敗しました"));
    QCOMPARE(dialog_->InputPath(), missing.toStdString());
    QCOMPARE(input_->text(), missing);
    QVERIFY(StillOpen());
  }
};

}  // namespace quorvane::test_support

QTEST_MAIN(quorvane::test_support::ConvertTest)
#include "convert_test.moc"
