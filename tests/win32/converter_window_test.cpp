// The Win32 dialog from the program's real resources, driven with messages under Wine: what it
// shows, the command line, converting with a reply to its message box, drops, the menus and F1.
// The rules themselves are the behaviour's and are tested over a recording face (tests/dialog).

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "dialog/converter_dialog_behaviour.h"
#include "dialog/dialog_texts.h"
#include "import/import_run.h"
#include "memfile/mem_file.h"
#include "platform/file_system.h"
#include "platform/wide_text.h"
#include "pointfile/point_table.h"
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

std::wstring Shown(const JapaneseText& text) {
  return ShownText(text.cp932);
}

// One point named 東京タワー.
MemImageBuilder OnePointImage() {
  MemImageBuilder image;
  image.Present(0)
      .Longitude(0, {0x1E, 0xB1, 0xA8, 0x41})
      .Latitude(0, {0x07, 0xD5, 0xC4, 0x20})
      .Name(0, *WideToCp932(L"東京タワー"))
      .Digits(0, {0x01, 0x23, 0x45, 0x67, 0x89});
  return image;
}

// What the core writes for `input` with these choices: the dialog must write the same bytes.
std::vector<unsigned char> ExpectedPointFile(const std::filesystem::path& input, int icon,
                                             int voice_row, const TempFolder& folder) {
  MemFile mem_file(SystemFileSystem());
  PointTable table(SystemFileSystem(), clock);
  RecordingMessageSink sink;
  ConversionRun run(mem_file, table, sink, CompletionNotice::Omit);
  const std::filesystem::path reference = folder / L"reference.pmf";
  EXPECT_EQ(run.Run(NativeName(input), NativeName(reference), icon, voice_row),
            ConversionStatus::Done);
  return ReadAllBytes(reference);
}

// What the import run writes for a document with these choices: the dialog must write the same
// bytes.
std::vector<unsigned char> ExpectedImport(const std::filesystem::path& input, int icon,
                                          int voice_row, const TempFolder& folder) {
  MemFile mem_file(SystemFileSystem());
  PointTable table(SystemFileSystem(), clock);
  RecordingMessageSink sink;
  ImportRun run(SystemFileSystem(), mem_file, table, sink);
  ImportChoices choices;
  choices.icon_number = icon;
  choices.voice_row = voice_row;
  const PreparedInput prepared = run.Prepare(
      NativeName(input), PointPreparer(std::move(choices), TokyoDatum::WithEmbeddedGrid()));
  const std::filesystem::path reference = folder / L"reference.pmf";
  EXPECT_TRUE(run.Write(prepared.points, NativeName(reference)).complete);
  return ReadAllBytes(reference);
}

// A drop of these files as the shell hands it over: a DROPFILES block with wide names.
HGLOBAL DropOf(const std::vector<std::wstring>& names) {
  std::wstring list;
  for (const std::wstring& name : names) list += name + L'\0';
  list += L'\0';
  const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  return memory;
}

TEST(Win32Dialog, OpensFromTheTemplateWithTheSoundsAndTheIconSpin) {
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  EXPECT_EQ(WindowText(dialog.Window()), L"Quorvane");
  EXPECT_EQ(dialog.Text(id::kInputGroup), L"入力　ファイル名（.mem）");
  EXPECT_EQ(dialog.Text(id::kOutputGroup), L"出力　ファイル名（.pmf）");
  EXPECT_EQ(dialog.Text(id::kInputField), L"");
  EXPECT_EQ(dialog.Text(id::kOutputField), L"");
  EXPECT_TRUE(dialog.WaitForFocus(id::kInputField));

  HWND combo = dialog.Item(id::kVoiceCombo);
  EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 65);
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(dialog.Text(id::kVoiceCombo), L"設定なし");

  HWND spin = dialog.Item(id::kIconSpin);
  HWND field = dialog.Item(id::kIconNumberField);
  EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(spin, UDM_GETBUDDY, 0, 0)), field);
  EXPECT_EQ(::SendMessageW(spin, UDM_GETRANGE, 0, 0), MAKELONG(31, 1));
  EXPECT_EQ(dialog.Text(id::kIconNumberField), L"1");
  // Bound to its field, the spin sits at the field's right edge, at the field's height.
  RECT spin_rect{}, field_rect{};
  ::GetWindowRect(spin, &spin_rect);
  ::GetWindowRect(field, &field_rect);
  // (the spin covers the field's two-pixel border).
  EXPECT_GE(spin_rect.left, field_rect.right - 2);
  EXPECT_LE(spin_rect.left, field_rect.right);
  EXPECT_EQ(spin_rect.top, field_rect.top);

  EXPECT_NE(::SendMessageW(dialog.Window(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(::SendMessageW(dialog.Window(), WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_NE(::SendMessageW(dialog.Window(), WM_QUERYDRAGICON, 0, 0), 0);

  // Escape closes it without converting.
  ::PostMessageW(dialog.Focus(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(dialog.WaitForEnd(), IDCANCEL);
}

TEST(Win32Dialog, TheFirstTokenAfterTheProgramNameIsTheInput) {
  struct Case {
    std::wstring command_line;
    std::wstring input;
    std::wstring output;
  };
  const Case cases[] = {
      {L"quorvane.exe \"C:\\data\\my points.mem\" \"C:\\out\\x.pmf\"", L"C:\\data\\my points.mem",
       L"C:\\data\\my points.pmf"},
      {L"\"C:\\Program Files\\Quorvane\\quorvane.exe\"   C:\\data\\my points.mem",
       L"C:\\data\\my points.mem", L"C:\\data\\my points.pmf"},
      {L"quorvane a.mem,b.pmf", L"a.mem", L"a.pmf"},
      // Second bytes 0x5C in folder and file names are no separators.
      {L"quorvane D:\\ソフト\\表.mem", L"D:\\ソフト\\表.mem", L"D:\\ソフト\\表.pmf"},
      // Words after the first are never converted: U+2212 has no CP932 form. The blank before
      // the quote belongs to the unquoted token.
      {L"quorvane.exe C:\\a.mem \"C:\\ルート\u2212１.pmf\"", L"C:\\a.mem ", L"C:\\a.pmf"},
      {L"quorvane.exe \"C:\\a.mem\" \u2212", L"C:\\a.mem", L"C:\\a.pmf"},
  };
  for (const Case& c : cases) {
    RunningDialog dialog(c.command_line, clock);
    ASSERT_TRUE(dialog.WaitUntilShown());
    EXPECT_EQ(dialog.Text(id::kInputField), c.input) << WideToUtf8(c.command_line).value_or("");
    EXPECT_EQ(dialog.Text(id::kOutputField), c.output) << WideToUtf8(c.command_line).value_or("");
    EXPECT_FALSE(dialog.OpenBox());
  }
}

TEST(Win32Dialog, ACommandLineNameThatCp932CannotHoldIsToldAndNotUsed) {
  RunningDialog dialog(L"quorvane.exe C:\\data\\ルート−１.mem", clock);
  const std::optional<ShownBox> box = dialog.WaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, ProgramBaseName());
  ASSERT_EQ(box->texts.size(), 1u);
  EXPECT_NE(box->texts[0].find(L"Shift_JIS (CP932)"), std::wstring::npos);
  EXPECT_NE(box->texts[0].find(L"C:\\data\\ルート−１.mem"), std::wstring::npos);
  EXPECT_TRUE(box->has_icon);
  dialog.Answer(*box);
  ASSERT_TRUE(dialog.WaitUntilShown());
  EXPECT_EQ(dialog.Text(id::kInputField), L"");
}

// The whole way of a conversion through the window: a Japanese name whose characters have the
// second byte 0x5C, the output derived by a first press, the icon typed, a sound picked, Enter
// and the button, the message answered; the point file is the core's.
TEST(Win32Dialog, ConvertsWhatTheUserTypedAndPickedAndConfirmsIt) {
  TempFolder folder;
  std::filesystem::create_directory(folder / L"ソフト");
  const std::filesystem::path input = OnePointImage().WriteTo(folder / L"ソフト" / L"表.mem");
  const std::filesystem::path output = folder / L"ソフト" / L"表.pmf";

  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  dialog.Type(id::kInputField, input.wstring());
  dialog.Type(id::kIconNumberField, L"7");
  ::SendMessageW(dialog.Item(id::kVoiceCombo), CB_SETCURSEL, 3, 0);

  // No output name yet: the first press derives it and selects it, converting nothing.
  dialog.Click(id::kOk);
  for (int i = 0; i < 2000 && dialog.Text(id::kOutputField).empty(); ++i) ::Sleep(10);
  EXPECT_EQ(dialog.Text(id::kOutputField), output.wstring());
  EXPECT_TRUE(dialog.WaitForFocus(id::kOutputField));
  EXPECT_EQ(::SendMessageW(dialog.Item(id::kOutputField), EM_GETSEL, 0, 0),
            MAKELONG(0, output.wstring().size()));
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_FALSE(dialog.OpenBox());

  // Enter in a field is the convert button.
  ::PostMessageW(dialog.Focus(), WM_KEYDOWN, VK_RETURN, 0);
  const std::optional<ShownBox> done = dialog.WaitForBox();
  ASSERT_TRUE(done);
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_EQ(ReadAllBytes(output), ExpectedPointFile(input, 7, 3, folder));
  dialog.Answer(*done);
  EXPECT_EQ(dialog.WaitForEnd(), IDOK);
}

// A typed GPX: the first press derives its point file's name, the second brings its waypoints in
// with the icon and sound chosen, and the completion message counts them.
TEST(Win32Dialog, ConvertsATypedGpx) {
  TempFolder folder;
  std::filesystem::create_directory(folder / L"地図");
  const std::filesystem::path input = folder / L"地図" / L"散歩.gpx";
  WriteAllBytes(input,
                "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                "<wpt lat=\"35.6586\" lon=\"139.7454\"><name>東京タワー</name></wpt>\n"
                "<wpt lat=\"35.6812\" lon=\"139.7671\"><name>Tokyo Station</name></wpt>\n"
                "</gpx>\n");
  const std::filesystem::path output = folder / L"地図" / L"散歩.pmf";

  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  dialog.Type(id::kInputField, input.wstring());
  dialog.Type(id::kIconNumberField, L"9");
  ::SendMessageW(dialog.Item(id::kVoiceCombo), CB_SETCURSEL, 3, 0);
  dialog.Click(id::kOk);
  for (int i = 0; i < 2000 && dialog.Text(id::kOutputField).empty(); ++i) ::Sleep(10);
  EXPECT_EQ(dialog.Text(id::kOutputField), output.wstring());
  EXPECT_FALSE(std::filesystem::exists(output));

  dialog.Click(id::kOk);
  const std::optional<ShownBox> done = dialog.WaitForBox();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->caption, L"終了");
  ASSERT_EQ(done->texts.size(), 1u);
  EXPECT_EQ(done->texts[0],
            L"2 個の地点をポイント "
            L"ファイルに書き込みました。\n変換が終了しました。\nOKボタンを押して下さい。");
  ASSERT_TRUE(std::filesystem::exists(output));
  EXPECT_EQ(ReadAllBytes(output), ExpectedImport(input, 9, 3, folder));
  dialog.Answer(*done);
  EXPECT_EQ(dialog.WaitForEnd(), IDOK);
}

// The icon number comes from the spin: the last number from 1 to 31 that its field held.
TEST(Win32Dialog, TheIconNumberIsTheLastValidOneInItsField) {
  struct Case {
    std::vector<std::wstring> typed;
    int icon;
  };
  const Case cases[] = {
      {{L"31"}, 31}, {{L"12", L"40"}, 12}, {{L"12", L"abc"}, 12}, {{L"0"}, 1}, {{L""}, 1},
  };
  TempFolder folder;
  const std::filesystem::path input = OnePointImage().WriteTo(folder / L"in.mem");
  for (const Case& c : cases) {
    const std::filesystem::path output = folder / L"out.pmf";
    RunningDialog dialog(L"quorvane.exe", clock);
    ASSERT_TRUE(dialog.WaitUntilShown());
    dialog.Type(id::kInputField, input.wstring());
    dialog.Type(id::kOutputField, output.wstring());
    for (const std::wstring& text : c.typed) dialog.Type(id::kIconNumberField, text);
    dialog.Click(id::kOk);
    if (const std::optional<ShownBox> box = dialog.WaitForBox()) dialog.Answer(*box);
    EXPECT_EQ(dialog.WaitForEnd(), IDOK);
    EXPECT_EQ(ReadAllBytes(output), ExpectedPointFile(input, c.icon, 0, folder))
        << WideToUtf8(c.typed.back()).value_or("");
  }
}

TEST(Win32Dialog, AFailedConversionIsToldWithTheProgramsNameAndTheDialogStays) {
  TempFolder folder;
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  dialog.Type(id::kInputField, (folder / L"無い.mem").wstring());
  dialog.Type(id::kOutputField, (folder / L"無い.pmf").wstring());
  dialog.Click(id::kOk);

  // The core's message names the file; the caption is the program's, as the core gives none.
  MemFile mem_file(SystemFileSystem());
  PointTable table(SystemFileSystem(), clock);
  RecordingMessageSink sink;
  ConversionRun run(mem_file, table, sink);
  [[maybe_unused]] const ConversionStatus status =
      run.Run(NativeName(folder / L"無い.mem"), NativeName(folder / L"無い.pmf"), 1, 0);
  ASSERT_FALSE(sink.messages.empty());
  for (const ShownMessage& expected : sink.messages) {
    const std::optional<ShownBox> box = dialog.WaitForBox();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->texts.size(), 1u);
    EXPECT_EQ(box->texts[0], ShownText(expected.text));
    EXPECT_EQ(box->caption, expected.caption ? ShownText(*expected.caption) : ProgramBaseName());
    EXPECT_EQ(box->has_icon, expected.icon == MessageIcon::Exclamation);
    dialog.Answer(*box);
  }
  EXPECT_EQ(dialog.Text(id::kInputField), (folder / L"無い.mem").wstring());
  EXPECT_FALSE(dialog.OpenBox());
  dialog.Click(id::kCancel);
  EXPECT_EQ(dialog.WaitForEnd(), IDCANCEL);
}

TEST(Win32Dialog, ATypedNameThatCp932CannotHoldIsToldAndNothingIsRead) {
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  dialog.Type(id::kInputField, L"C:\\data\\地図😀.mem");
  dialog.Click(id::kOk);
  const std::optional<ShownBox> box = dialog.WaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, ProgramBaseName());
  ASSERT_EQ(box->texts.size(), 1u);
  EXPECT_NE(box->texts[0].find(L"C:\\data\\地図😀.mem"), std::wstring::npos);
  dialog.Answer(*box);
  EXPECT_TRUE(dialog.WaitForFocus(id::kInputField));
  EXPECT_EQ(dialog.Text(id::kOutputField), L"");
  EXPECT_FALSE(dialog.OpenBox());
}

TEST(Win32Dialog, DroppedFilesSetTheInputOrAreRefused) {
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  // The last file of a drop counts.
  dialog.Post(WM_DROPFILES,
              reinterpret_cast<WPARAM>(DropOf({L"C:\\a\\x.txt", L"C:\\ソ\\POINTS.MEM"})), 0);
  for (int i = 0; i < 2000 && dialog.Text(id::kOutputField).empty(); ++i) ::Sleep(10);
  EXPECT_EQ(dialog.Text(id::kInputField), L"C:\\ソ\\POINTS.MEM");
  EXPECT_EQ(dialog.Text(id::kOutputField), L"C:\\ソ\\POINTS.pmf");

  dialog.Post(WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\a,b\\points.mem"})), 0);
  const std::optional<ShownBox> box = dialog.WaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, L"Error");
  ASSERT_EQ(box->texts.size(), 1u);
  EXPECT_EQ(box->texts[0],
            L"入力ファイルのファイルタイプが違います。\n拡張子[.mem]のファイルを選択して下さい。\n"
            L"地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf) も選択できます。");
  EXPECT_TRUE(box->has_icon);
  dialog.Answer(*box);
  EXPECT_EQ(dialog.Text(id::kInputField), L"C:\\ソ\\POINTS.MEM");
}

// The common file dialogs as the behaviour asks for them, and what their answers change.
TEST(Win32Dialog, TheFileDialogsAskWithTheTitlesAndFiltersAndTheirAnswersAreUsed) {
  TempFolder folder;
  std::filesystem::create_directory(folder / L"ソフト");
  const std::filesystem::path input = OnePointImage().WriteTo(folder / L"ソフト" / L"表.mem");
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());

  dialog.Click(id::kBrowseInput);
  std::optional<ShownBox> chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->caption, L"入力 ファイル指定");
  EXPECT_EQ(FilterTexts(chooser->window),
            (std::vector<std::wstring>{
                L"出力 ファイル (*.mem)",
                L"地点データ (*.geojson;*.json;*.gpx;*.kml;*.kmz;*.csv;*.tsv;*.pmf)",
                L"すべてのファイル (*.*)"}));
  TypeFileName(chooser->window, input.wstring());
  dialog.Answer(*chooser);
  EXPECT_EQ(dialog.Text(id::kInputField), input.wstring());
  EXPECT_EQ(dialog.Text(id::kOutputField), (folder / L"ソフト" / L"表.pmf").wstring());
  EXPECT_TRUE(dialog.WaitForFocus(id::kOutputField));

  // A cancelled dialog changes nothing and puts the focus back on its field.
  dialog.Click(id::kBrowseOutput);
  chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->caption, L"出力 ファイル指定");
  EXPECT_EQ(FilterTexts(chooser->window),
            (std::vector<std::wstring>{L"出力 ファイル (*.pmf)", L"すべてのファイル (*.*)"}));
  dialog.Answer(*chooser, IDCANCEL);
  EXPECT_EQ(dialog.Text(id::kOutputField), (folder / L"ソフト" / L"表.pmf").wstring());
  EXPECT_TRUE(dialog.WaitForFocus(id::kOutputField));

  // An existing output file is replaced only when the user says so.
  const std::filesystem::path existing = folder / L"ソフト" / L"既存.pmf";
  WriteAllBytes(existing, "x");
  dialog.Click(id::kBrowseOutput);
  chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  TypeFileName(chooser->window, existing.wstring());
  ::PostMessageW(chooser->window, WM_COMMAND, IDOK, 0);
  // The file dialog's question, over the file dialog.
  std::optional<ShownBox> replace;
  for (int i = 0; i < 2000 && (!replace || replace->window == chooser->window); ++i) {
    ::Sleep(10);
    replace = dialog.OpenBox();
  }
  ASSERT_TRUE(replace && replace->window != chooser->window) << "no question before replacing";
  dialog.Answer(*replace, IDYES);
  for (int i = 0; i < 2000 && ::IsWindow(chooser->window); ++i) ::Sleep(10);
  EXPECT_EQ(dialog.Text(id::kOutputField), existing.wstring());

  dialog.Click(id::kBrowseInput);
  chooser = dialog.WaitForBox();
  ASSERT_TRUE(chooser);
  dialog.Answer(*chooser, IDCANCEL);
  EXPECT_EQ(dialog.Text(id::kInputField), input.wstring());
  EXPECT_TRUE(dialog.WaitForFocus(id::kInputField));
  EXPECT_EQ(::SendMessageW(dialog.Item(id::kInputField), EM_GETSEL, 0, 0),
            MAKELONG(0, input.wstring().size()));
}

TEST(Win32Dialog, TheSystemMenuAndTheWindowMenuOpenTheAboutBox) {
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());

  HMENU system = ::GetSystemMenu(dialog.Window(), FALSE);
  ASSERT_NE(system, nullptr);
  const int count = ::GetMenuItemCount(system);
  ASSERT_GE(count, 2);
  EXPECT_EQ(::GetMenuState(system, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR,
            static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(::GetMenuItemID(system, count - 1), static_cast<UINT>(id::kAboutCommand));
  wchar_t text[128] = {};
  ::GetMenuStringW(system, static_cast<UINT>(count - 1), text, 128, MF_BYPOSITION);
  EXPECT_STREQ(text, L"Quorvane のﾊﾞｰｼﾞｮﾝ情報(&A)...");

  HMENU bar = ::GetMenu(dialog.Window());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(::GetMenuItemCount(bar), 2);
  ::GetMenuStringW(bar, 0, text, 128, MF_BYPOSITION);
  EXPECT_STREQ(text, L"表示(&V)");
  HMENU view = ::GetSubMenu(bar, 0);
  ASSERT_EQ(::GetMenuItemCount(view), 1);
  ::GetMenuStringW(view, 0, text, 128, MF_BYPOSITION);
  EXPECT_STREQ(text, L"地点一覧(&L)…\tCtrl+L");
  EXPECT_EQ(::GetMenuItemID(view, 0), static_cast<UINT>(id::kPointsWindowCommand));
  ::GetMenuStringW(bar, 1, text, 128, MF_BYPOSITION);
  EXPECT_STREQ(text, L"ヘルプ");
  HMENU help = ::GetSubMenu(bar, 1);
  ASSERT_EQ(::GetMenuItemCount(help), 1);
  ::GetMenuStringW(help, 0, text, 128, MF_BYPOSITION);
  EXPECT_STREQ(text, L"バーション");
  EXPECT_EQ(::GetMenuItemID(help, 0), static_cast<UINT>(id::kVersionCommand));

  // The item's command, any of 16 to 31, and the menu's command open the same box.
  for (const auto& [message, command] : {std::pair<UINT, WPARAM>{WM_SYSCOMMAND, 16},
                                         {WM_SYSCOMMAND, 31},
                                         {WM_COMMAND, id::kVersionCommand}}) {
    dialog.Post(message, command, 0);
    const std::optional<ShownBox> about = dialog.WaitForBox();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->caption, L"Quorvaneのﾊﾞｰｼﾞｮﾝ情報");
    ASSERT_GE(about->texts.size(), 1u);
    EXPECT_EQ(about->texts[0], L"Quorvane Version 1.000");
    EXPECT_TRUE(about->has_icon);
    dialog.Answer(*about);
  }
  EXPECT_FALSE(dialog.OpenBox());
}

TEST(Win32Dialog, F1ShowsTheHelpAndChangesNothing) {
  RunningDialog dialog(L"quorvane.exe", clock);
  ASSERT_TRUE(dialog.WaitUntilShown());
  dialog.Type(id::kInputField, L"C:\\a.mem");
  // F1 as the keyboard gives it: the system turns the key into the help request.
  ::SetForegroundWindow(dialog.Window());
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(::SendInput(2, keys, sizeof(INPUT)), 2u);
  const std::optional<ShownBox> box = dialog.WaitForBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, Shown(dialog_text::kHelpCaption));
  ASSERT_EQ(box->texts.size(), 1u);
  EXPECT_EQ(box->texts[0], ShownText(HelpText()));
  dialog.Answer(*box);
  EXPECT_EQ(dialog.Text(id::kInputField), L"C:\\a.mem");
}

// Each image of icon 128, drawn over white as the window system draws it: the corners, outside
// the picture, stay white and the pin's middle is red.
TEST(Win32Resources, EveryIconImageIsTransparentAroundThePicture) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC group_resource =
      ::FindResourceW(module, MAKEINTRESOURCEW(id::kApplicationIcon), RT_GROUP_ICON);
  ASSERT_NE(group_resource, nullptr);
  const auto* group =
      static_cast<const BYTE*>(::LockResource(::LoadResource(module, group_resource)));
  const WORD count = *reinterpret_cast<const WORD*>(group + 4);
  ASSERT_EQ(count, 2);
  std::vector<int> depths;
  for (WORD i = 0; i < count; ++i) {
    // Each entry of the group is 14 bytes after the 6-byte header; the last word is the id.
    const BYTE* entry = group + 6 + 14 * i;
    depths.push_back(*reinterpret_cast<const WORD*>(entry + 6));
    const WORD image_id = *reinterpret_cast<const WORD*>(entry + 12);
    HRSRC image_resource = ::FindResourceW(module, MAKEINTRESOURCEW(image_id), RT_ICON);
    ASSERT_NE(image_resource, nullptr);
    auto* bits = static_cast<BYTE*>(::LockResource(::LoadResource(module, image_resource)));
    HICON icon = ::CreateIconFromResourceEx(bits, ::SizeofResource(module, image_resource), TRUE,
                                            0x00030000, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);

    HDC screen = ::GetDC(nullptr);
    HDC canvas = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 32);
    HGDIOBJ old = ::SelectObject(canvas, bitmap);
    RECT all{0, 0, 32, 32};
    ::FillRect(canvas, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(canvas, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(::GetPixel(canvas, 0, 0), RGB(255, 255, 255)) << "depth " << depths.back();
    EXPECT_EQ(::GetPixel(canvas, 31, 31), RGB(255, 255, 255)) << "depth " << depths.back();
    EXPECT_GT(GetRValue(::GetPixel(canvas, 16, 8)), 0xC0) << "depth " << depths.back();
    ::SelectObject(canvas, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(canvas);
    ::ReleaseDC(nullptr, screen);
    ::DestroyIcon(icon);
  }
  EXPECT_EQ(depths, (std::vector<int>{4, 8}));
}

TEST(Win32CommandLine, TheArgumentsAfterTheProgramsName) {
  struct Case {
    std::wstring_view command_line;
    std::wstring_view arguments;
  };
  const Case cases[] = {
      {L"quorvane.exe", L""},
      {L"quorvane.exe a.mem", L"a.mem"},
      {L"quorvane.exe \t \"a b.mem\" c", L"\"a b.mem\" c"},
      {L"\"C:\\Program Files\\q.exe\" a.mem", L"a.mem"},
      {L"\"C:\\Program Files\\q.exe\"a.mem", L"a.mem"},
      {L"\"unclosed a.mem", L""},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsText(c.command_line), c.arguments);
}

}  // namespace
}  // namespace quorvane::test_support
