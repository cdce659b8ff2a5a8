#include "app/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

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
  std::optional<ChosenSaveName> chosen = ChooseWithFilter(owner, request);
  if (!chosen) return std::nullopt;
  return std::move(chosen->path);
}

std::optional<ChosenSaveName> PlatformFileDialogs::ChooseWithFilter(
    QWidget& owner, const FileNameRequest& request) {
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
  // A name typed without an extension takes the selected filter's, when it names a single one.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& selected) {
    const qsizetype index = filters.indexOf(selected);
    if (index < 0 || request.default_extension.empty()) return;
    const QString pattern =
        Cp932ToQString(request.filters[static_cast<std::size_t>(index)].pattern);
    if (pattern.startsWith(QStringLiteral("*.")) && !pattern.contains(u';') &&
        pattern != QStringLiteral("*.*")) {
      dialog.setDefaultSuffix(pattern.mid(2));
    }
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  const int filter =
      static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
  return ChosenSaveName{QDir::toNativeSeparators(files.first()), filter};
}

}  // namespace quorvane
