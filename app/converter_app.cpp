/*
 * Runs the converter dialog modally with the platform file dialogs and the system's file system
 * and clock, and answers each F1 request with a help box over the dialog.
 */
#include "app/converter_app.h"

#include <QMessageBox>

#include "app/converter_dialog.h"
#include "app/file_dialogs.h"
#include "app/qt_text.h"
#include "dialog/converter_dialog_behaviour.h"
#include "dialog/dialog_texts.h"

namespace quorvane {

bool ConverterApp::InitInstance() {
  PlatformFileDialogs file_dialogs;
  ConverterDialog dialog(arguments_, {file_dialogs, SystemFileSystem(), SystemClock()});
  QObject::connect(&dialog, &ConverterDialog::HelpRequested, &dialog,
                   [&dialog] { OnHelp(dialog); });
  dialog.exec();  // converted or cancelled: the program ends either way
  return false;
}

void ConverterApp::OnHelp(QWidget& owner) {
  QMessageBox box(QMessageBox::Information, ToQString(dialog_text::kHelpCaption),
                  Cp932ToQString(HelpText()), QMessageBox::Ok, &owner);
  // Plain text, so that characters in the help are never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace quorvane
