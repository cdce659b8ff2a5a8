// The About box from both menus, the window menu's other commands, and F1.
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/about_dialog.h"
#include "app/converter_app.h"
#include "app/converter_dialog.h"
#include "app/dialog_message_sink.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/fixed_clock.h"

namespace quorvane::test_support {

namespace {

namespace id = resource_id;

// What the About box showed.
struct AboutContents {
  QString title;
  QStringList texts;
  bool has_icon = false;
  QString button;
  QString tool_tip;
};

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  // Answers the About box by reading it and pressing its OK button.
  void ReadAboutBoxes(ModalAnswerer& answerer) {
    // Installs a callback that records each About box it is handed. A label with a pixmap counts
    // only as the icon; every other label's text is collected.
    answerer.on_dialog = [this](QDialog& dialog) {
      // Aggregate order is title, texts, has_icon, button, tool_tip, so the empty braces and false
      // fill texts, has_icon and button.
      AboutContents contents{dialog.windowTitle(), {}, false, {}, dialog.toolTip()};
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
          contents.has_icon = true;
        } else {
          contents.texts << label->text();
        }
      }
      // If no button carries the kOk control name, the box is recorded with an empty button. The
      // later comparison with "OK" then fails instead of the click being skipped silently.
      if (auto* ok = dialog.findChild<QPushButton*>(ControlName(id::kOk))) {
        contents.button = ok->text();
        ok->click();
      }
      about_boxes_.push_back(contents);
    };
  }
  // Checks that exactly one modal was seen and that it was an AboutDialog with two texts, the icon
  // and OK. It also checks that the converter dialog came back unchanged: still visible, same
  // paths, and focus on the input with all its text selected.
  void ExpectOneAboutBoxAndTheDialogAsItWas(const ModalAnswerer& answerer) {
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(answerer.seen[0].class_name, QStringLiteral("quorvane::AboutDialog"));
    QCOMPARE(about_boxes_.size(), 1u);
    const AboutContents& about = about_boxes_[0];
    QCOMPARE(about.title, QStringLiteral("Quorvaneのﾊﾞｰｼﾞｮﾝ情報"));
    QVERIFY(about.texts.contains(QStringLiteral("Quorvane Version 1.000")));
    // Two texts means the version line and exactly one other label; any extra label fails here.
    QCOMPARE(about.texts.size(), 2);
    // The fixed texts stay; the build's version is the box's tool tip.
    QCOMPARE(about.tool_tip, QStringLiteral("quorvane " QUORVANE_VERSION));
    QVERIFY(about.has_icon);
    QCOMPARE(about.button, QStringLiteral("OK"));
    QVERIFY(dialog_->isVisible());
    QCOMPARE(input_->text(), QStringLiteral("/data/route.mem"));
    QCOMPARE(output_->text(), QStringLiteral("/data/route.pmf"));
    QCOMPARE(dialog_->InputPath(), std::string("/data/route.mem"));
    QTRY_VERIFY(HasFocusWithWholeText(*input_));
  }

  ScriptedFileDialogs file_dialogs_;
  FixedClock clock_ = JanuaryFifthClock();
  std::unique_ptr<ConverterDialog> dialog_;
  QLineEdit* input_ = nullptr;
  QLineEdit* output_ = nullptr;
  std::vector<AboutContents> about_boxes_;

 private slots:
  // Qt calls init before each test function, so the recorded boxes are cleared and a fresh dialog
  // is built. Given one argument path, the dialog fills the input and derives the output as
  // /data/route.pmf.
  void init() {
    about_boxes_.clear();
    dialog_ = std::make_unique<ConverterDialog>(
        std::vector<std::string>{"/data/route.mem"},
        ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog_->show();
    QApplication::setActiveWindow(dialog_.get());
    // The wait's result is ignored; the focus checks that depend on activation use QTRY_VERIFY,
    // which retries until it passes or times out.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog_.get());
    input_ = dialog_->findChild<QLineEdit*>(ControlName(id::kInputField));
    output_ = dialog_->findChild<QLineEdit*>(ControlName(id::kOutputField));
  }
  void cleanup() { dialog_.reset(); }

  void versionInTheHelpMenuOpensTheAboutBox() {
    ModalAnswerer answerer;
    ReadAboutBoxes(answerer);
    // The Help popup is the menu bar's last action and its first item is the version command,
    // matching the order of the main menu table.
    QAction* version = dialog_->findChild<QMenuBar*>()->actions().back()->menu()->actions()[0];
    version->trigger();
    ExpectOneAboutBoxAndTheDialogAsItWas(answerer);
  }

  void theWindowMenuEndsWithASeparatorAndTheAboutItem() {
    const QList<QAction*> items = dialog_->WindowMenu().actions();
    QVERIFY(items.size() >= 3);
    // The separator must sit directly before the last item, which is the About item.
    QVERIFY(items[items.size() - 2]->isSeparator());
    QCOMPARE(items.last()->text(), QStringLiteral("Quorvane のﾊﾞｰｼﾞｮﾝ情報(&A)..."));

    ModalAnswerer answerer;
    ReadAboutBoxes(answerer);
    items.last()->trigger();
    ExpectOneAboutBoxAndTheDialogAsItWas(answerer);
  }

  void theRightMouseButtonOpensTheWindowMenu() {
    ModalAnswerer answerer;
    // Chooses a point inside the dialog near its lower-left corner and sends the event with both
    // local and global positions, as a real right click would.
    const QPoint at(5, dialog_->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, dialog_->mapToGlobal(at));
    QApplication::sendEvent(dialog_.get(), &event);
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(answerer.seen[0].class_name, QStringLiteral("QMenu"));
    QVERIFY(answerer.seen[0].text.endsWith(QStringLiteral("Quorvane のﾊﾞｰｼﾞｮﾝ情報(&A)...")));
  }

  void windowCommandsSixteenToThirtyOneOpenTheAboutBox_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("boxes");
    // 16 is the first command that opens the box; 15 lies just below that range and must open
    // nothing.
    QTest::newRow("16") << 16 << 1;
    QTest::newRow("15") << 15 << 0;
  }
  void windowCommandsSixteenToThirtyOneOpenTheAboutBox() {
    QFETCH(int, command);
    QFETCH(int, boxes);
    ModalAnswerer answerer;
    dialog_->OnSysCommand(command);
    QCOMPARE(int(answerer.seen.size()), boxes);
    QVERIFY(dialog_->isVisible());
  }

  void theCloseItemCancelsTheDialog() {
    // The close command rejects the dialog, so result() reads Rejected, not Accepted.
    dialog_->OnSysCommand(ConverterDialog::kCloseCommand);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  }

  void f1ShowsHelpAndChangesNothing() {
    ModalAnswerer answerer;
    // The test connects HelpRequested to ConverterApp::OnHelp itself, so the help box that appears
    // is the application's.
    QObject::connect(dialog_.get(), &ConverterDialog::HelpRequested, dialog_.get(),
                     [this] { ConverterApp::OnHelp(*dialog_); });
    input_->setFocus();
    // Shift+F1 must show nothing; only plain F1 opens help.
    QTest::keyClick(input_, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(answerer.seen.empty());
    QTest::keyClick(input_, Qt::Key_F1);
    QCOMPARE(answerer.seen.size(), 1u);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Quorvane の使い方"));
    QVERIFY(answerer.seen[0].text.contains(QStringLiteral("変換")));
    QVERIFY(answerer.seen[0].text.contains(QStringLiteral("(.mem) をポイント ファイル (.pmf)")));
    QVERIFY(answerer.seen[0].text.contains(QStringLiteral("(1から31)")));
    QCOMPARE(input_->text(), QStringLiteral("/data/route.mem"));
    QCOMPARE(output_->text(), QStringLiteral("/data/route.pmf"));
    QCOMPARE(dialog_->OutputPath(), std::string("/data/route.pmf"));
  }

  void theAboutBoxClosesWithEscape() {
    // Builds the box directly, without going through a menu, and parents it on the converter
    // dialog.
    AboutDialog about(dialog_.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
  }
};

}  // namespace quorvane::test_support

QTEST_MAIN(quorvane::test_support::AboutBoxTest)
#include "about_box_test.moc"
