// The dialog's Tab chain: Tab and Shift+Tab visit every enabled control once, in the order of
// the window's template, and come back round.
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/converter_dialog.h"
#include "app/template_dialog.h"
#include "dialog_test_support.h"
#include "resources/resource_ids.h"
#include "support/fixed_clock.h"

namespace quorvane::test_support {

namespace id = resource_id;

class TabChainTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ConverterDialog> Open() {
    auto dialog = std::make_unique<ConverterDialog>(
        std::vector<std::string>{},
        ConverterDialog::Services{file_dialogs_, SystemFileSystem(), clock_});
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(dialog.get());
    return dialog;
  }

  // The control that has the focus, named by its template id: the focus may sit in a part of a
  // compound control (the spin box's or the combo box's own edit field), which counts as the
  // control itself.
  static int FocusedControl(const ConverterDialog& dialog) {
    for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
      if (widget == &dialog) break;
      for (const int control : kTemplateOrder) {
        if (widget->objectName() == ControlName(control)) return control;
      }
    }
    return 0;
  }

  // The tab stops of template 102 in template order; the icon number field and its up-down
  // control are one stop.
  static constexpr int kTemplateOrder[] = {id::kInputField, id::kOutputField, id::kOk,
                                           id::kCancel,     id::kBrowseInput, id::kBrowseOutput,
                                           id::kIconSpin,   id::kVoiceCombo};
  static constexpr int kStops = static_cast<int>(std::size(kTemplateOrder));

  ScriptedFileDialogs file_dialogs_;
  FixedClock clock_ = JanuaryFifthClock();

 private slots:
  void tabAndShiftTabVisitEveryControlOnceInTemplateOrder_data() {
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
  }
  void tabAndShiftTabVisitEveryControlOnceInTemplateOrder() {
    QFETCH(bool, backwards);
    auto dialog = Open();
    QTRY_COMPARE(FocusedControl(*dialog), static_cast<int>(id::kInputField));

    // Two rounds, so that leaving the last stop (the voice combo going forwards) is walked too.
    for (int step = 1; step <= 2 * kStops; ++step) {
      QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                      backwards ? Qt::ShiftModifier : Qt::NoModifier);
      const int index = backwards ? ((-step % kStops) + kStops) % kStops : step % kStops;
      QCOMPARE(FocusedControl(*dialog), kTemplateOrder[index]);
    }
  }

  // Starting in the middle, from each stop: the next stop forwards, the previous backwards.
  void everyStopLeadsToItsNeighbours() {
    auto dialog = Open();
    for (int index = 0; index < kStops; ++index) {
      for (const bool backwards : {false, true}) {
        dialog->findChild<QWidget*>(ControlName(kTemplateOrder[index]))
            ->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const int next = (index + (backwards ? kStops - 1 : 1)) % kStops;
        QCOMPARE(FocusedControl(*dialog), kTemplateOrder[next]);
      }
    }
  }
};

}  // namespace quorvane::test_support

QTEST_MAIN(quorvane::test_support::TabChainTest)
#include "tab_chain_test.moc"
