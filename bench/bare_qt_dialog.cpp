// The floor of the dialog's start: a bare Qt dialog with the converter dialog's widgets (the
// controls of template 102, each the plain Qt widget of its kind, at its place, with its text),
// shown modally as the program's only window, with nothing behind it. quorvane_floor_bench ends
// it at its first visible window (first_expose_plugin.cpp), as it ends the dialog program.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include "resources/dialog_template.h"

namespace {

using quorvane::ControlKind;
using quorvane::ControlTemplate;

QString Text(const quorvane::JapaneseText& text) {
  return QString::fromUtf8(text.readable.data(), static_cast<qsizetype>(text.readable.size()));
}

QWidget* Widget(const ControlTemplate& control, QDialog& dialog) {
  switch (control.kind) {
    case ControlKind::Edit:
      return new QLineEdit(Text(control.text), &dialog);
    case ControlKind::PushButton:
      return new QPushButton(Text(control.text), &dialog);
    case ControlKind::GroupBox:
      return new QGroupBox(Text(control.text), &dialog);
    case ControlKind::StaticText:
    case ControlKind::StaticIcon:
      return new QLabel(Text(control.text), &dialog);
    case ControlKind::UpDown:
      return new QSpinBox(&dialog);
    case ControlKind::ComboBox:
      return new QComboBox(&dialog);
    case ControlKind::ListView:
      return new QTreeWidget(&dialog);
  }
  return new QWidget(&dialog);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const quorvane::DialogTemplate& dialog_template = quorvane::MainDialogTemplate();
  QDialog dialog;
  dialog.setWindowTitle(Text(dialog_template.caption));
  // Dialog units as the window system has them: a quarter of the average character width, an
  // eighth of the character height.
  const QFontMetrics metrics(dialog.font());
  const auto x = [&](int units) { return units * metrics.averageCharWidth() / 4; };
  const auto y = [&](int units) { return units * metrics.height() / 8; };
  for (const ControlTemplate& control : dialog_template.controls) {
    Widget(control, dialog)
        ->setGeometry(x(control.rect.x), y(control.rect.y), x(control.rect.width),
                      y(control.rect.height));
  }
  dialog.setFixedSize(x(dialog_template.rect.width), y(dialog_template.rect.height));
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
