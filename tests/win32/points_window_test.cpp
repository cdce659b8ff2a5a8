// The points window from the program's real resources, driven with messages and keys under Wine:
// it opens from the menu and Ctrl+L, lists the input's points under the behaviour's headings,
// follows the input field, sorts on a header click, copies rows, closes on Escape, and takes the
// points to a map through the shell or the save dialog. As an editor it is driven by keys alone:
// 地点の編集 with what the navigation will show, deleting, undoing, adding and pasting, saving,
// and the question before changes are lost. What the rows say is the behaviour's and is tested
// over a recording face (tests/dialog).

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "memfile/mem_file.h"
#include "platform/file_system.h"
#include "platform/wide_text.h"
#include "pointfile/point_table.h"
#include "resources/points_window_texts.h"
#include "resources/resource_ids.h"
#include "running_dialog.h"
#include "support/fixed_clock.h"
#include "support/mem_image_builder.h"
#include "support/recording_message_sink.h"
#include "support/temp_folder.h"
#include "win32/win32_text.h"

namespace quorvane::test_support {
namespace {

namespace id = resource_id;

const FixedClock clock = JanuaryFifthClock();

// Points at one place with these names and the same digits, as a memory-point file.
std::filesystem::path NamedPoints(const std::filesystem::path& path,
                                  std::initializer_list<const wchar_t*> names) {
  MemImageBuilder image;
  int entry = 0;
  for (const wchar_t* name : names) {
    image.Present(entry)
        .Longitude(entry, {0x1E, 0xB1, 0xA8, 0x41})
        .Latitude(entry, {0x07, 0xD5, 0xC4, 0x20})
        .Name(entry, *WideToCp932(name))
        .Digits(entry, {0x01, 0x23, 0x45, 0x67, 0x89});
    ++entry;
  }
  return image.WriteTo(path);
}

// Three points whose names sort otherwise than they come: by their CP932 bytes the Latin one
// comes first and the kanji one last.
std::filesystem::path ThreePoints(const TempFolder& folder) {
  return NamedPoints(folder / L"三地点.mem", {L"東京タワー", L"Zoo", L"あさひ"});
}

std::filesystem::path OnePoint(const TempFolder& folder) {
  MemImageBuilder image;
  image.Present(0)
      .Longitude(0, {0x1E, 0xB1, 0xA8, 0x41})
      .Latitude(0, {0x07, 0xD5, 0xC4, 0x20})
      .Name(0, *WideToCp932(L"一地点"));
  return image.WriteTo(folder / L"one.mem");
}

HWND ListOf(HWND points) {
  return ::GetDlgItem(points, id::kPointList);
}

int RowCount(HWND points) {
  return static_cast<int>(::SendMessageW(ListOf(points), LVM_GETITEMCOUNT, 0, 0));
}

std::wstring Cell(HWND points, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  ::SendMessageW(ListOf(points), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  return text;
}

std::vector<std::wstring> Column(HWND points, int column) {
  std::vector<std::wstring> cells;
  for (int row = 0; row < RowCount(points); ++row) cells.push_back(Cell(points, row, column));
  return cells;
}

HWND HeaderOf(HWND points) {
  return reinterpret_cast<HWND>(::SendMessageW(ListOf(points), LVM_GETHEADER, 0, 0));
}

std::vector<std::wstring> Headings(HWND points) {
  HWND header = HeaderOf(points);
  std::vector<std::wstring> headings;
  const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int at = 0; at < count; ++at) {
    wchar_t text[128] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    headings.emplace_back(text);
  }
  return headings;
}

int HeaderFormat(HWND points, int column) {
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  ::SendMessageW(HeaderOf(points), HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
  return item.fmt;
}

// A click on a column's header, as the mouse gives it to the header control.
void ClickHeader(HWND points, int column) {
  HWND header = HeaderOf(points);
  RECT place{};
  ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&place));
  const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  ::PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(header, WM_LBUTTONUP, 0, at);
}

template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    ::Sleep(10);
  }
  return condition();
}

// Opens the points window as its menu item does, from the converter dialog in front as a user's
// click leaves it (a program that an earlier test had the shell start may have taken the
// front), and waits until its list has the focus.
HWND OpenFromTheMenu(RunningDialog& dialog) {
  if (!dialog.WaitUntilShown()) return nullptr;
  ::SetForegroundWindow(dialog.Window());
  if (!dialog.WaitForFocus(id::kInputField)) return nullptr;
  dialog.Post(WM_COMMAND, id::kPointsWindowCommand, 0);
  HWND points = dialog.WaitForWindowWith(id::kPointList);
  if (points != nullptr && !Eventually([&] { return dialog.Focus() == ListOf(points); })) {
    ADD_FAILURE() << "the list did not take the focus";
  }
  return points;
}

// Keys as the keyboard gives them, to the window in front; `control` holds Ctrl down.
void Press(WORD key, bool control) {
  std::vector<INPUT> keys;
  const auto add = [&keys](WORD virtual_key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.dwFlags = flags;
    keys.push_back(input);
  };
  if (control) add(VK_CONTROL, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
  ASSERT_EQ(::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
}

// Keys as the keyboard gives them, with the modifiers held down around the key.
void PressWith(std::initializer_list<WORD> held, WORD key) {
  std::vector<INPUT> keys;
  const auto add = [&keys](WORD virtual_key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.dwFlags = flags;
    keys.push_back(input);
  };
  for (const WORD modifier : held) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (const WORD modifier : held) add(modifier, KEYEVENTF_KEYUP);
  ASSERT_EQ(::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
}

// Characters as typed, to the control with the focus in the window in front.
void TypeKeys(std::wstring_view text) {
  std::vector<INPUT> keys;
  for (const wchar_t c : text) {
    for (const DWORD flags :
         {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = flags;
      keys.push_back(input);
    }
  }
  ASSERT_EQ(::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
}

// A key posted to the control with the focus, as the queue brings it.
void PostKey(const RunningDialog& dialog, WORD key) {
  ::PostMessageW(dialog.Focus(), WM_KEYDOWN, key, 0);
  ::PostMessageW(dialog.Focus(), WM_KEYUP, key, 0xC0000000);
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void ClearClipboard() {
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Occurrences(const std::string& text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(Win32PointsWindow, OpensFromTheMenuWithTheHeadingsAndRowsAndClosesOnEscape) {
  TempFolder folder;
  const std::filesystem::path input = ThreePoints(folder);
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());

  dialog.Type(id::kInputField, input.wstring());
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(WindowText(points), L"地点一覧");
  EXPECT_EQ(::GetWindow(points, GW_OWNER), dialog.Window());
  EXPECT_FALSE(dialog.OpenBox());

  const std::vector<std::wstring> headings = Headings(points);
  ASSERT_EQ(headings.size(), 12u);
  EXPECT_EQ(headings[1], L"名称");
  EXPECT_EQ(headings[11], L"警告");
  // Every heading can be read: no column was left at no width.
  for (int column = 0; column < 12; ++column) {
    EXPECT_GT(::SendMessageW(ListOf(points), LVM_GETCOLUMNWIDTH, column, 0), 0) << column;
  }
  ASSERT_EQ(RowCount(points), 3);
  EXPECT_EQ(Column(points, 0), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(Column(points, 1), (std::vector<std::wstring>{L"東京タワー", L"Zoo", L"あさひ"}));
  EXPECT_EQ(WindowText(::GetDlgItem(points, id::kPointCount)).rfind(L"3 地点", 0), 0u);
  EXPECT_TRUE(::IsWindowVisible(ListOf(points)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(points, id::kPointMessage)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(points, id::kOpenOnMap)));
  EXPECT_EQ(ListView_GetExtendedListViewStyle(ListOf(points)) & LVS_EX_FULLROWSELECT,
            static_cast<DWORD>(LVS_EX_FULLROWSELECT));

  // The list has the focus; Tab walks every button in the order they are read, the editor's row
  // first, and comes back to the list. Enter with no row selected opens nothing.
  ASSERT_TRUE(Eventually([&] { return dialog.Focus() == ListOf(points); }));
  for (const int button :
       {id::kEditPoint, id::kAddPoint, id::kDeletePoints, id::kCheckOnMap, id::kSavePoints,
        id::kSavePointsAs, id::kOpenOnMap, id::kExportPoints, IDCANCEL, id::kPointList}) {
    PostKey(dialog, VK_TAB);
    EXPECT_TRUE(Eventually([&] { return dialog.Focus() == ::GetDlgItem(points, button); }))
        << button;
  }
  ASSERT_TRUE(Eventually([&] { return dialog.Focus() == ListOf(points); }));
  PostKey(dialog, VK_RETURN);
  ::Sleep(300);
  EXPECT_TRUE(::IsWindow(points));
  EXPECT_FALSE(dialog.OpenBox());

  PostKey(dialog, VK_ESCAPE);
  EXPECT_TRUE(Eventually([&] { return !::IsWindow(points); }));
  // The converter dialog stays, with its input.
  EXPECT_EQ(dialog.Text(id::kInputField), input.wstring());
  EXPECT_TRUE(::IsWindowVisible(dialog.Window()));
}

RECT ClientPlace(HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

TEST(Win32PointsWindow, ResizedTheListGrowsAndTheButtonsKeepToTheCorner) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  // Below the converter dialog, whose input field it follows.
  RECT above{}, frame{};
  ::GetWindowRect(dialog.Window(), &above);
  ::GetWindowRect(points, &frame);
  EXPECT_GE(frame.top, above.bottom);

  RECT client{};
  ::GetClientRect(points, &client);
  const RECT list = ClientPlace(ListOf(points));
  const RECT close = ClientPlace(::GetDlgItem(points, IDCANCEL));
  const RECT count = ClientPlace(::GetDlgItem(points, id::kPointCount));
  ::SetWindowPos(points, nullptr, 0, 0, frame.right - frame.left + 120,
                 frame.bottom - frame.top + 80, SWP_NOMOVE | SWP_NOZORDER);
  RECT grown{};
  ::GetClientRect(points, &grown);
  ASSERT_EQ(grown.right - client.right, 120);
  ASSERT_EQ(grown.bottom - client.bottom, 80);
  const RECT list_after = ClientPlace(ListOf(points));
  EXPECT_EQ(list_after.left, list.left);
  EXPECT_EQ(list_after.right - list.right, 120);
  EXPECT_EQ(list_after.bottom - list.bottom, 80);
  const RECT close_after = ClientPlace(::GetDlgItem(points, IDCANCEL));
  EXPECT_EQ(close_after.left - close.left, 120);
  EXPECT_EQ(close_after.top - close.top, 80);
  EXPECT_EQ(close_after.right - close_after.left, close.right - close.left);
  const RECT count_after = ClientPlace(::GetDlgItem(points, id::kPointCount));
  EXPECT_EQ(count_after.left, count.left);
  EXPECT_EQ(count_after.top - count.top, 80);
}

TEST(Win32PointsWindow, CtrlLOpensItAndItFollowsTheInputField) {
  TempFolder folder;
  const std::filesystem::path three = ThreePoints(folder);
  const std::filesystem::path one = OnePoint(folder);
  RunningDialog dialog(L"quorvane.exe \"" + three.wstring() + L"\"", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  ASSERT_TRUE(dialog.WaitForFocus(id::kInputField));
  ::SetForegroundWindow(dialog.Window());
  Press('L', true);
  HWND points = dialog.WaitForWindowWith(id::kPointList);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(RowCount(points), 3);
  // Ctrl+L opened the window and typed nothing into the field.
  EXPECT_EQ(dialog.Text(id::kInputField), three.wstring());

  dialog.Type(id::kInputField, one.wstring());
  EXPECT_TRUE(Eventually([&] { return RowCount(points) == 1; }));
  EXPECT_EQ(Cell(points, 0, 1), L"一地点");

  // An input that cannot be read is told inside the window, without a box.
  dialog.Type(id::kInputField, (folder / L"missing.mem").wstring());
  EXPECT_TRUE(Eventually([&] { return !::IsWindowVisible(ListOf(points)); }));
  HWND message = ::GetDlgItem(points, id::kPointMessage);
  EXPECT_TRUE(::IsWindowVisible(message));
  EXPECT_FALSE(WindowText(message).empty());
  EXPECT_EQ(RowCount(points), 0);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(points, id::kOpenOnMap)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(points, id::kExportPoints)));
  EXPECT_FALSE(dialog.OpenBox());

  dialog.Type(id::kInputField, three.wstring());
  EXPECT_TRUE(Eventually([&] { return ::IsWindowVisible(ListOf(points)) != FALSE; }));
  EXPECT_FALSE(::IsWindowVisible(message));
  EXPECT_EQ(RowCount(points), 3);

  // The icon chosen in the dialog is the icon the rows show.
  dialog.Type(id::kIconNumberField, L"7");
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 9) == L"7"; }));
}

TEST(Win32PointsWindow, AHeaderClickSortsAndASecondOneTurnsTheOrder) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  ASSERT_EQ(RowCount(points), 3);
  EXPECT_EQ(HeaderFormat(points, 1) & (HDF_SORTUP | HDF_SORTDOWN), 0);

  ClickHeader(points, 1);
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 0) == L"2"; }));
  EXPECT_EQ(Column(points, 0), (std::vector<std::wstring>{L"2", L"3", L"1"}));
  EXPECT_EQ(HeaderFormat(points, 1) & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTUP);

  ClickHeader(points, 1);
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 0) == L"1"; }));
  EXPECT_EQ(Column(points, 0), (std::vector<std::wstring>{L"1", L"3", L"2"}));
  EXPECT_EQ(HeaderFormat(points, 1) & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTDOWN);

  ClickHeader(points, 0);
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 0) == L"1" && Cell(points, 2, 0) == L"3"; }));
  EXPECT_EQ(HeaderFormat(points, 1) & (HDF_SORTUP | HDF_SORTDOWN), 0);
}

TEST(Win32PointsWindow, CtrlCPutsTheSelectedRowsOnTheClipboardAsTabSeparatedLines) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  ASSERT_TRUE(Eventually([&] { return dialog.Focus() == ListOf(points); }));
  ClearClipboard();

  // Rows 1 and 3 selected.
  for (int row : {0, 2}) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    ::SendMessageW(ListOf(points), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&state));
  }
  ::SetForegroundWindow(points);
  Press('C', true);
  std::wstring copied;
  ASSERT_TRUE(Eventually([&] { return !(copied = ClipboardText()).empty(); }));
  const std::size_t first_end = copied.find(L"\r\n");
  ASSERT_NE(first_end, std::wstring::npos);
  const std::wstring first = copied.substr(0, first_end);
  EXPECT_EQ(first.rfind(L"1\t東京タワー\t", 0), 0u) << WideToUtf8(copied).value_or("");
  // One cell per column: eleven tabs in a line.
  EXPECT_EQ(std::count(first.begin(), first.end(), L'\t'), 11);
  const std::wstring second = copied.substr(first_end + 2);
  EXPECT_EQ(second.rfind(L"3\tあさひ\t", 0), 0u);
  EXPECT_EQ(second.size() - second.rfind(L"\r\n"), 2u);  // the last line ends too
  EXPECT_EQ(std::count(copied.begin(), copied.end(), L'\n'), 2);
  // Ctrl+C closed nothing and asked nothing.
  EXPECT_TRUE(::IsWindow(points));
  EXPECT_FALSE(dialog.OpenBox());

  // Ctrl+A selects every row, for a copy of them all.
  ClearClipboard();
  Press('A', true);
  Press('C', true);
  ASSERT_TRUE(Eventually([&] { return !(copied = ClipboardText()).empty(); }));
  EXPECT_EQ(std::count(copied.begin(), copied.end(), L'\n'), 3);
}

TEST(Win32PointsWindow, ExportSavesTheChosenFormatWithTheFiltersExtension) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);

  ::PostMessageW(::GetDlgItem(points, id::kExportPoints), BM_CLICK, 0, 0);
  const std::optional<ShownBox> chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(FilterTexts(chooser->window),
            (std::vector<std::wstring>{L"GeoJSON (*.geojson)", L"GPX (*.gpx)", L"KML (*.kml)",
                                       L"CSV (*.csv)"}));
  // Typed without an extension: the first filter's is added.
  TypeFileName(chooser->window, (folder / L"地点").wstring());
  ::PostMessageW(chooser->window, WM_COMMAND, IDOK, 0);
  const std::filesystem::path saved = folder / L"地点.geojson";
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(saved); }));
  ASSERT_TRUE(Eventually([&] { return Occurrences(FileText(saved), "\"Feature\"") == 3; }));
  EXPECT_FALSE(dialog.OpenBox());
}

// Whether the machine has a program for KML; the stage's fresh Wine prefix has none. Neither test
// of 地図で開く changes or relies on a user's own association.
bool KmlHasProgram() {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".kml", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

// A program for KML for one test: the shell's "open" of a .kml copies the file to `copy`.
// Removed at the end.
class KmlProgram {
 public:
  explicit KmlProgram(const std::filesystem::path& copy) {
    const std::wstring command = L"cmd.exe /c copy \"%1\" \"" + copy.wstring() + L"\"";
    Set(L".kml", L"Quorvane.TestKml");
    Set(L"Quorvane.TestKml\\shell\\open\\command", command);
  }
  ~KmlProgram() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".kml");
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Quorvane.TestKml");
  }
  KmlProgram(const KmlProgram&) = delete;
  KmlProgram& operator=(const KmlProgram&) = delete;

 private:
  static void Set(const wchar_t* key, const std::wstring& value) {
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
};

TEST(Win32PointsWindow, OpenOnMapHandsTheShellAKmlOfThePoints) {
  if (KmlHasProgram()) GTEST_SKIP() << "a program for KML is registered";
  TempFolder folder;
  const std::filesystem::path opened = folder / L"opened.kml";
  const KmlProgram program(opened);
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);

  ::PostMessageW(::GetDlgItem(points, id::kOpenOnMap), BM_CLICK, 0, 0);
  ASSERT_TRUE(Eventually([&] { return Occurrences(FileText(opened), "<Placemark") == 3; }));
  EXPECT_NE(FileText(opened).find("<name>東京タワー</name>"), std::string::npos);
  EXPECT_FALSE(dialog.OpenBox());
}

// With no program for KML, as in a fresh Wine prefix, 地図で開く says so and offers to save the
// KML instead; the temporary KML is gone when the dialog ends.
TEST(Win32PointsWindow, OpenOnMapWithNoProgramOffersToSaveTheKml) {
  if (KmlHasProgram()) GTEST_SKIP() << "a program for KML is registered";
  TempFolder folder;
  auto dialog = std::make_unique<RunningDialog>(
      L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(*dialog);
  ASSERT_NE(points, nullptr);

  // From the keyboard: Tab from the list past the editor's buttons to 地図で開く, then Enter. The
  // question and the save dialog run their own loops while the window's keys are being handled.
  for (int tab = 0; tab < 7; ++tab) PostKey(*dialog, VK_TAB);
  ASSERT_TRUE(Eventually([&] { return dialog->Focus() == ::GetDlgItem(points, id::kOpenOnMap); }));
  PostKey(*dialog, VK_RETURN);
  const std::optional<ShownBox> question = dialog->WaitForBox();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->caption, L"地図で開く");
  ASSERT_FALSE(question->texts.empty());
  EXPECT_NE(question->texts.back().find(L"KML"), std::wstring::npos);
  dialog->Answer(*question, IDYES);

  const std::optional<ShownBox> chooser = dialog->WaitForBox();
  ASSERT_TRUE(chooser);
  const std::vector<std::wstring> filters = FilterTexts(chooser->window);
  ASSERT_FALSE(filters.empty());
  EXPECT_EQ(filters.front(), L"KML (*.kml)");
  TypeFileName(chooser->window, (folder / L"map").wstring());
  ::PostMessageW(chooser->window, WM_COMMAND, IDOK, 0);
  const std::filesystem::path saved = folder / L"map.kml";
  ASSERT_TRUE(Eventually([&] { return Occurrences(FileText(saved), "<Placemark") == 3; }));

  // The KML written for the map program lies in the window's temporary folder until the dialog
  // ends.
  wchar_t temporary[MAX_PATH + 1] = {};
  ::GetTempPathW(MAX_PATH + 1, temporary);
  const std::filesystem::path kml_folder =
      std::filesystem::path(temporary) /
      (L"Quorvane-" + std::to_wstring(::GetCurrentProcessId()) + L"-0");
  EXPECT_TRUE(std::filesystem::exists(kml_folder / L"三地点.kml"));
  dialog.reset();
  EXPECT_FALSE(std::filesystem::exists(kml_folder));
}

int SelectedCount(HWND points) {
  return static_cast<int>(::SendMessageW(ListOf(points), LVM_GETSELECTEDCOUNT, 0, 0));
}

std::wstring ItemText(HWND window, int id) {
  return WindowText(::GetDlgItem(window, id));
}

// The box of `caption` that the window shows over itself, with the focus inside it.
std::optional<ShownBox> WaitForBoxOf(const RunningDialog& dialog, const std::wstring& caption) {
  std::optional<ShownBox> box = dialog.WaitForBox();
  if (!box) return std::nullopt;
  EXPECT_EQ(box->caption, caption);
  EXPECT_TRUE(Eventually([&] { return ::IsChild(box->window, dialog.Focus()) != FALSE; }));
  return box;
}

bool Gone(HWND window) {
  return Eventually([&] { return !::IsWindow(window); });
}

// What a conversion of the same points writes, with the clock of the dialog.
std::vector<unsigned char> ConvertedPoints(const std::filesystem::path& mem, int icon,
                                           int voice_row) {
  MemFile mem_file(SystemFileSystem());
  PointTable table(SystemFileSystem(), clock);
  RecordingMessageSink sink;
  ConversionRun run(mem_file, table, sink, CompletionNotice::Omit);
  std::filesystem::path reference = mem;
  reference.replace_extension(L".reference.pmf");
  EXPECT_EQ(run.Run(NativeName(mem), NativeName(reference), icon, voice_row),
            ConversionStatus::Done);
  return ReadAllBytes(reference);
}

TEST(Win32PointsEditor, EditsWithTheKeysAndSavesWhatAConversionOfTheSamePointsWrites) {
  TempFolder folder;
  const std::filesystem::path input = ThreePoints(folder);
  RunningDialog dialog(L"quorvane.exe \"" + input.wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  const int voice_row =
      static_cast<int>(::SendMessageW(dialog.Item(id::kVoiceCombo), CB_GETCURSEL, 0, 0));
  ::SetForegroundWindow(points);

  // Enter on the first row: its name, selected in the field that has the focus, is typed over;
  // the line under it shows what the navigation will show while the user types.
  PressWith({}, VK_HOME);
  ASSERT_TRUE(Eventually([&] { return SelectedCount(points) == 1; }));
  PressWith({}, VK_RETURN);
  std::optional<ShownBox> editor =
      WaitForBoxOf(dialog, ShownText(points_window_text::kEditTitle.cp932));
  ASSERT_TRUE(editor);
  HWND name = ::GetDlgItem(editor->window, id::kPointNameField);
  EXPECT_EQ(dialog.Focus(), name);
  EXPECT_EQ(WindowText(name), L"東京タワー");
  TypeKeys(L"東京駅");
  EXPECT_TRUE(Eventually([&] { return ItemText(editor->window, id::kShownName) == L"東京駅"; }));
  // Tab reaches every field and button and comes round; each label's access key reaches its
  // field.
  for (const int control : {id::kPointExtraTextField, id::kPointDigitsField, id::kPointIconField,
                            id::kPointSoundCombo, IDOK, IDCANCEL, id::kPointNameField}) {
    PressWith({}, VK_TAB);
    EXPECT_TRUE(Eventually([&] {
      return dialog.Focus() == ::GetDlgItem(editor->window, control) ||
             ::GetParent(dialog.Focus()) == ::GetDlgItem(editor->window, control);
    })) << control;
  }
  for (const auto& [key, control] : {std::pair{'X', id::kPointExtraTextField},
                                     {'D', id::kPointDigitsField},
                                     {'I', id::kPointIconField},
                                     {'V', id::kPointSoundCombo},
                                     {'N', id::kPointNameField}}) {
    PressWith({VK_MENU}, static_cast<WORD>(key));
    EXPECT_TRUE(Eventually([&] {
      return dialog.Focus() == ::GetDlgItem(editor->window, control) ||
             ::GetParent(dialog.Focus()) == ::GetDlgItem(editor->window, control);
    })) << key;
  }
  EXPECT_EQ(WindowText(name), L"東京駅");
  PressWith({}, VK_RETURN);
  ASSERT_TRUE(Gone(editor->window));
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 1) == L"東京駅"; }));
  EXPECT_TRUE(Eventually([&] { return dialog.Focus() == ListOf(points); }));

  // Two rows and F2: only the icon and the sound can be set, the icon's field has the focus. A
  // value that cannot be written is refused with a line that says why, and the dialog stays.
  PressWith({VK_SHIFT}, VK_DOWN);
  ASSERT_TRUE(Eventually([&] { return SelectedCount(points) == 2; }));
  PressWith({}, VK_F2);
  editor = WaitForBoxOf(dialog, ShownText(points_window_text::kEditTitle.cp932));
  ASSERT_TRUE(editor);
  EXPECT_EQ(dialog.Focus(), ::GetDlgItem(editor->window, id::kPointIconField));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(editor->window, id::kPointNameField)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(editor->window, id::kPointSoundCombo)));
  TypeKeys(L"0");
  EXPECT_TRUE(Eventually([&] { return !ItemText(editor->window, id::kPointRefusal).empty(); }));
  PressWith({}, VK_RETURN);
  ::Sleep(300);
  ASSERT_TRUE(::IsWindow(editor->window));
  PressWith({}, VK_BACK);
  TypeKeys(L"7");
  EXPECT_TRUE(Eventually([&] { return ItemText(editor->window, id::kPointRefusal).empty(); }));
  PressWith({}, VK_RETURN);
  ASSERT_TRUE(Gone(editor->window));
  EXPECT_TRUE(Eventually([&] { return Cell(points, 0, 9) == L"7" && Cell(points, 1, 9) == L"7"; }));
  EXPECT_EQ(Cell(points, 2, 9), L"1");

  // A double-click on a row edits it too; Escape leaves it as it was.
  RECT row{};
  row.left = LVIR_LABEL;
  ::SendMessageW(ListOf(points), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    ::PostMessageW(ListOf(points), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  }
  editor = WaitForBoxOf(dialog, ShownText(points_window_text::kEditTitle.cp932));
  ASSERT_TRUE(editor);
  EXPECT_EQ(ItemText(editor->window, id::kPointNameField), L"あさひ");
  TypeKeys(L"x");
  PressWith({}, VK_ESCAPE);
  ASSERT_TRUE(Gone(editor->window));
  EXPECT_EQ(Cell(points, 2, 1), L"あさひ");
  EXPECT_TRUE(Eventually([&] { return dialog.Focus() == ListOf(points); }));

  // Delete on the last row; then on the first, which Ctrl+Z brings back.
  PressWith({}, VK_END);
  ASSERT_TRUE(Eventually([&] { return SelectedCount(points) == 1; }));
  PressWith({}, VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 2; }));
  PressWith({}, VK_HOME);
  PressWith({}, VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 1; }));
  PressWith({VK_CONTROL}, 'Z');
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 2; }));
  // Ctrl+Y and Ctrl+Shift+Z redo alike.
  for (const bool shift : {false, true}) {
    if (shift) {
      PressWith({VK_CONTROL, VK_SHIFT}, 'Z');
    } else {
      PressWith({VK_CONTROL}, 'Y');
    }
    ASSERT_TRUE(Eventually([&] { return RowCount(points) == 1; })) << shift;
    PressWith({VK_CONTROL}, 'Z');
    ASSERT_TRUE(Eventually([&] { return RowCount(points) == 2; }));
  }
  EXPECT_EQ(Column(points, 1), (std::vector<std::wstring>{L"東京駅", L"Zoo"}));

  // Ctrl+S: the point file beside the memory-point file, byte for byte what a conversion of the
  // same points writes; the memory-point file is never written.
  const std::vector<unsigned char> input_bytes = ReadAllBytes(input);
  PressWith({VK_CONTROL}, 'S');
  const std::filesystem::path saved = folder / L"三地点.pmf";
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(saved); }));
  const std::filesystem::path same = NamedPoints(folder / L"same.mem", {L"東京駅", L"Zoo"});
  EXPECT_TRUE(
      Eventually([&] { return ReadAllBytes(saved) == ConvertedPoints(same, 7, voice_row); }));
  EXPECT_EQ(ReadAllBytes(input), input_bytes);

  // Ctrl+Shift+S asks for a name; Escape gives the question up.
  PressWith({VK_CONTROL, VK_SHIFT}, 'S');
  const std::optional<ShownBox> chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  const std::vector<std::wstring> filters = FilterTexts(chooser->window);
  ASSERT_FALSE(filters.empty());
  EXPECT_NE(filters.front().find(L"(*.pmf)"), std::wstring::npos);
  PressWith({}, VK_ESCAPE);
  ASSERT_TRUE(Gone(chooser->window));

  // Saved: Escape closes without a question.
  PressWith({}, VK_ESCAPE);
  EXPECT_TRUE(Gone(points));
  EXPECT_FALSE(dialog.OpenBox());
}

TEST(Win32PointsEditor, ClosingWithChangesAsksAndSaveIsTheDefault) {
  TempFolder folder;
  const std::filesystem::path input = ThreePoints(folder);
  const std::filesystem::path saved = folder / L"三地点.pmf";
  RunningDialog dialog(L"quorvane.exe \"" + input.wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  ::SetForegroundWindow(points);
  PressWith({}, VK_HOME);
  PressWith({}, VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 2; }));

  // Escape in the window asks; 保存 is the default and has the focus, Escape keeps the window
  // open with its changes.
  PressWith({}, VK_ESCAPE);
  std::optional<ShownBox> question = WaitForBoxOf(dialog, L"地点一覧");
  ASSERT_TRUE(question);
  HWND save = ::GetDlgItem(question->window, id::kYes);
  EXPECT_EQ(WindowText(save), ShownText(points_window_text::kSaveButton.cp932));
  EXPECT_EQ(ItemText(question->window, id::kNo),
            ShownText(points_window_text::kDiscardButton.cp932));
  EXPECT_EQ(ItemText(question->window, IDCANCEL),
            ShownText(points_window_text::kCancelButton.cp932));
  EXPECT_EQ(dialog.Focus(), save);
  EXPECT_NE(::GetWindowLongW(save, GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  EXPECT_FALSE(question->texts.empty());
  PressWith({}, VK_ESCAPE);
  ASSERT_TRUE(Gone(question->window));
  EXPECT_TRUE(::IsWindow(points));
  EXPECT_EQ(RowCount(points), 2);
  EXPECT_FALSE(std::filesystem::exists(saved));

  // Enter saves, and the window closes.
  PressWith({}, VK_ESCAPE);
  question = WaitForBoxOf(dialog, L"地点一覧");
  ASSERT_TRUE(question);
  PressWith({}, VK_RETURN);
  EXPECT_TRUE(Gone(points));
  ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(saved); }));
  const std::vector<unsigned char> saved_bytes = ReadAllBytes(saved);

  // The converter dialog asks too before it ends; 保存しない (Alt+N) lets it end and writes
  // nothing.
  points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  ::SetForegroundWindow(points);
  const int rows = RowCount(points);
  PressWith({}, VK_HOME);
  PressWith({}, VK_DELETE);
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == rows - 1; }));
  dialog.Post(WM_COMMAND, IDCANCEL, 0);
  question = WaitForBoxOf(dialog, L"地点一覧");
  ASSERT_TRUE(question);
  PressWith({VK_MENU}, 'N');
  EXPECT_EQ(dialog.WaitForEnd(), IDCANCEL);
  EXPECT_EQ(ReadAllBytes(saved), saved_bytes);
}

void SetClipboardText(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
  ::GlobalUnlock(memory);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
  ::CloseClipboard();
}

TEST(Win32PointsEditor, AddsAPositionPastesOneAndMovesItByKeys) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe \"" + ThreePoints(folder).wstring() + L"\"", clock);
  HWND points = OpenFromTheMenu(dialog);
  ASSERT_NE(points, nullptr);
  ::SetForegroundWindow(points);

  // 地点の追加 by its access key asks for a position in one line; the new point, at the end, opens
  // in 地点の編集.
  PressWith({VK_MENU}, 'N');
  std::optional<ShownBox> line = dialog.WaitForBox();
  ASSERT_TRUE(line);
  EXPECT_FALSE(ItemText(line->window, id::kLineLabel).empty());
  ASSERT_TRUE(
      Eventually([&] { return dialog.Focus() == ::GetDlgItem(line->window, id::kLineField); }));
  TypeKeys(L"35.681236, 139.767125");
  PressWith({}, VK_RETURN);
  ASSERT_TRUE(Gone(line->window));
  std::optional<ShownBox> editor =
      WaitForBoxOf(dialog, ShownText(points_window_text::kEditTitle.cp932));
  ASSERT_TRUE(editor);
  EXPECT_EQ(dialog.Focus(), ::GetDlgItem(editor->window, id::kPointNameField));
  TypeKeys(L"駅");
  PressWith({}, VK_RETURN);
  ASSERT_TRUE(Gone(editor->window));
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 4; }));
  EXPECT_EQ(Cell(points, 3, 1), L"駅");

  // Ctrl+V: a point after the selected one, selected; Alt+Up and Alt+Down move it.
  SetClipboardText(L"geo:35.681236,139.767125");
  PressWith({VK_CONTROL}, 'V');
  ASSERT_TRUE(Eventually([&] { return RowCount(points) == 5; }));
  EXPECT_EQ(Column(points, 1),
            (std::vector<std::wstring>{L"東京タワー", L"Zoo", L"あさひ", L"駅", L""}));
  PressWith({VK_MENU}, VK_UP);
  EXPECT_TRUE(Eventually([&] { return Cell(points, 4, 1) == L"駅"; }));
  EXPECT_EQ(Cell(points, 3, 1), L"");
  PressWith({VK_MENU}, VK_DOWN);
  EXPECT_TRUE(Eventually([&] { return Cell(points, 3, 1) == L"駅"; }));

  // The changes are given up as the dialog ends.
  dialog.Post(WM_COMMAND, IDCANCEL, 0);
  const std::optional<ShownBox> question = WaitForBoxOf(dialog, L"地点一覧");
  ASSERT_TRUE(question);
  PressWith({VK_MENU}, 'N');
  EXPECT_EQ(dialog.WaitForEnd(), IDCANCEL);
}

}  // namespace
}  // namespace quorvane::test_support
