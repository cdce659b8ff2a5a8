#include "win32/converter_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "conversion/first_token.h"
#include "dialog/dialog_texts.h"
#include "platform/wide_text.h"
#include "resources/resource_ids.h"
#include "win32/dialog_keys.h"
#include "win32/file_dialog.h"
#include "win32/win32_text.h"

namespace quorvane {

namespace {

namespace id = resource_id;

int FieldId(PathField field) {
  return field == PathField::Input ? id::kInputField : id::kOutputField;
}

// The About box: template 100 as it is; OK, Enter, Escape and its close box end it.
INT_PTR CALLBACK AboutProcedure(HWND window, UINT message, WPARAM w, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
    ::EndDialog(window, LOWORD(w));
    return TRUE;
  }
  return FALSE;
}

bool ModifierDown() {
  return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
}

std::wstring CurrentFolder() {
  const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring folder(needed, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(needed, folder.data());
  folder.resize(length < needed ? length : 0);
  return folder;
}

}  // namespace

ConverterWindow::ConverterWindow(HINSTANCE instance, Services services)
    : instance_(instance),
      behaviour_(*this, services.files, services.clock),
      points_window_(instance, services.files, services.clock) {
  // Shared icons belong to the system, which frees them with the module.
  big_icon_ = static_cast<HICON>(::LoadImageW(instance_, MAKEINTRESOURCEW(id::kApplicationIcon),
                                              IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), LR_SHARED));
  small_icon_ = static_cast<HICON>(::LoadImageW(instance_, MAKEINTRESOURCEW(id::kApplicationIcon),
                                                IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

INT_PTR ConverterWindow::Run(std::wstring_view command_line) {
  command_line_ = command_line;
  // The modal loop below gives no window but this dialog its keys.
  const DialogKeys keys;
  const INT_PTR result = ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(id::kMainDialog), nullptr,
                                           DialogProcedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  return result;
}

INT_PTR CALLBACK ConverterWindow::DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, l);
    auto* self = reinterpret_cast<ConverterWindow*>(l);
    self->window_ = window;
    return self->OnInitDialog();
  }
  auto* self = reinterpret_cast<ConverterWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
  return self == nullptr ? FALSE : self->OnMessage(message, w, l);
}

BOOL ConverterWindow::OnInitDialog() {
  AppendAboutItem();
  DialogKeys::UseAccelerators(
      window_, ::LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(id::kMainAccelerators)));
  ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
  ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  const std::optional<std::string> folder = WideToCp932(CurrentFolder());
  // Only the first token names the input: it is cut from the wide text before anything is
  // converted, so that a later word that CP932 cannot hold does not spoil the start.
  behaviour_.Start(folder.value_or(std::string()),
                   GivenFromWide(FirstToken(ArgumentsText(command_line_))));
  // The dialog manager puts the focus on the first tab stop, the input field.
  return TRUE;
}

void ConverterWindow::AppendAboutItem() {
  HMENU menu = ::GetSystemMenu(window_, FALSE);
  if (menu == nullptr) return;
  const wchar_t* text = nullptr;
  const int length =
      ::LoadStringW(instance_, id::kAboutMenuString, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0) return;
  const std::wstring item(text, static_cast<std::size_t>(length));
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu, MF_STRING, id::kAboutCommand, item.c_str());
}

INT_PTR ConverterWindow::OnMessage(UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w));
      return TRUE;
    case WM_SYSCOMMAND:
      if (!behaviour_.OnSysCommand(static_cast<int>(w))) return FALSE;  // the platform's
      ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(w));
      return TRUE;
    case WM_HELP:
      OnHelp();
      return TRUE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(big_icon_);
    case WM_DESTROY:
      DialogKeys::Forget(window_);
      return FALSE;
    default:
      return FALSE;
  }
}

void ConverterWindow::OnCommand(int command, int notification) {
  switch (command) {
    case IDOK:
      behaviour_.OnConvert();
      break;
    case IDCANCEL:
      // Not before the points window's unsaved changes are saved or given up.
      if (points_window_.MayClose()) ::EndDialog(window_, IDCANCEL);
      break;
    case id::kBrowseInput:
      if (notification == BN_CLICKED) behaviour_.OnBrowseInput();
      break;
    case id::kBrowseOutput:
      if (notification == BN_CLICKED) behaviour_.OnBrowseOutput();
      break;
    case id::kVersionCommand:
      behaviour_.OnVersion();
      break;
    case id::kVoiceCombo:
      if (notification == CBN_SELCHANGE) {
        behaviour_.OnSoundRowSelected(SelectedSoundRow());
        points_window_.Follow(PointsOfInput());
      }
      break;
    case id::kIconNumberField:
      // The spin reads a valid number from its field as its position and keeps its last
      // position for anything else, so it always holds the last valid number typed.
      if (notification == EN_CHANGE) {
        ::SendDlgItemMessageW(window_, id::kIconSpin, UDM_GETPOS, 0, 0);
        points_window_.Follow(PointsOfInput());
      }
      break;
    case id::kInputField:
      // Typed, dropped or browsed: every new name passes through the field.
      if (notification == EN_CHANGE) points_window_.Follow(PointsOfInput());
      break;
    case id::kPointsWindowCommand:
      points_window_.Open(window_, PointsOfInput());
      break;
    default:
      break;
  }
}

void ConverterWindow::OnDropFiles(HDROP drop) {
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<GivenName> names;
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    name.resize(::DragQueryFileW(drop, i, name.data(), length + 1));
    names.push_back(GivenFromWide(name));
  }
  ::DragFinish(drop);
  behaviour_.OnDropFiles(names);
}

// F1 without Shift, Ctrl or Alt; the dialog's values stay as they are.
void ConverterWindow::OnHelp() {
  if (ModifierDown()) return;
  Box(ShownText(HelpText()), ShownText(dialog_text::kHelpCaption.cp932), MB_ICONINFORMATION);
}

int ConverterWindow::Box(const std::wstring& text, const std::wstring& caption, UINT icon) {
  return ::MessageBoxW(window_, text.c_str(), caption.c_str(), MB_OK | icon);
}

void ConverterWindow::Show(std::string_view text, std::optional<std::string_view> caption,
                           MessageIcon icon) {
  Box(ShownText(text), caption ? ShownText(*caption) : ProgramBaseName(),
      icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0);
}

// No is the default button; a Yes/No box has no Escape, so Enter alone keeps the files.
bool ConverterWindow::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  return ::MessageBoxW(window_, ShownText(cp932_text).c_str(), ShownText(cp932_caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void ConverterWindow::SetTitle(std::string_view cp932) {
  ::SetWindowTextW(window_, ShownText(cp932).c_str());
}

void ConverterWindow::SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) {
  ::SetDlgItemTextW(window_, id::kInputGroup, ShownText(input_cp932).c_str());
  ::SetDlgItemTextW(window_, id::kOutputGroup, ShownText(output_cp932).c_str());
}

void ConverterWindow::SetSoundNames(std::span<const std::string_view> cp932_names,
                                    int selected_row) {
  HWND combo = Item(id::kVoiceCombo);
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string_view name : cp932_names) {
    ::SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(ShownText(name).c_str()));
  }
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected_row), 0);
}

void ConverterWindow::SetIconRange(int first, int last, int position) {
  HWND spin = Item(id::kIconSpin);
  // Bound to its field, the spin places itself at the field's right edge.
  ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(id::kIconNumberField)), 0);
  ::SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(last, first));
  ::SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(position, 0));
}

void ConverterWindow::SetFieldName(PathField field, std::string_view native) {
  ::SetDlgItemTextW(window_, FieldId(field), ShownText(native).c_str());
}

GivenName ConverterWindow::FieldName(PathField field) const {
  return GivenFromWide(WindowText(Item(FieldId(field))));
}

void ConverterWindow::FocusWholeText(PathField field) {
  HWND edit = Item(FieldId(field));
  ::SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

int ConverterWindow::IconPosition() const {
  // The low word is the position: what the field holds when that is a number in the range,
  // otherwise the position the spin held last.
  return LOWORD(::SendDlgItemMessageW(window_, id::kIconSpin, UDM_GETPOS, 0, 0));
}

int ConverterWindow::SelectedSoundRow() const {
  return static_cast<int>(::SendDlgItemMessageW(window_, id::kVoiceCombo, CB_GETCURSEL, 0, 0));
}

std::optional<std::string> ConverterWindow::SoundText() const {
  return WideToCp932(WindowText(Item(id::kVoiceCombo)));
}

void ConverterWindow::TellUnusableName(std::string_view written) {
  std::wstring text = ShownText(dialog_text::kUnusableName.cp932);
  if (const std::size_t at = text.find(L"%1"); at != std::wstring::npos) {
    text.replace(at, 2, Utf8ToWide(written).value_or(std::wstring()));
  }
  Box(text, ProgramBaseName(), MB_ICONEXCLAMATION);
}

std::optional<GivenName> ConverterWindow::AskFileName(const FileNameRequest& request) {
  std::optional<ChosenFile> chosen = RunFileDialog(window_, request);
  if (!chosen) return std::nullopt;
  return std::move(chosen->name);
}

PointsInput ConverterWindow::PointsOfInput() const {
  const int row = SelectedSoundRow();
  return {FieldName(PathField::Input), IconPosition(), row >= 0 ? row : behaviour_.LastSoundRow()};
}

void ConverterWindow::CloseConverted() {
  if (points_window_.MayClose()) ::EndDialog(window_, IDOK);
}

void ConverterWindow::RunAboutBox() {
  ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(id::kAboutDialog), window_, AboutProcedure, 0);
}

}  // namespace quorvane
