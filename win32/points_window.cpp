/*
 * Implements the modeless points window: a resizable dialog with a list view of points, a count
 * line, a message that can take the list's place, and buttons whose commands go to behaviour_. The
 * behaviour in turn drives the window through the Set, Show, Ask, Copy and Open methods, which are
 * built on list-view messages, message boxes, the clipboard and the shell. Open creates the dialog
 * once and reuses it. WM_INITDIALOG sets window_ and WM_DESTROY clears it, so Follow does nothing
 * while no window exists. Every resize lays the controls out again from the template's rectangles
 * in dialog units.
 */
#include "win32/points_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/wide_text.h"
#include "resources/resource_ids.h"
#include "win32/dialog_keys.h"
#include "win32/file_dialog.h"
#include "win32/point_edit_dialog.h"
#include "win32/question_dialogs.h"
#include "win32/win32_text.h"

namespace quorvane {

namespace {

namespace id = resource_id;

constexpr int kGap = 8;  // pixels between the converter dialog and the window below it

// How a control follows the window's size: the list (or the message in its place) grows with
// it, the count line keeps its distance to the bottom edge, the buttons to the bottom and the
// right edge. The distances are the template's, in dialog units, so that they follow the font
// and the DPI as the template's own layout does.
enum class Anchor { Fill, BottomLeft, BottomRight };
struct Anchored {
  int id;
  Anchor anchor;
};
// Arrange looks each entry up in the template by id on every resize; an id the template lacks is
// skipped.
constexpr Anchored kAnchored[] = {
    {id::kPointList, Anchor::Fill},           {id::kPointMessage, Anchor::Fill},
    {id::kPointCount, Anchor::BottomLeft},    {id::kEditPoint, Anchor::BottomLeft},
    {id::kAddPoint, Anchor::BottomLeft},      {id::kDeletePoints, Anchor::BottomLeft},
    {id::kCheckOnMap, Anchor::BottomLeft},    {id::kSavePoints, Anchor::BottomRight},
    {id::kSavePointsAs, Anchor::BottomRight}, {id::kOpenOnMap, Anchor::BottomLeft},
    {id::kExportPoints, Anchor::BottomLeft},  {id::kCancel, Anchor::BottomRight},
};

// WM_COMMAND's notification code of a command that an accelerator sends.
constexpr int kFromAccelerator = 1;

// Linear search of the template's controls; nullptr when no control has the id.
const ControlTemplate* TemplateControl(int control_id) {
  for (const ControlTemplate& control : PointsDialogTemplate().controls) {
    if (control.id == control_id) return &control;
  }
  return nullptr;
}

// GetKeyState sets the high bit, which makes the short negative, when Control was down as the
// current message was queued.
bool ControlDown() {
  return ::GetKeyState(VK_CONTROL) < 0;
}

// The clipboard's text has CR LF line ends.
std::wstring WithCrLf(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Inserts a CR before each LF that does not already follow one, so "a\nb\r\nc" becomes
    // "a\r\nb\r\nc". A lone CR is kept as it is.
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

OpenOutcome OpenByShell(HWND window, const std::wstring& what) {
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(window, L"open", what.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 on success. SE_ERR_NOASSOC or the last error
  // ERROR_NO_ASSOCIATION mean no program is registered for the item.
  if (result > 32) return OpenOutcome::Opened;
  if (result == SE_ERR_NOASSOC || ::GetLastError() == ERROR_NO_ASSOCIATION) {
    return OpenOutcome::NoProgram;
  }
  return OpenOutcome::Failed;
}

// Deletes each entry that FindFirstFileW lists, skipping "." and "..", then removes the folder
// itself. No result is checked.
void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring_view name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

// behaviour_ is given this window, through which it calls the Set and Ask methods back.
PointsWindow::PointsWindow(HINSTANCE instance, const FileSystem& files, const LocalClock& clock)
    : instance_(instance), behaviour_(*this, files, clock) {}

PointsWindow::~PointsWindow() {
  if (window_ != nullptr) ::DestroyWindow(window_);
  // The folder exists only when TemporaryFolder created it for this window.
  if (!temporary_folder_.empty()) RemoveFolder(temporary_folder_);
}

void PointsWindow::Open(HWND owner, const PointsInput& input) {
  // The dialog is created only when none exists, and a failed creation returns before any refresh.
  // Refresh comes before WidenForColumns so that the widths are measured on the first points'
  // columns, and only a new window is widened.
  const bool made = window_ == nullptr;
  if (made) {
    // WM_INITDIALOG sets window_.
    if (::CreateDialogParamW(instance_, MAKEINTRESOURCEW(id::kPointsDialog), owner, DialogProcedure,
                             reinterpret_cast<LPARAM>(this)) == nullptr) {
      return;
    }
  }
  behaviour_.Refresh(input);
  if (made) WidenForColumns();
  ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(window_);
  // A new window starts on the list, which its initialisation may have hidden until the points
  // were in; an open one keeps its focus.
  if (made) {
    ::SendMessageW(window_, WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(::GetNextDlgTabItem(window_, nullptr, FALSE)), TRUE);
  }
}

void PointsWindow::Follow(const PointsInput& input) {
  // Without a window there is nothing to refresh; the next Open refreshes the new one.
  if (window_ != nullptr) behaviour_.Refresh(input);
}

bool PointsWindow::MayClose() {
  return window_ == nullptr || behaviour_.OnClosing();
}

INT_PTR CALLBACK PointsWindow::DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, l);
    auto* self = reinterpret_cast<PointsWindow*>(l);
    self->window_ = window;
    // GW_OWNER returns the owner passed to CreateDialogParamW, under which the window is placed.
    self->OnInitDialog(::GetWindow(window, GW_OWNER));
    return TRUE;  // the focus goes to the first tab stop, the list
  }
  auto* self = reinterpret_cast<PointsWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
  return self == nullptr ? FALSE : self->OnMessage(message, w, l);
}

void PointsWindow::OnInitDialog(HWND owner) {
  // The keys and accelerators registered here for this window are forgotten again in WM_DESTROY.
  DialogKeys::UseDialogKeys(window_);
  DialogKeys::UseAccelerators(
      window_, ::LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(id::kPointsAccelerators)));
  // A shared icon belongs to the system, which frees it with the module.
  for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
    // The application icon is loaded at the system's large and at its small icon size and set on
    // the window for each.
    const int size = ::GetSystemMetrics(metric);
    HANDLE icon = ::LoadImageW(instance_, MAKEINTRESOURCEW(id::kApplicationIcon), IMAGE_ICON, size,
                               size, LR_SHARED);
    ::SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
  ::SendDlgItemMessageW(window_, id::kPointList, LVM_SETEXTENDEDLISTVIEWSTYLE,
                        LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP,
                        LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);

  // The window is placed while it still has its template size, before Start.
  PlaceBelow(owner);
  behaviour_.Start();
}

// Below the converter dialog, so that the input field it follows stays in view, and inside the
// screen that shows it.
void PointsWindow::PlaceBelow(HWND owner) {
  // Without an owner the window keeps the position that the template gives it.
  if (owner == nullptr) return;
  RECT above{};
  ::GetWindowRect(owner, &above);
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& area = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = std::max<int>(area.left, std::min<int>(above.left, area.right - width));
  // Each edge is clamped into the work area. With a work area 1080 high, an owner bottom of 900
  // and a height of 300, min(908, 780) gives 780, so the window overlaps the owner rather than
  // leave the screen.
  const int top = std::max<int>(area.top, std::min<int>(above.bottom + kGap, area.bottom - height));
  ::SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// As wide as the columns of the first points shown, as far as the screen allows, so that the
// user need not scroll sideways; the window is never narrowed.
void PointsWindow::WidenForColumns() {
  HWND list = Item(id::kPointList);
  int columns = 0;
  for (int column = 0; column < kPointsColumnCount; ++column) {
    columns += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
  }
  RECT list_place{};
  ::GetWindowRect(list, &list_place);
  RECT list_client{};
  ::GetClientRect(list, &list_client);
  // The list's borders and a vertical scroll bar beside the columns.
  const int wanted = columns + (list_place.right - list_place.left) - list_client.right +
                     ::GetSystemMetrics(SM_CXVSCROLL);
  // wanted is the columns' total, plus the list's borders (window width minus client width), plus
  // a scroll bar. With columns of 700, a list 520 wide with a client 516 wide, and a scroll bar of
  // 17, wanted is 721 and extra is 201.
  const int extra = wanted - (list_place.right - list_place.left);
  if (extra <= 0) return;
  RECT frame{};
  ::GetWindowRect(window_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& area = monitor.rcWork;
  // The window grows by extra, but no wider than the work area, and moves left when its right edge
  // would leave it. The WM_SIZE this SetWindowPos causes lets Arrange widen the list.
  const int width = std::min<int>(frame.right - frame.left + extra, area.right - area.left);
  const int left = std::max<int>(area.left, std::min<int>(frame.left, area.right - width));
  ::SetWindowPos(window_, nullptr, left, frame.top, width, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// MapDialogRect converts the template's dialog units with this dialog's font, so it needs a
// window.
RECT PointsWindow::Pixels(const DialogRect& units) const {
  RECT place{units.x, units.y, units.x + units.width, units.y + units.height};
  ::MapDialogRect(window_, &place);
  return place;
}

INT_PTR PointsWindow::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      // Only clicks and accelerator commands are acted on; every other notification code is
      // dropped.
      if (HIWORD(w) == BN_CLICKED || HIWORD(w) == kFromAccelerator) OnCommand(LOWORD(w));
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(l));
    case WM_SIZE:
      // A minimised size says nothing about the layout, so the controls keep their places. window_
      // is still null for a WM_SIZE that comes before the initialisation.
      if (w != SIZE_MINIMIZED && window_ != nullptr) Arrange(LOWORD(l), HIWORD(l));
      return TRUE;
    case WM_GETMINMAXINFO: {
      if (window_ == nullptr) return FALSE;  // while it is made, before the initialisation
      // No smaller than the template makes it.
      const DialogRect& size = PointsDialogTemplate().rect;
      // The template's client size in pixels, grown by AdjustWindowRectEx to a frame with the
      // window's styles, is the smallest size the user can drag to.
      RECT frame = Pixels({0, 0, size.width, size.height});
      ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(window_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(::GetWindowLongW(window_, GWL_EXSTYLE)));
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {frame.right - frame.left,
                                                          frame.bottom - frame.top};
      return TRUE;
    }
    case WM_DESTROY:
      DialogKeys::Forget(window_);
      // Cleared so that Open makes a new dialog next time and Follow does nothing until then.
      window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void PointsWindow::OnCommand(int command) {
  switch (command) {
    case IDCANCEL:  // 閉じる, Escape and the close box
      // The window stays open when the behaviour refuses.
      if (behaviour_.OnClosing()) ::DestroyWindow(window_);
      break;
    case IDOK:
      // Enter when no button has the focus: no button is the default, so Enter edits the rows
      // of the list that has the focus.
      if (::GetFocus() == Item(id::kPointList)) EditSelected();
      break;
    case id::kOpenOnMap:
      behaviour_.OnOpenOnMap();
      break;
    case id::kExportPoints:
      behaviour_.OnExport();
      break;
    case id::kEditPoint:
      EditSelected();
      break;
    case id::kAddPoint:
      // Only an added point goes on to editing, which starts from behaviour_.BeginEdit.
      if (behaviour_.OnAddPoint()) EditSelected();
      break;
    case id::kDeletePoints:
      behaviour_.OnDelete();
      break;
    case id::kCheckOnMap:
      behaviour_.OnCheckOnMap();
      break;
    case id::kSavePoints:
      (void)behaviour_.OnSave();
      break;
    case id::kSavePointsAs:
      (void)behaviour_.OnSaveAs();
      break;
    case id::kMoveUpCommand:
    case id::kMoveDownCommand:
      behaviour_.OnMove(command == id::kMoveUpCommand);
      break;
    case id::kUndoCommand:
      behaviour_.OnUndo();
      break;
    case id::kRedoCommand:
      behaviour_.OnRedo();
      break;
    case id::kPasteCommand:
      // UTF-8 text, or empty when the clipboard cannot be opened or holds no Unicode text.
      behaviour_.OnPaste(ClipboardText());
      break;
    default:
      break;
  }
}

INT_PTR PointsWindow::OnNotify(const NMHDR& header) {
  // Notifications from other controls return FALSE, which leaves them to the default handling.
  if (header.idFrom != static_cast<UINT_PTR>(id::kPointList)) return FALSE;
  if (header.code == LVN_COLUMNCLICK) {
    const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
    // The column index is checked before it becomes a PointsColumn.
    if (click.iSubItem >= 0 && click.iSubItem < kPointsColumnCount) {
      behaviour_.OnSortByColumn(static_cast<PointsColumn>(click.iSubItem));
    }
    return TRUE;
  }
  if (header.code == NM_DBLCLK) {
    // iItem is -1 for a double-click outside any row, which does nothing.
    if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) EditSelected();
    return TRUE;
  }
  // With Control down, C copies through the behaviour, and A selects every row, since
  // LVM_SETITEMSTATE with index -1 applies the state to all items.
  if (header.code == LVN_KEYDOWN && ControlDown()) {
    const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
    if (key.wVKey == 'C') {
      behaviour_.OnCopy();
    } else if (key.wVKey == 'A') {
      LVITEMW all{};
      all.stateMask = LVIS_SELECTED;
      all.state = LVIS_SELECTED;
      ::SendMessageW(header.hwndFrom, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&all));
    }
    return TRUE;
  }
  return FALSE;
}

// Each control is placed from its template rectangle, not its current place, so repeated resizes
// add up no error. dx and dy, clamped at zero, are how far the client exceeds the template. For a
// template client of 400x300 px and a client of 520x360, the list grows by 120x60, bottom-left
// controls move 60 down, and bottom-right ones move 120 right and 60 down.
void PointsWindow::Arrange(int width, int height) {
  const DialogRect& size = PointsDialogTemplate().rect;
  const RECT client = Pixels({0, 0, size.width, size.height});
  const int dx = std::max<int>(0, width - client.right);
  const int dy = std::max<int>(0, height - client.bottom);
  HDWP moves = ::BeginDeferWindowPos(static_cast<int>(std::size(kAnchored)));
  for (const Anchored& control : kAnchored) {
    const ControlTemplate* placed = TemplateControl(control.id);
    // A failed BeginDeferWindowPos or DeferWindowPos leaves moves null. The controls after it are
    // then skipped, and EndDeferWindowPos is not called.
    if (placed == nullptr || moves == nullptr) continue;
    RECT place = Pixels(placed->rect);
    switch (control.anchor) {
      case Anchor::Fill:
        place.right += dx;
        place.bottom += dy;
        break;
      case Anchor::BottomLeft:
        ::OffsetRect(&place, 0, dy);
        break;
      case Anchor::BottomRight:
        ::OffsetRect(&place, dx, dy);
        break;
    }
    moves = ::DeferWindowPos(moves, Item(control.id), nullptr, place.left, place.top,
                             place.right - place.left, place.bottom - place.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves != nullptr) ::EndDeferWindowPos(moves);
  ::InvalidateRect(window_, nullptr, TRUE);
}

// Each column is first sized to its widest cell, then widened to its heading's text width plus a
// margin when the heading is wider.
void PointsWindow::FitColumns() {
  HWND list = Item(id::kPointList);
  HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
  // Room beside a heading for the header's margins and its sort mark, in dialog units so that
  // it grows with the font.
  RECT margin{0, 0, 16, 0};
  ::MapDialogRect(window_, &margin);
  for (int column = 0; column < kPointsColumnCount; ++column) {
    // As wide as the widest cell, and never narrower than the heading.
    ::SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                   MAKELPARAM(LVSCW_AUTOSIZE, 0));
    wchar_t heading[128] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = heading;
    item.cchTextMax = 128;
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&item));
    const int heading_width = static_cast<int>(::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                              reinterpret_cast<LPARAM>(heading))) +
                              margin.right;
    const int width = static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    // Columns only grow here: cells of 40 px and a heading of 60 px with a 24 px margin give 84.
    if (width < heading_width) {
      ::SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                     MAKELPARAM(heading_width, 0));
    }
  }
}

void PointsWindow::Show(std::string_view text, std::optional<std::string_view> caption,
                        MessageIcon icon) {
  // Without a caption the program's base name titles the box. Only Exclamation adds an icon.
  const std::wstring shown_caption = caption ? ShownText(*caption) : ProgramBaseName();
  ::MessageBoxW(window_, ShownText(text).c_str(), shown_caption.c_str(),
                MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0));
}

void PointsWindow::SetColumns(std::span<const std::string_view> cp932_headings) {
  HWND list = Item(id::kPointList);
  // Deletes column 0 until the call fails because no column is left.
  while (::SendMessageW(list, LVM_DELETECOLUMN, 0, 0) != 0) {
  }
  int column = 0;
  for (const std::string_view heading : cp932_headings) {
    std::wstring text = ShownText(heading);
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    // A list view keeps its first column left-aligned whatever it is asked.
    entry.fmt = column != 0 && IsNumberColumn(static_cast<PointsColumn>(column)) ? LVCFMT_RIGHT
                                                                                 : LVCFMT_LEFT;
    entry.pszText = text.data();
    entry.iSubItem = column;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&entry));
    ++column;
  }
  FitColumns();
}

// Refills the list with redraw turned off. LVM_SETITEMCOUNT reserves room for all rows, column 0
// inserts each row, and the other columns set its subitem texts. Every row's texts are read for
// columns 0 to kPointsColumnCount - 1.
void PointsWindow::SetRows(std::span<const PointsRowTexts> rows) {
  HWND list = Item(id::kPointList);
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  ::SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows.size()), 0);
  int row = 0;
  for (const PointsRowTexts& texts : rows) {
    for (int column = 0; column < kPointsColumnCount; ++column) {
      std::wstring text = ShownText(texts[static_cast<std::size_t>(column)]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.iSubItem = column;
      item.pszText = text.data();
      ::SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW,
                     static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    ++row;
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The columns are fitted to the new contents, and the list is invalidated because turning redraw
  // back on does not repaint it.
  FitColumns();
  ::InvalidateRect(list, nullptr, TRUE);
}

// Clears both sort arrows on every heading, then sets one on the given column; with no column, no
// heading keeps a mark.
void PointsWindow::SetSortMark(std::optional<PointsColumn> column, bool ascending) {
  HWND header =
      reinterpret_cast<HWND>(::SendDlgItemMessageW(window_, id::kPointList, LVM_GETHEADER, 0, 0));
  const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int at = 0; at < count; ++at) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column && static_cast<int>(*column) == at)
      item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    ::SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  }
}

void PointsWindow::SetCountLine(std::string_view cp932) {
  ::SetDlgItemTextW(window_, id::kPointCount, ShownText(cp932).c_str());
}

// A non-empty text hides the list and shows the message in its place, and an empty text brings the
// list back. The focus leaves the list for the close button before the list is hidden, so it never
// rests on a hidden control.
void PointsWindow::SetMessage(std::string_view cp932) {
  const bool show_message = !cp932.empty();
  ::SetDlgItemTextW(window_, id::kPointMessage, ShownText(cp932).c_str());
  HWND list = Item(id::kPointList);
  if (show_message && ::GetFocus() == list) {
    ::SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
  }
  ::ShowWindow(list, show_message ? SW_HIDE : SW_SHOW);
  ::ShowWindow(Item(id::kPointMessage), show_message ? SW_SHOW : SW_HIDE);
}

void PointsWindow::EnableMapCommands(bool enabled) {
  HWND focus = ::GetFocus();
  // The focus leaves these buttons before they are disabled, so it is not left on a disabled
  // control.
  if (!enabled && (focus == Item(id::kCheckOnMap) || focus == Item(id::kOpenOnMap) ||
                   focus == Item(id::kExportPoints))) {
    ::SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
  }
  ::EnableWindow(Item(id::kCheckOnMap), enabled);
  ::EnableWindow(Item(id::kOpenOnMap), enabled);
  ::EnableWindow(Item(id::kExportPoints), enabled);
}

std::vector<int> PointsWindow::SelectedRows() const {
  std::vector<int> rows;
  HWND list = Item(id::kPointList);
  int at = -1;
  // LVM_GETNEXTITEM from -1 starts at the first item, and each call continues after the row last
  // found, so the rows come in ascending order until -1 ends the loop.
  while ((at = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(at),
                                               LVNI_SELECTED))) >= 0) {
    rows.push_back(at);
  }
  return rows;
}

void PointsWindow::CopyText(std::string_view cp932) {
  const std::wstring text = WithCrLf(ShownText(cp932));
  // The terminator is included: 5 characters take 12 bytes, the movable global memory that
  // CF_UNICODETEXT needs.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return;
  if (void* place = ::GlobalLock(memory)) {
    std::memcpy(place, text.c_str(), bytes);
    ::GlobalUnlock(memory);
  }
  if (::OpenClipboard(window_)) {
    ::EmptyClipboard();
    // The clipboard owns the memory once it took it.
    if (::SetClipboardData(CF_UNICODETEXT, memory) != nullptr) memory = nullptr;
    ::CloseClipboard();
  }
  // The memory is freed here when the clipboard could not be opened or did not take it.
  if (memory != nullptr) ::GlobalFree(memory);
}

// The folder is created on the first call under the temp path, and later calls return the same
// name. The result is nullopt when the temp path fails or is too long, or when none of the 100
// names can be created.
std::optional<std::string> PointsWindow::TemporaryFolder() {
  if (temporary_folder_.empty()) {
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    // GetTempPathW returns 0 on failure and a larger size when the buffer is too small, so both
    // are refused.
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    // One folder per window's life, named after the process so that two programs never share.
    for (unsigned attempt = 0; attempt < 100 && temporary_folder_.empty(); ++attempt) {
      std::wstring folder = std::wstring(base, length) + L"Quorvane-" +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(attempt);
      // CreateDirectoryW fails for a name that already exists, so the attempt number rises until a
      // name is free: Quorvane-<pid>-0, then -1, and so on.
      if (::CreateDirectoryW(folder.c_str(), nullptr)) temporary_folder_ = std::move(folder);
    }
    if (temporary_folder_.empty()) return std::nullopt;
  }
  return WideToCp932(temporary_folder_);
}

OpenOutcome PointsWindow::OpenWithDesktop(std::string_view native_path) {
  return OpenByShell(window_, ShownText(native_path));
}

bool PointsWindow::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  return ::MessageBoxW(window_, ShownText(cp932_text).c_str(), ShownText(cp932_caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::optional<SaveChoice> PointsWindow::AskSaveName(const FileNameRequest& request) {
  // A name typed without an extension gets the selected filter's: the common dialog adds it
  // when it is given a default extension.
  std::optional<ChosenFile> chosen = RunFileDialog(window_, request);
  if (!chosen) return std::nullopt;
  return SaveChoice{std::move(chosen->name), chosen->filter};
}

void PointsWindow::EditSelected() {
  // The user hears a beep when the behaviour gives nothing to edit.
  const std::optional<PointEditStart> start = behaviour_.BeginEdit();
  if (!start) {
    ::MessageBeep(MB_OK);
    return;
  }
  // The dialog keeps a reference to *start, which lives until Run returns. Whatever the result,
  // the focus goes back to the list.
  PointEditDialog dialog(
      instance_, *start,
      {[this](const PointEdit& edit) { return behaviour_.PreviewEdit(edit); },
       [this](const PointEdit& edit) { return behaviour_.OnEditConfirmed(edit); }});
  (void)dialog.Run(window_);
  ::SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id::kPointList)), TRUE);
}

std::string PointsWindow::ClipboardText() const {
  std::string text;
  // Gives empty text when the clipboard cannot be opened or holds no Unicode text. The lock is
  // released before the clipboard closes.
  if (!::OpenClipboard(window_)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = Utf8FromWide(chars);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

// First clears selection and focus from every row (index -1), then selects each given row and
// gives the focus to the first of them.
void PointsWindow::SelectRows(std::span<const int> rows) {
  HWND list = Item(id::kPointList);
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  for (const int row : rows) {
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | (row == rows.front() ? LVIS_FOCUSED : 0);
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&selected));
  }
  if (!rows.empty()) {
    // Shift with the arrows or a click extends the selection from the first of them.
    ::SendMessageW(list, LVM_SETSELECTIONMARK, 0, rows.front());
    ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows.front()), FALSE);
  }
}

SaveAnswer PointsWindow::AskSaveChanges(std::string_view cp932_text,
                                        std::string_view cp932_caption) {
  return AskSaveChangesOver(window_, instance_, ShownText(cp932_text), ShownText(cp932_caption));
}

std::optional<std::string> PointsWindow::AskLine(std::string_view cp932_label,
                                                 std::string_view cp932_caption,
                                                 std::string_view initial_utf8) {
  // nullopt when the user cancels. The initial text and the answer are UTF-8, while the label and
  // the caption arrive as cp932 text.
  const std::optional<std::wstring> line =
      AskLineOver(window_, instance_, ShownText(cp932_label), ShownText(cp932_caption),
                  WideFromUtf8(initial_utf8));
  if (!line) return std::nullopt;
  return Utf8FromWide(*line);
}

OpenOutcome PointsWindow::OpenAddress(std::string_view url) {
  // A UTF-8 address is opened through the shell just as a file is.
  return OpenByShell(window_, WideFromUtf8(url));
}

}  // namespace quorvane
