// File names reach the file system exactly as the dialog gets them: every awkward name, given on
// the command line, chosen in the file dialog or dropped, is converted under its own name, its
// look-alike untouched, and shown readably in the fields and the messages.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/converter_dialog.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/awkward_names.h"
#include "support/fixed_clock.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {

namespace id = resource_id;

namespace {

enum class EntryPoint { CommandLine, FileDialog, Drop };

std::string Bytes(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The point name of the first point line of a point file.
std::string FirstPointName(const std::filesystem::path& point_file) {
  const std::string bytes = Bytes(point_file);
  std::size_t at = bytes.find("\r\n");
  for (int group = 1; group < 13 && at != std::string::npos; ++group) at = bytes.find('\t', at + 1);
  if (at == std::string::npos) return {};
  const std::size_t end = bytes.find('\t', at + 1);
  return bytes.substr(at + 2, end - at - 2);  // after TAB and '#'
}

// A drop of one local file as a file manager sends it: its URL carries the name's bytes,
// percent-encoded, whatever they are.
bool DropFile(QWidget& target, const std::string& path) {
  QMimeData mime;
  const QByteArray encoded =
      QByteArray(path.data(), static_cast<qsizetype>(path.size())).toPercentEncoding("/");
  mime.setUrls({QUrl::fromEncoded("file://" + encoded)});
  const QPoint at = target.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  return enter.isAccepted() && drop.isAccepted();
}

}  // namespace

class NamesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ConverterDialog> Open(std::vector<std::string> arguments) {
    auto dialog = std::make_unique<ConverterDialog>(
        std::move(arguments), ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog.get());
    return dialog;
  }
  static void Click(ConverterDialog& dialog, int control_id) {
    dialog.findChild<QPushButton*>(ControlName(control_id))->click();
  }

  ScriptedFileDialogs file_dialogs_;
  FixedClock clock_ = JanuaryFifthClock();

 private slots:
  void eachNameIsConvertedUnderItsOwnName_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("name");
    const std::vector<AwkwardName> names = AwkwardNames();
    for (std::size_t k = 0; k < names.size(); ++k) {
      for (const auto& [entry, label] : {std::pair{EntryPoint::CommandLine, "command line"},
                                         std::pair{EntryPoint::FileDialog, "file dialog"},
                                         std::pair{EntryPoint::Drop, "drop"}}) {
        QTest::newRow((std::string(label) + ": " + names[k].why).c_str()) << int(entry) << int(k);
      }
    }
  }
  void eachNameIsConvertedUnderItsOwnName() {
    QFETCH(int, entry);
    QFETCH(int, name);
    const AwkwardName awkward = AwkwardNames()[static_cast<std::size_t>(name)];
    const std::optional<std::string> utf8_stem =
        QString::fromUtf8(awkward.stem).toStdString() == awkward.stem
            ? std::optional<std::string>(awkward.stem)
            : std::nullopt;
    // Qt's file dialog lists names as text; a name that is not UTF-8 never comes out of it whole.
    if (EntryPoint(entry) == EntryPoint::FileDialog && !utf8_stem) {
      QSKIP("a Qt file dialog cannot hand over a name that is not UTF-8");
    }
    TempFolder folder;
    const std::string input = folder.Path().string() + "/" + awkward.stem + ".mem";
    MemImageBuilder own;
    own.Present(0).Name(0, "OWN");
    own.WriteTo(input);
    if (!awkward.look_alike_stem.empty()) {
      MemImageBuilder other;
      other.Present(0).Name(0, "OTHER");
      other.WriteTo(folder / (awkward.look_alike_stem + ".mem"));
      WriteAllBytes(folder / (awkward.look_alike_stem + ".pmf"), "the other file's points\r\n");
    }
    const std::vector<std::string> before = folder.Listing();
    const std::string look_alike_input =
        awkward.look_alike_stem.empty() ? "" : Bytes(folder / (awkward.look_alike_stem + ".mem"));

    ModalAnswerer answerer;
    std::unique_ptr<ConverterDialog> dialog;
    switch (EntryPoint(entry)) {
      case EntryPoint::CommandLine:
        dialog = Open({input});
        break;
      case EntryPoint::FileDialog:
        dialog = Open({});
        file_dialogs_.answers.push_back(QString::fromStdString(input));
        Click(*dialog, id::kBrowseInput);
        break;
      case EntryPoint::Drop:
        dialog = Open({});
        QVERIFY(DropFile(*dialog, input));
        break;
    }
    QCOMPARE(dialog->InputPath(), input);
    QCOMPARE(dialog->OutputPath(), folder.Path().string() + "/" + awkward.stem + ".pmf");
    // The field shows the name readably: itself, or as messages show it.
    const QString field = dialog->findChild<QLineEdit*>(ControlName(id::kInputField))->text();
    QVERIFY2(
        field.endsWith(QString::fromStdString((utf8_stem ? *utf8_stem : awkward.shown) + ".mem")),
        qPrintable(field));

    Click(*dialog, id::kOk);
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("終了"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(FirstPointName(folder / (awkward.stem + ".pmf")), std::string("OWN"));
    std::vector<std::string> after = before;
    after.push_back(awkward.stem + ".pmf");
    std::sort(after.begin(), after.end());
    QCOMPARE(folder.Listing(), after);
    if (!awkward.look_alike_stem.empty()) {
      QCOMPARE(Bytes(folder / (awkward.look_alike_stem + ".pmf")),
               std::string("the other file's points\r\n"));
      QCOMPARE(Bytes(folder / (awkward.look_alike_stem + ".mem")), look_alike_input);
    }
  }

  // A message that names such a file shows it readably: a look-alike or '?' where CP932 has no
  // such character, a Shift-JIS name as it was written.
  void messagesShowTheNamesReadably() {
    for (const AwkwardName& awkward : AwkwardNames()) {
      TempFolder folder;
      const std::string missing = folder.Path().string() + "/" + awkward.stem + ".mem";
      ModalAnswerer answerer;
      auto dialog = Open({missing});
      Click(*dialog, id::kOk);
      QCOMPARE(answerer.seen.size(), 2u);
      QCOMPARE(answerer.seen[1].text,
               QStringLiteral("ファイル ") +
                   QString::fromStdString(folder.Path().string() + "/" + awkward.shown + ".mem") +
                   QStringLiteral(" の読み込みに失敗しました"));
    }
  }
};

}  // namespace quorvane::test_support

QTEST_MAIN(quorvane::test_support::NamesTest)
#include "names_test.moc"
