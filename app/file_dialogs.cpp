#include "app/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "app/app_texts.h"
#include "app/qt_text.h"

namespace quorvane {

namespace {

// Qt reads a filter's patterns from the parentheses at its end, separated by blanks; "*.*"
// there would hide files without a dot, which the pattern means to include.
QString ToQtFilter(const FileFilter& filter) {
  QStringList patterns;
  for (const QString& pattern : Cp932ToQString(filter.pattern).split(u';', Qt::SkipEmptyParts)) {
    patterns << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*")
                                                            : pattern.trimmed());
  }
  return Cp932ToQString(filter.display) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// Qt's own file dialog, which refuses a file in a missing folder when asked to.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget& owner, const FileNameRequest& request)
      : QFileDialog(&owner, Cp932ToQString(request.title),
                    NativeNameToQString(request.initial_folder)),
        folder_must_exist_(request.folder_must_exist) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (folder_must_exist_ && !files.isEmpty() && !QFileInfo(files.first()).dir().exists()) {
      QMessageBox::warning(this, windowTitle(), ToQString(app_text::kFolderMissing));
      return;
    }
    QFileDialog::accept();
  }

 private:
  bool folder_must_exist_;
};

}  // namespace

std::optional<QString> PlatformFileDialogs::Choose(QWidget& owner, const FileNameRequest& request) {
  CheckedFileDialog dialog(owner, request);
  // Qt's own dialog everywhere, so that every platform checks the folder the same way.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << ToQtFilter(filter);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(Cp932ToQString(request.default_extension));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(files.first());
}

}  // namespace quorvane
