/*
 * Lets the tests run without a person: a timer-driven poller closes and records the active pop-up
 * menu or modal window, a scripted file dialog answers from a queue, and two helpers check focus
 * and type text. The poller fires every 5 ms from construction, so it acts only while an event
 * loop runs, such as a modal exec or a QTRY wait.
 */
#include "dialog_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace quorvane::test_support {

ModalAnswerer::ModalAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
  timer_.start(5);
}

void ModalAnswerer::Poll() {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    QStringList items;
    for (const QAction* action : menu->actions()) items << action->text();
    seen.push_back({QStringLiteral("QMenu"), {}, items.join(u'\n'), QMessageBox::NoIcon});
    menu->close();
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen.push_back({QString::fromLatin1(box->metaObject()->className()), box->windowTitle(),
                    box->text(), box->icon()});
    // A box without an OK button is rejected instead.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    seen.push_back({QString::fromLatin1(dialog->metaObject()->className()),
                    dialog->windowTitle(),
                    {},
                    QMessageBox::NoIcon});
    if (on_dialog) on_dialog(*dialog);
    // The callback may have closed the dialog already; only one still shown is rejected.
    if (dialog->isVisible()) dialog->reject();
  }
}

std::optional<QString> ScriptedFileDialogs::Choose(QWidget&, const FileNameRequest& request) {
  requests.push_back(request);
  if (answers.empty()) return std::nullopt;
  const QString answer = answers.front();
  answers.pop_front();
  // Both an exhausted script and a null entry mean cancel.
  if (answer.isNull()) return std::nullopt;
  return answer;
}

bool HasFocusWithWholeText(const QLineEdit& field) {
  return field.window()->focusWidget() == &field && field.selectedText() == field.text() &&
         (field.text().isEmpty() || field.hasSelectedText());
}

void TypeText(QWidget& widget, const QString& text) {
  // One key event per code point, so a character outside the BMP is never split into surrogate
  // halves.
  for (const char32_t character : text.toUcs4()) {
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                        Qt::NoModifier);
  }
}

}  // namespace quorvane::test_support
