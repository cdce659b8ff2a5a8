/*
 * Runs a modal dialog that edits one point or several at once. It fills the fields from a
 * PointEditStart, and on each change reads every field back into a PointEdit and passes it to the
 * Behaviour's preview callback, whose texts fill the preview, warning and refusal lines.
 * DialogProcedure stores the object pointer in DWLP_USER on WM_INITDIALOG and routes later
 * messages through OnMessage to OnCommand. OK ends the dialog only when the confirm callback
 * accepts the values. window_ is set only between WM_INITDIALOG and the end of Run.
 */
#include "win32/point_edit_dialog.h"

#include <commctrl.h>

#include <charconv>
#include <utility>

#include "conversion/point_building.h"
#include "resources/resource_ids.h"
#include "win32/win32_text.h"

namespace quorvane {

namespace {

namespace id = resource_id;

// Text colour that WM_CTLCOLORSTATIC gives the refusal line.
constexpr COLORREF kRefusalColour = RGB(0xB0, 0x00, 0x20);

// The text fields that are disabled when the start covers several points; the icon field and the
// sound combo stay enabled.
constexpr int kTextFields[] = {id::kPointNameField, id::kPointExtraTextField,
                               id::kPointDigitsField};

// Reads a control's text as UTF-8 through its wide text, so characters outside the ANSI code page
// are kept.
std::string Typed(HWND field) {
  return Utf8FromWide(WindowText(field));
}

}  // namespace

PointEditDialog::PointEditDialog(HINSTANCE instance, const PointEditStart& start,
                                 Behaviour behaviour)
    : instance_(instance), start_(start), behaviour_(std::move(behaviour)) {}

// DialogBoxParamW blocks until EndDialog is called. `this` travels as the init parameter and is
// picked up in WM_INITDIALOG. A creation failure (-1) and IDCANCEL both give false.
bool PointEditDialog::Run(HWND owner) {
  const INT_PTR result = ::DialogBoxParamW(instance_, MAKEINTRESOURCEW(id::kPointEditDialog), owner,
                                           DialogProcedure, reinterpret_cast<LPARAM>(this));
  // The dialog is gone by now, so the handle is cleared rather than left naming a destroyed
  // window.
  window_ = nullptr;
  return result == IDOK;
}

INT_PTR CALLBACK PointEditDialog::DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, l);
    auto* self = reinterpret_cast<PointEditDialog*>(l);
    self->window_ = window;
    self->OnInitDialog();
    return FALSE;  // the focus is placed
  }
  // Messages that arrive before WM_INITDIALOG find no pointer here and return FALSE, which leaves
  // them to the default dialog handling.
  auto* self = reinterpret_cast<PointEditDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
  return self == nullptr ? FALSE : self->OnMessage(message, w, l);
}

void PointEditDialog::OnInitDialog() {
  const PointEdit& values = start_.values;
  // With more than one point the text fields are disabled, and the icon field shows the start's
  // text, which may be empty.
  const bool several = start_.points > 1;
  ::SetWindowTextW(Item(id::kPointNameField), WideFromUtf8(values.name).c_str());
  ::SetWindowTextW(Item(id::kPointExtraTextField), WideFromUtf8(values.extra_text).c_str());
  ::SetWindowTextW(Item(id::kPointDigitsField), WideFromUtf8(values.digits).c_str());
  for (const int field : kTextFields) ::EnableWindow(Item(field), several ? FALSE : TRUE);

  // The converter dialog's icon spin. The field shows the number as the start gives it, none for
  // several points whose icons differ: each keeps its own until a number is typed.
  HWND spin = Item(id::kPointIconSpin);
  ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(id::kPointIconField)), 0);
  ::SendMessageW(spin, UDM_SETRANGE32, kFirstIcon, kLastIcon);
  int icon = kFirstIcon;
  // from_chars leaves `icon` unchanged when the text does not start with a number. So "12" puts
  // the spin at 12, while an empty or non-numeric text keeps kFirstIcon. The field's text is then
  // set back to the start's own text.
  std::from_chars(values.icon.data(), values.icon.data() + values.icon.size(), icon);
  ::SendMessageW(spin, UDM_SETPOS32, 0, icon);
  ::SetWindowTextW(Item(id::kPointIconField), WideFromUtf8(values.icon).c_str());

  // The converter dialog's sound list; the field holds what the start names.
  HWND sounds = Item(id::kPointSoundCombo);
  for (const std::string_view name : PointSoundNames()) {
    ::SendMessageW(sounds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownText(name).c_str()));
  }
  const std::wstring sound = WideFromUtf8(values.sound);
  // CB_FINDSTRINGEXACT from -1 searches the whole list without regard to case. When no row
  // matches, it returns CB_ERR, CB_SETCURSEL with it clears the selection, and the next line still
  // puts the name in the edit part.
  const LRESULT row = ::SendMessageW(sounds, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(sound.c_str()));
  ::SendMessageW(sounds, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  ::SetWindowTextW(sounds, sound.c_str());

  // Set only after every field is filled: EN_CHANGE from the SetWindowTextW calls above finds it
  // false and is ignored, so the preview runs once, here.
  filled_ = true;
  ShowPreview();

  // The name when there is one to edit, else the icon; its whole text selected, to be typed over.
  HWND first = Item(several ? id::kPointIconField : id::kPointNameField);
  ::SetFocus(first);
  ::SendMessageW(first, EM_SETSEL, 0, -1);
}

// TRUE marks WM_COMMAND as handled. For WM_CTLCOLORSTATIC, returning a brush makes the dialog
// manager use it for the background, while FALSE leaves the drawing to the default.
INT_PTR PointEditDialog::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      // The refusal stands out in red; the other lines are drawn as the dialog draws them.
      if (reinterpret_cast<HWND>(l) != Item(id::kPointRefusal)) return FALSE;
      ::SetTextColor(reinterpret_cast<HDC>(w), kRefusalColour);
      ::SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
    default:
      return FALSE;
  }
}

void PointEditDialog::OnCommand(int command, int notification) {
  switch (command) {
    case IDOK:
      // The refusal line says why; the values stay until the user changes them.
      if (!behaviour_.confirm(Values())) {
        // A refused confirm leaves the dialog open, and a new preview fills the refusal line from
        // the behaviour.
        ShowPreview();
        return;
      }
      ::EndDialog(window_, IDOK);
      break;
    case IDCANCEL:
      ::EndDialog(window_, IDCANCEL);
      break;
    case id::kPointNameField:
    case id::kPointExtraTextField:
    case id::kPointDigitsField:
    case id::kPointIconField:
      if (notification == EN_CHANGE && filled_) ShowPreview();
      break;
    case id::kPointSoundCombo:
      // CBN_SELCHANGE comes before the combo's edit part shows the new row, so the row is passed
      // on. CB_GETCURSEL gives -1 when nothing is selected, and then Values reads the edit text
      // instead.
      if (notification == CBN_EDITCHANGE) ShowPreview();
      if (notification == CBN_SELCHANGE) {
        ShowPreview(static_cast<int>(::SendMessageW(Item(command), CB_GETCURSEL, 0, 0)));
      }
      break;
    default:
      break;
  }
}

// Builds a PointEdit from the current texts of the controls. The sound comes from the list row
// when one is given, otherwise from the combo's edit text.
PointEdit PointEditDialog::Values(int sound_row) const {
  PointEdit values;
  values.name = Typed(Item(id::kPointNameField));
  values.extra_text = Typed(Item(id::kPointExtraTextField));
  values.digits = Typed(Item(id::kPointDigitsField));
  values.icon = Typed(Item(id::kPointIconField));
  HWND sounds = Item(id::kPointSoundCombo);
  if (sound_row >= 0) {
    const LRESULT length =
        ::SendMessageW(sounds, CB_GETLBTEXTLEN, static_cast<WPARAM>(sound_row), 0);
    // CB_GETLBTEXTLEN returns the length without the terminator, or CB_ERR for a bad row. The
    // buffer holds one more wchar for the terminator that CB_GETLBTEXT writes, and the resize
    // drops it, or empties the name when the copy failed.
    std::wstring name(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(sounds, CB_GETLBTEXT, static_cast<WPARAM>(sound_row),
                                          reinterpret_cast<LPARAM>(name.data()));
    name.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    values.sound = Utf8FromWide(name);
  } else {
    values.sound = Typed(sounds);
  }
  return values;
}

void PointEditDialog::ShowPreview(int sound_row) {
  // Each preview is computed from all fields at once. The four texts replace what the lines held,
  // so an empty refusal clears its line.
  const PointEditPreview preview = behaviour_.preview(Values(sound_row));
  ::SetDlgItemTextW(window_, id::kShownName, ShownText(preview.name).c_str());
  ::SetDlgItemTextW(window_, id::kShownExtraText, ShownText(preview.extra_text).c_str());
  ::SetDlgItemTextW(window_, id::kPointWarnings, ShownText(preview.warnings).c_str());
  ::SetDlgItemTextW(window_, id::kPointRefusal, ShownText(preview.refusal).c_str());
}

}  // namespace quorvane
