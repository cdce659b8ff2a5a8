// Choosing files in the file dialogs and dropping files on the window.
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/converter_dialog.h"
#include "app/qt_text.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/fixed_clock.h"

namespace quorvane::test_support {

namespace {

namespace id = resource_id;

// Kept in the data rows as an int, because the column type is int, and cast back in the test.
enum class DropTarget { InputField, OutputField, Dialog, VoiceComboText, IconNumberField, Button };

}  // namespace

// Drives the converter dialog's browse buttons and file drops against scripted file dialogs, then
// checks both path fields, the paths the dialog reports and the two folders it remembers. init
// builds a fresh dialog before each test function and cleanup destroys it, so neither focus nor
// remembered folders carry over from one test to the next.
class FileSelectionTest : public QObject {
  Q_OBJECT

 private:
  template <typename Widget>
  Widget* Control(int control_id) const {
    // Finds the child by the object name ControlName gives the id; the tests count on each id
    // naming a control of type Widget, since findChild returns null otherwise.
    return dialog_->findChild<Widget*>(ControlName(control_id));
  }
  void Click(int control_id) const { Control<QPushButton>(control_id)->click(); }
  // Besides the two path fields and the window, the combo's text field, the icon-number field and
  // a button are targets, so the tests can show that a drop there still sets the path fields and
  // is not pasted as text.
  QWidget* Target(DropTarget target) const {
    switch (target) {
      case DropTarget::InputField:
        return input_;
      case DropTarget::OutputField:
        return output_;
      case DropTarget::Dialog:
        return dialog_.get();
      case DropTarget::VoiceComboText:
        return Control<QComboBox>(id::kVoiceCombo)->lineEdit();
      case DropTarget::IconNumberField:
        return Control<QLineEdit>(id::kIconNumberField);
      case DropTarget::Button:
        return Control<QPushButton>(id::kOk);
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
  }
  // A drop as the window system delivers it: the drag enters, then drops. True when both
  // were accepted.
  static bool Drop(QWidget& target, QMimeData& mime) {
    // Both events use the target's centre, so the drop lands inside the target and not on a child
    // beside it.
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    // Success needs both acceptances, so a target that refuses the enter event fails even if its
    // drop handler accepts.
    return enter.isAccepted() && drop.isAccepted();
  }
  static bool DropFiles(QWidget& target, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    // fromLocalFile makes file URLs as a file manager sends them; the paths keep their order,
    // which the several-files row relies on.
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    return Drop(target, mime);
  }

  ScriptedFileDialogs file_dialogs_;
  // A fixed clock, so nothing the dialog does depends on the real date.
  FixedClock clock_ = JanuaryFifthClock();
  std::unique_ptr<ConverterDialog> dialog_;
  QLineEdit* input_ = nullptr;
  QLineEdit* output_ = nullptr;
  // The working directory in native separators: both remembered folders hold it until a choice or
  // an accepted drop changes them.
  std::string current_;

 private slots:
  void init() {
    // A fresh script for each test, so answers left over from one test cannot answer a dialog in
    // the next.
    file_dialogs_ = ScriptedFileDialogs();
    dialog_ = std::make_unique<ConverterDialog>(
        std::vector<std::string>{},
        ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog_->show();
    // The focus checks need an active window; the wait's result is not checked, and the later QTRY
    // checks retry on their own.
    QApplication::setActiveWindow(dialog_.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog_.get());
    input_ = Control<QLineEdit>(id::kInputField);
    output_ = Control<QLineEdit>(id::kOutputField);
    current_ = QDir::toNativeSeparators(QDir::currentPath()).toStdString();
  }
  void cleanup() { dialog_.reset(); }

  void aChosenInputSetsBothFieldsAndTheFoldersAndSelectsTheOutput() {
    // A folder with non-ASCII characters shows that the path passes through unchanged.
    file_dialogs_.answers.push_back(QStringLiteral("/home/user/地点/POINTS.mem"));
    Click(id::kBrowseInput);
    QCOMPARE(input_->text(), QStringLiteral("/home/user/地点/POINTS.mem"));
    // The output is the input with its extension replaced by .pmf, in the same folder.
    QCOMPARE(output_->text(), QStringLiteral("/home/user/地点/POINTS.pmf"));
    QCOMPARE(NativeNameToQString(dialog_->RememberedInputFolder()),
             QStringLiteral("/home/user/地点/"));
    QCOMPARE(NativeNameToQString(dialog_->RememberedOutputFolder()),
             QStringLiteral("/home/user/地点/"));
    // QTRY retries, since the focus and the selection may be set only after the click has
    // returned.
    QTRY_VERIFY(HasFocusWithWholeText(*output_));
  }

  void cancellingTheInputDialogChangesNothingAndSelectsTheInput() {
    input_->setText(QStringLiteral("typed.mem"));
    output_->setText(QStringLiteral("typed.pmf"));
    output_->setFocus();
    // No answer is queued, so the scripted dialog cancels.
    Click(id::kBrowseInput);
    QCOMPARE(input_->text(), QStringLiteral("typed.mem"));
    QCOMPARE(output_->text(), QStringLiteral("typed.pmf"));
    // InputPath stays empty although the field holds typed text, so cancelling does not take over
    // the field's text.
    QVERIFY(dialog_->InputPath().empty());
    QCOMPARE(dialog_->RememberedInputFolder(), current_);
    QTRY_VERIFY(HasFocusWithWholeText(*input_));
  }

  // Typed text in the input field survives choosing an output file, and the output dialog's
  // folder becomes that input's folder.
  void choosingAnOutputKeepsTheTypedInput() {
    input_->setText(QStringLiteral("/typed/in.mem"));
    file_dialogs_.answers.push_back(QStringLiteral("/out/chosen.pmf"));
    Click(id::kBrowseOutput);
    QCOMPARE(input_->text(), QStringLiteral("/typed/in.mem"));
    QCOMPARE(output_->text(), QStringLiteral("/out/chosen.pmf"));
    QCOMPARE(dialog_->InputPath(), std::string("/typed/in.mem"));
    QCOMPARE(dialog_->OutputPath(), std::string("/out/chosen.pmf"));
    // "/typed/in.mem" gives "/typed/", trailing separator kept; the input folder stays the working
    // directory because no input file was chosen.
    QCOMPARE(dialog_->RememberedOutputFolder(), std::string("/typed/"));
    QCOMPARE(dialog_->RememberedInputFolder(), current_);
    QTRY_VERIFY(HasFocusWithWholeText(*output_));
  }

  void cancellingTheOutputDialogChangesNothingAndSelectsTheOutput() {
    input_->setText(QStringLiteral("typed.mem"));
    output_->setText(QStringLiteral("typed.pmf"));
    input_->setFocus();
    Click(id::kBrowseOutput);
    QCOMPARE(input_->text(), QStringLiteral("typed.mem"));
    QCOMPARE(output_->text(), QStringLiteral("typed.pmf"));
    QVERIFY(dialog_->OutputPath().empty());
    // As with the input, a cancelled choice leaves the remembered folder at the working directory.
    QCOMPARE(dialog_->RememberedOutputFolder(), current_);
    QTRY_VERIFY(HasFocusWithWholeText(*output_));
  }

  void dropsOfTheRightTypeSetBothFields_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("folder");
    const QString points = QStringLiteral("/data/route/POINTS.MEM");
    for (const auto& [name, target] : {std::pair{"input field", DropTarget::InputField},
                                       std::pair{"output field", DropTarget::OutputField},
                                       std::pair{"window", DropTarget::Dialog},
                                       std::pair{"voice combo text", DropTarget::VoiceComboText},
                                       std::pair{"icon number field", DropTarget::IconNumberField},
                                       std::pair{"button", DropTarget::Button}}) {
      // Every target gets the same single file; the upper-case .MEM is accepted and the output
      // gets a lower-case .pmf.
      QTest::addRow("POINTS.MEM on the %s", name)
          << int(target) << QStringList{points} << points
          << QStringLiteral("/data/route/POINTS.pmf") << QStringLiteral("/data/route/");
    }
    // Three files, the middle one a .txt: the last path wins, and its folder /b/ becomes both
    // remembered folders.
    QTest::newRow("several keep the last")
        << int(DropTarget::InputField)
        << QStringList{QStringLiteral("/a/one.mem"), QStringLiteral("/a/two.txt"),
                       QStringLiteral("/b/three.mem")}
        << QStringLiteral("/b/three.mem") << QStringLiteral("/b/three.pmf")
        << QStringLiteral("/b/");
    // A blank in the folder or the name needs no quoting in either field.
    QTest::newRow("blank in the name")
        << int(DropTarget::InputField) << QStringList{QStringLiteral("/my data/my points.mem")}
        << QStringLiteral("/my data/my points.mem") << QStringLiteral("/my data/my points.pmf")
        << QStringLiteral("/my data/");
    // A mixed-case .Mem extension is accepted as well.
    QTest::newRow("Japanese name")
        << int(DropTarget::InputField) << QStringList{QStringLiteral("/地点/東京タワー.Mem")}
        << QStringLiteral("/地点/東京タワー.Mem") << QStringLiteral("/地点/東京タワー.pmf")
        << QStringLiteral("/地点/");
    // A .gpx file is taken as an input too and gets a .pmf output beside it.
    QTest::newRow("GPX document") << int(DropTarget::Dialog)
                                  << QStringList{QStringLiteral("/地図/散歩.gpx")}
                                  << QStringLiteral("/地図/散歩.gpx")
                                  << QStringLiteral("/地図/散歩.pmf") << QStringLiteral("/地図/");
  }
  void dropsOfTheRightTypeSetBothFields() {
    QFETCH(int, target);
    QFETCH(QStringList, files);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, folder);
    // Records any box that appears and closes it so the test cannot hang; the final check expects
    // none at all.
    ModalAnswerer answerer;
    QVERIFY(DropFiles(*Target(DropTarget(target)), files));
    QCOMPARE(input_->text(), input);
    QCOMPARE(output_->text(), output);
    QCOMPARE(NativeNameToQString(dialog_->InputPath()), input);
    QCOMPARE(NativeNameToQString(dialog_->OutputPath()), output);
    QCOMPARE(NativeNameToQString(dialog_->RememberedInputFolder()), folder);
    QCOMPARE(NativeNameToQString(dialog_->RememberedOutputFolder()), folder);
    // No field took the drop as text of its own.
    QCOMPARE(Control<QComboBox>(id::kVoiceCombo)->currentText(), QStringLiteral("設定なし"));
    QCOMPARE(Control<QLineEdit>(id::kIconNumberField)->text(), QStringLiteral("1"));
    // An accepted drop of the right type raises no message box.
    QVERIFY(answerer.seen.empty());
  }

  void dropsOfAnotherTypeWarnAndLeaveTheFields_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("held_input");
    QTest::newRow("txt") << QStringList{QStringLiteral("/data/points.txt")}
                         << QStringLiteral("/data/points.txt");
    QTest::newRow("the last of several")
        << QStringList{QStringLiteral("/data/a.gpx"), QStringLiteral("/data/b.txt")}
        << QStringLiteral("/data/b.txt");
    // A comma in a dropped path cuts it there, so the dialog holds /a as its input path.
    QTest::newRow("comma cuts the name")
        << QStringList{QStringLiteral("/a,b/points.mem")} << QStringLiteral("/a");
  }
  void dropsOfAnotherTypeWarnAndLeaveTheFields() {
    QFETCH(QStringList, files);
    QFETCH(QString, held_input);
    ModalAnswerer answerer;
    input_->setText(QStringLiteral("keep.mem"));
    output_->setText(QStringLiteral("keep.pmf"));
    // The drop itself is accepted; the rejection shows only as the warning box.
    QVERIFY(DropFiles(*input_, files));
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(
        answerer.seen[0].text,
        QStringLiteral(
            "入力ファイルのファイルタイプが違います。\n"
            "拡張子[.mem]のファイルを選択して下さい。\n"
            "地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf) も選択できます。"));
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Error"));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Warning);
    QCOMPARE(input_->text(), QStringLiteral("keep.mem"));
    QCOMPARE(output_->text(), QStringLiteral("keep.pmf"));
    // The dialog holds the dropped name, the last one of several, while both fields keep their
    // text and OutputPath stays empty.
    QCOMPARE(NativeNameToQString(dialog_->InputPath()), held_input);
    QVERIFY(dialog_->OutputPath().empty());
    // Neither remembered folder moves for a drop of another type.
    QCOMPARE(dialog_->RememberedInputFolder(), current_);
    QCOMPARE(dialog_->RememberedOutputFolder(), current_);
  }

  // The window system's own file dialog, as Qt draws it: the documents points are brought in
  // from are offered between the memory-point files and all files, by their patterns.
  void theOpenDialogOffersTheDocuments() {
    // The platform service, so a real QFileDialog appears and the answerer can read its filters
    // before rejecting it.
    PlatformFileDialogs platform;
    ConverterDialog dialog(std::vector<std::string>{},
                           ConverterDialog::Services{platform, SystemFileSystem(), clock_});
    dialog.show();
    QStringList offered;
    ModalAnswerer answerer;
    answerer.on_dialog = [&offered](QDialog& shown) {
      // Only a QFileDialog's filters are kept; the answerer then rejects it, which cancels the
      // choice.
      if (auto* chooser = qobject_cast<QFileDialog*>(&shown)) offered = chooser->nameFilters();
    };
    dialog.findChild<QPushButton*>(ControlName(id::kBrowseInput))->click();
    // Each entry is its label, which already shows the patterns, then the patterns matched in
    // parentheses, space-separated, in the order memory-point files, documents, all files.
    QCOMPARE(offered,
             (QStringList{
                 QStringLiteral("出力 ファイル (*.mem) (*.mem)"),
                 QStringLiteral("地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf) "
                                "(*.geojson *.json *.gpx *.kml *.kmz *.csv *.tsv *.pmf)"),
                 QStringLiteral("すべてのファイル (*.*) (*)")}));
  }

  void dropsWithoutLocalFilesAreNotTaken() {
    ModalAnswerer answerer;
    QMimeData text;
    text.setText(QStringLiteral("/data/points.mem"));
    // Plain text naming a path is not taken, though it looks like a .mem file.
    QVERIFY(!Drop(*dialog_, text));
    QMimeData remote;
    // A remote URL is not a local file, so it is refused as well.
    remote.setUrls({QUrl(QStringLiteral("https://example.com/points.mem"))});
    QVERIFY(!Drop(*dialog_, remote));
    // Neither refused drop put anything into the input field.
    QCOMPARE(input_->text(), QString());
    QVERIFY(answerer.seen.empty());
  }
};

}  // namespace quorvane::test_support

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test
// function.
QTEST_MAIN(quorvane::test_support::FileSelectionTest)
#include "file_selection_test.moc"
