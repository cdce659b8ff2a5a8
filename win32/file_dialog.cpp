#include "win32/file_dialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "win32/win32_text.h"

namespace quorvane {

namespace {

// The dialog's filter list as the common file dialogs take it: display text and patterns, each
// ended by a NUL, the list by a second one.
std::wstring FilterList(const std::vector<FileFilter>& filters) {
  std::wstring list;
  for (const FileFilter& filter : filters) {
    list += ShownText(filter.display);
    list += L'\0';
    list += ShownText(filter.pattern);
    list += L'\0';
  }
  list += L'\0';
  return list;
}

}  // namespace

std::optional<ChosenFile> RunFileDialog(HWND owner, const FileNameRequest& request) {
  const std::wstring filters = FilterList(request.filters);
  const std::wstring title = ShownText(request.title);
  const std::wstring extension = ShownText(request.default_extension);
  const std::wstring folder = ShownText(request.initial_folder);
  // Room for any path the file system takes, not only MAX_PATH.
  std::vector<wchar_t> chosen(32768, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  // The dialog leaves the process's current folder alone: a relative name typed later still
  // means what it meant at start-up.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (request.confirm_overwrite ? OFN_OVERWRITEPROMPT : 0) |
                 (request.folder_must_exist ? OFN_PATHMUSTEXIST : 0);
  const BOOL confirmed = request.kind == FileDialogKind::Open ? ::GetOpenFileNameW(&dialog)
                                                              : ::GetSaveFileNameW(&dialog);
  if (!confirmed) return std::nullopt;  // cancelled, or the dialog failed
  const int filter = dialog.nFilterIndex > 0 ? static_cast<int>(dialog.nFilterIndex) - 1 : 0;
  return ChosenFile{GivenFromWide(chosen.data()), filter};
}

}  // namespace quorvane
