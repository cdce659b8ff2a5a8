// The points window as an editor, over a recording face: editing with what the navigation will
// show, refused values, deleting, moving, undo and redo, adding and pasting positions, the
// question before changes are lost, and saving as a conversion writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/voice_guidance_table.h"
#include "dialog/points_window_behaviour.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "named_points.h"
#include "platform/text_codec.h"
#include "pointfile/point_table.h"
#include "recording_points_face.h"
#include "support/cp932_literal.h"
#include "support/fixed_clock.h"
#include "support/recording_message_sink.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

// Drives PointsWindowBehaviour as an editor through a RecordingPointsFace whose public fields
// stand in for the user. A test sets `selected`, queued answers or typed lines, calls a handler,
// then reads back `rows`, `count_line`, `messages` and the files written. Each fixture test starts
// the behaviour and shows a memory-point file built by NamedPoints, so row i is named names[i] and
// has icon 5 and the sound of kRoadSurfaceRow. An edit goes BeginEdit, PreviewEdit while typing,
// then OnEditConfirmed. Each accepted change is one undo step and marks the table modified until a
// save, a discard or an undo back to the file.
constexpr int kRoadSurfaceRow = 1;  // a row of the sound list other than 設定なし

// Plain substring test; the count line and warnings hold CP932, so a Japanese part must be
// converted with Sjis before it is looked for.
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// behaviour_ takes references to face_, files_ and clock_, so those members are declared, and
// therefore built, before it; folder_ holds every file a test writes.
class PointsEditorTest : public testing::Test {
 protected:
  // Start fills the headings and the empty-input message; every test relies on it having run
  // before the first Refresh.
  void SetUp() override { behaviour_.Start(); }

  // Shows the points of a memory-point file of `names`, icon 5 and the road-surface sound.
  std::string Load(const std::vector<std::string>& names, const char* name = "points.mem") {
    // The path is returned so a test can Open the same file again or compare its bytes after a
    // save.
    const std::string path = NativeName(NamedPoints(names).WriteTo(folder_ / name));
    Open(path);
    return path;
  }
  void Open(const std::string& path) {
    // The second and third values are the dialog's icon number and sound-list row, which the rows
    // of a memory-point file take on.
    behaviour_.Refresh({quorvane::NativeName(path), 5, kRoadSurfaceRow});
  }
  std::vector<std::string> Names() const { return face_.Column(PointsColumn::Name); }
  // rows.at throws on a row that isn't there, which gtest reports as a failure instead of reading
  // past the table.
  std::string Cell(std::size_t row, PointsColumn column) const {
    return face_.rows.at(row)[static_cast<std::size_t>(column)];
  }
  // Selects `rows` and opens the editor; if BeginEdit gives nothing, the failure is recorded and
  // an empty PointEdit lets the test go on.
  PointEdit EditOf(std::vector<int> rows) {
    face_.selected = std::move(rows);
    const std::optional<PointEditStart> start = behaviour_.BeginEdit();
    EXPECT_TRUE(start.has_value());
    return start ? start->values : PointEdit{};
  }
  // Checks the mark the user sees on the count line rather than Modified(), so the displayed state
  // is what is tested.
  bool ShowsModified() const { return Contains(face_.count_line, Sjis("変更あり")); }

  TempFolder folder_;
  RecordingPointsFace face_;
  ScriptedFileSystem files_;
  FixedClock clock_ = JanuaryFifthClock();
  PointsWindowBehaviour behaviour_{face_, files_, clock_};
};

// The preview gives the name as it would be written. Ten double-byte kana fill exactly 20 bytes,
// so an eleventh is dropped. Nineteen letters plus one two-byte kana would need 21 bytes, so the
// kana goes and the name stops at 19.
TEST_F(PointsEditorTest, ShowsWhatTheNavigationWillShowWhileANameIsTyped) {
  Load({"a"});
  PointEdit edit = EditOf({0});
  EXPECT_EQ(edit.name, "a");
  EXPECT_EQ(edit.digits, "");
  EXPECT_EQ(edit.icon, "5");
  // The sound field starts with the readable name of the dialog's row, not its CP932 form.
  EXPECT_EQ(edit.sound, VoiceGuidanceTable()[kRoadSurfaceRow].name.readable);

  struct Case {
    const char* what;
    std::string typed;
    std::string shown;
    std::optional<std::string> warning;  // a part of the warnings line; "" for none
  };
  const std::vector<Case> cases = {
      {"as typed", "東京駅", Sjis("東京駅"), ""},
      {"cut at 20 bytes", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst",
       Sjis("20 バイトを超えるため")},
      {"cut before a double-byte character that would straddle byte 20", "abcdefghijklmnopqrsあ",
       "abcdefghijklmnopqrs", Sjis("20 バイトを超えるため")},
      {"cut after ten double-byte characters", "あいうえおかきくけこさ",
       Sjis("あいうえおかきくけこ"), Sjis("20 バイトを超えるため")},
      {"a look-alike (minus sign as full-width hyphen-minus)", "1\u22122", Sjis("1－2"),
       std::nullopt},
      {"an NFKC form (the fi ligature)", "\uFB01sh", "fish", std::nullopt},
      {"no CP932 form", "a\U0001F600", "a?", Sjis("置換")},
  };
  // The same `edit` is reused for every case; PreviewEdit commits nothing, as the check after the
  // loop shows.
  for (const Case& c : cases) {
    edit.name = c.typed;
    const PointEditPreview preview = behaviour_.PreviewEdit(edit);
    EXPECT_EQ(preview.name, c.shown) << c.what;
    // std::nullopt leaves the warnings line unchecked, while an empty string requires that there
    // are no warnings at all.
    if (c.warning && c.warning->empty()) {
      EXPECT_EQ(preview.warnings, "") << c.what;
    } else if (c.warning) {
      EXPECT_TRUE(Contains(preview.warnings, *c.warning)) << c.what << ": " << preview.warnings;
    }
    // These names are only altered or cut, never refused.
    EXPECT_EQ(preview.refusal, "") << c.what;
  }
  // Typing changes nothing until the dialog's OK.
  EXPECT_EQ(Names(), std::vector<std::string>{"a"});
  EXPECT_FALSE(ShowsModified());

  edit.name = "あいうえおかきくけこさ";
  // Confirming stores the cut name, adds its warning to the row, marks the table modified and
  // keeps the edited row selected.
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  EXPECT_EQ(Names(), std::vector<std::string>{Sjis("あいうえおかきくけこ")});
  EXPECT_TRUE(Contains(Cell(0, PointsColumn::Warnings), Sjis("20 バイトを超えるため")));
  // Points, warnings and the modified mark, separated by full-width spaces.
  EXPECT_EQ(face_.count_line, Sjis("1 地点　警告 1 件　変更あり"));
  EXPECT_EQ(face_.selected, std::vector<int>{0});
  // The cut name is what the editor opens with next time.
  EXPECT_EQ(EditOf({0}).name, "あいうえおかきくけこ");
}

// Each case starts from the same unedited values, with the name changed as well, so the one bad
// field must block the whole edit. The point, the modified mark and the undo history must all stay
// as loaded.
TEST_F(PointsEditorTest, RefusesAValueThatCannotBeWrittenAndKeepsTheOldOne) {
  Load({"a"});
  const PointEdit start = EditOf({0});
  struct Case {
    const char* what;
    // Captureless lambdas convert to this plain function pointer, so each case names the one field
    // it spoils.
    void (*change)(PointEdit&);
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"digits with letters", [](PointEdit& e) { e.digits = "03-12AB"; }, Sjis("数字は電話番号")},
      {"eleven digits", [](PointEdit& e) { e.digits = "012345678901"; }, Sjis("数字は電話番号")},
      {"icon 0", [](PointEdit& e) { e.icon = "0"; }, Sjis("アイコンは 1 から 31 までの番号")},
      {"icon 32", [](PointEdit& e) { e.icon = "32"; }, Sjis("アイコンは 1 から 31 までの番号")},
      {"an icon that is no number", [](PointEdit& e) { e.icon = "5a"; },
       Sjis("アイコンは 1 から 31 までの番号")},
      {"a sound not on the list", [](PointEdit& e) { e.sound = "鳴らない音"; },
       Sjis("音声案内「鳴らない音」は一覧にありません")},
  };
  for (const Case& c : cases) {
    PointEdit edit = start;
    edit.name = "changed";
    c.change(edit);
    EXPECT_TRUE(Contains(behaviour_.PreviewEdit(edit).refusal, c.reason)) << c.what;
    // A false return is the refusal; the dialog stays open on it.
    EXPECT_FALSE(behaviour_.OnEditConfirmed(edit)) << c.what;
    EXPECT_EQ(Names(), std::vector<std::string>{"a"}) << c.what;
    EXPECT_EQ(Cell(0, PointsColumn::Icon), "5") << c.what;
    EXPECT_FALSE(ShowsModified()) << c.what;
    // A refused confirm records no undo step.
    EXPECT_FALSE(behaviour_.CanUndo()) << c.what;
  }

  // A telephone number with its usual separators is taken as its digits; a sound by its code.
  PointEdit edit = start;
  // Parentheses, spaces and the hyphen are dropped, so "(03) 1234-5678" is stored as "0312345678",
  // and " 31 " is trimmed to the highest accepted icon.
  edit.digits = "(03) 1234-5678";
  edit.icon = " 31 ";
  edit.sound = "00DC";
  EXPECT_EQ(behaviour_.PreviewEdit(edit).refusal, "");
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  EXPECT_EQ(Cell(0, PointsColumn::Digits), "0312345678");
  EXPECT_EQ(Cell(0, PointsColumn::Icon), "31");
  EXPECT_NE(Cell(0, PointsColumn::Sound), start.sound);
}

// With several rows selected only icon and sound are edited. A field opens with the value all the
// selected points share, or empty when they differ. An empty field on confirm leaves each point's
// own value.
TEST_F(PointsEditorTest, SetsTheIconAndTheSoundOfSeveralPointsAtOnce) {
  Load({"a", "b", "c"});
  face_.selected = {0, 2};
  const std::optional<PointEditStart> start = behaviour_.BeginEdit();
  ASSERT_TRUE(start.has_value());
  // The number of selected rows the edit will apply to.
  EXPECT_EQ(start->points, 2);
  EXPECT_EQ(start->values.name, "");   // the texts are not edited for several points
  EXPECT_EQ(start->values.icon, "5");  // the same for both

  PointEdit edit = start->values;
  edit.icon = "7";
  edit.sound = "";  // left as each point has it
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  // Row 1 wasn't selected, so it keeps the loaded icon 5.
  EXPECT_EQ(face_.Column(PointsColumn::Icon), (std::vector<std::string>{"7", "5", "7"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  // The empty sound changed nothing: the edited row 0 still has the same sound as the untouched
  // row 1.
  EXPECT_EQ(face_.Column(PointsColumn::Sound)[0], face_.Column(PointsColumn::Sound)[1]);
  EXPECT_EQ(face_.selected, (std::vector<int>{0, 2}));

  // Icons that differ open empty.
  face_.selected = {0, 1};
  EXPECT_EQ(behaviour_.BeginEdit()->values.icon, "");
}

// Moves, deletes and edits share one history. Undo walks back through the states in reverse, redo
// replays them, and a new change drops whatever could still be redone.
TEST_F(PointsEditorTest, UndoesAndRedoesAMixOfDeletesMovesAndEdits) {
  Load({"a", "b", "c", "d"});
  using Names_ = std::vector<std::string>;
  face_.selected = {1};
  // The selection follows the moved row, and the No. column is renumbered in the new order rather
  // than moving with the row.
  behaviour_.OnMove(true);  // Alt+Up
  EXPECT_EQ(Names(), (Names_{"b", "a", "c", "d"}));
  EXPECT_EQ(face_.selected, std::vector<int>{0});
  EXPECT_EQ(face_.Column(PointsColumn::Number), (Names_{"1", "2", "3", "4"}));

  face_.selected = {2, 3};
  // A block moves as one: c and d each go up a place and a, which they pass, drops below them,
  // giving selection {1, 2}.
  behaviour_.OnMove(true);
  EXPECT_EQ(Names(), (Names_{"b", "c", "d", "a"}));
  EXPECT_EQ(face_.selected, (std::vector<int>{1, 2}));

  // Deletes the selected c and d; the selection falls on a, the row after them, now at index 1.
  behaviour_.OnDelete();
  EXPECT_EQ(Names(), (Names_{"b", "a"}));
  EXPECT_EQ(face_.selected, std::vector<int>{1});  // the next point, for the next Delete
  EXPECT_EQ(face_.count_line, Sjis("2 地点　変更あり"));

  PointEdit edit = EditOf({0});
  edit.name = "x";
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  EXPECT_EQ(Names(), (Names_{"x", "a"}));

  // The last point does not move further down.
  face_.selected = {1};
  // A move that can't happen records no step: the four undos below reach the loaded file, one for
  // each of the two moves, the delete and the edit.
  behaviour_.OnMove(false);
  EXPECT_EQ(Names(), (Names_{"x", "a"}));

  // The state after each undo in turn, from the latest change back to the file.
  const std::vector<Names_> back = {
      {"b", "a"}, {"b", "c", "d", "a"}, {"b", "a", "c", "d"}, {"a", "b", "c", "d"}};
  for (const Names_& names : back) {
    behaviour_.OnUndo();
    EXPECT_EQ(Names(), names);
  }
  EXPECT_FALSE(behaviour_.CanUndo());
  // Undoing back to the loaded state clears the modified mark, so the count line is bare again.
  EXPECT_FALSE(behaviour_.Modified());  // back where the file is
  EXPECT_EQ(face_.count_line, Sjis("4 地点"));
  behaviour_.OnUndo();  // nothing left to undo
  EXPECT_EQ(Names(), (Names_{"a", "b", "c", "d"}));

  // Two redos replay the two moves; the delete and the edit would follow.
  behaviour_.OnRedo();
  behaviour_.OnRedo();
  EXPECT_EQ(Names(), (Names_{"b", "c", "d", "a"}));
  EXPECT_TRUE(ShowsModified());

  // A new change ends what could be redone.
  face_.selected = {0};
  // Deletes b from b, c, d, a.
  behaviour_.OnDelete();
  EXPECT_EQ(Names(), (Names_{"c", "d", "a"}));
  EXPECT_FALSE(behaviour_.CanRedo());
  behaviour_.OnRedo();
  EXPECT_EQ(Names(), (Names_{"c", "d", "a"}));
}

// In a sorted view a move works in the point file's order and drops the sort. In file order b, a,
// c, the selected c goes up past a, giving b, c, a. The table then shows that order, with c at row
// 1.
TEST_F(PointsEditorTest, MovesInThePointFilesOrderWhenTheTableIsSorted) {
  Load({"b", "a", "c"});
  behaviour_.OnSortByColumn(PointsColumn::Name);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  face_.selected = {2};  // c
  behaviour_.OnMove(true);
  EXPECT_EQ(face_.sort_mark, std::nullopt);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(face_.selected, std::vector<int>{1});
}

// Each readable form adds one row after the single loaded point: numbered 2, unnamed, with the
// dialog's icon and sound. Each case is undone so the next starts from one point again.
TEST_F(PointsEditorTest, PastesAPointForEachPositionForm) {
  Load({"a"});
  struct Case {
    const char* what;
    std::string line;
    std::string tokyo_longitude;  // "" when the position is checked in WGS 84
    std::string tokyo_latitude;
  };
  const std::vector<Case> cases = {
      {"Google Maps", "35.681236, 139.767125", "", ""},
      {"a geo URI", "geo:35.681236,139.767125;u=10", "", ""},
      {"a DMS pair as the point file carries it", " 35.39.29.125\t139.41.30.254", "139.41.30.254",
       " 35.39.29.125"},
      {"a DMS pair, longitude first", "139.41.30.254, 35.39.29.125", "139.41.30.254",
       " 35.39.29.125"},
  };
  for (const Case& c : cases) {
    face_.selected.clear();
    // The trailing line break adds no row: the size check below expects exactly one new point.
    behaviour_.OnPaste(c.line + "\r\n");
    ASSERT_EQ(face_.rows.size(), 2u) << c.what;
    EXPECT_EQ(Cell(1, PointsColumn::Number), "2") << c.what;
    EXPECT_EQ(Cell(1, PointsColumn::Name), "") << c.what;
    EXPECT_EQ(Cell(1, PointsColumn::Icon), "5") << c.what;  // the dialog's icon and sound
    EXPECT_EQ(Cell(1, PointsColumn::Sound), Cell(0, PointsColumn::Sound)) << c.what;
    if (c.tokyo_longitude.empty()) {
      // WGS 84, through the inverse transformation to the Tokyo datum and back.
      EXPECT_NEAR(std::stod(Cell(1, PointsColumn::Wgs84Latitude)), 35.681236, 1e-5) << c.what;
      EXPECT_NEAR(std::stod(Cell(1, PointsColumn::Wgs84Longitude)), 139.767125, 1e-5) << c.what;
      // The Tokyo datum lies some 11.6 seconds of latitude south of WGS 84 here.
      const std::optional<std::uint32_t> tokyo = DmsTextUnits(Cell(1, PointsColumn::TokyoLatitude));
      ASSERT_TRUE(tokyo.has_value()) << c.what;
      // DmsTextUnits counts 1/256 of an arc-second, so dividing by 256 gives seconds. For example,
      // 35.681236 × 3600 ≈ 128452.45 s in WGS 84, about 11.6 s more than the Tokyo figure.
      EXPECT_NEAR(35.681236 * 3600 - *tokyo / 256.0, 11.6, 0.3) << c.what;
    } else {
      // A DMS pair is taken as Tokyo datum figures and shown as written, in either order. The
      // latitude's degrees are padded with a space to three places.
      EXPECT_EQ(Cell(1, PointsColumn::TokyoLongitude), c.tokyo_longitude) << c.what;
      EXPECT_EQ(Cell(1, PointsColumn::TokyoLatitude), c.tokyo_latitude) << c.what;
    }
    EXPECT_EQ(face_.selected, std::vector<int>{1}) << c.what;
    behaviour_.OnUndo();
  }
  // No accepted form brings up a message box.
  EXPECT_TRUE(face_.messages.empty());
}

// Two copied rows pasted back repeat every column but No., which is renumbered by position.
TEST_F(PointsEditorTest, PastesRowsItCopiedBackAsThePointsTheyWere) {
  Load({"a", "b"});
  PointEdit edit = EditOf({1});
  edit.name = "東京タワー";
  edit.extra_text = "ﾄｳｷｮｳ";
  edit.digits = "0312345678";
  edit.icon = "9";
  edit.sound = std::string(VoiceGuidanceTable()[3].name.readable);
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  face_.selected = {0, 1};
  behaviour_.OnCopy();
  ASSERT_EQ(face_.copied.size(), 1u);
  // The face puts it on the clipboard as Unicode; it comes back as UTF-8.
  const std::string clipboard = Cp932ToUtf8(face_.copied.back()).value();

  face_.selected = {0};
  // With row 0 selected, the copies go in after it: a, the copy of a, the copy of 東京タワー, then the
  // original 東京タワー, pushed to row 3.
  behaviour_.OnPaste(clipboard);
  ASSERT_EQ(face_.rows.size(), 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "a", Sjis("東京タワー"), Sjis("東京タワー")}));
  // Copy row 1 is checked against row 0 and copy row 2 against row 3, where the insert pushed the
  // original. Column 0, No., is skipped.
  for (const auto& [copy, original] : {std::pair{1, 0}, std::pair{2, 1}}) {
    for (int column = 1; column < kPointsColumnCount; ++column) {
      const auto which = static_cast<PointsColumn>(column);
      EXPECT_EQ(Cell(static_cast<std::size_t>(copy), which),
                Cell(static_cast<std::size_t>(original == 0 ? 0 : 3), which))
          << "row " << copy << " column " << column;
    }
  }
  // The pasted rows become the selection.
  EXPECT_EQ(face_.selected, (std::vector<int>{1, 2}));
}

TEST_F(PointsEditorTest, RefusesAPasteByTheLineItCannotRead) {
  Load({"a"});
  struct Case {
    const char* what;
    std::string text;
    std::string line;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no position", "35.681236, 139.767125\n\nTokyo Station\n", "3",
       Sjis("位置として読めません")},
      {"outside the Tokyo datum's area", "geo:-33.86,151.21", "1", Sjis("範囲の外")},
      {"a latitude beyond 90", "35.6, 139.7\n95.0, 139.7", "2", Sjis("位置として読めません")},
  };
  for (const Case& c : cases) {
    face_.messages.clear();
    behaviour_.OnPaste(c.text);
    ASSERT_EQ(face_.messages.size(), 1u) << c.what;
    EXPECT_TRUE(Contains(face_.messages[0].text, c.line + Sjis(" 行目を地点として読めない")))
        << c.what;
    EXPECT_TRUE(Contains(face_.messages[0].text, c.reason)) << c.what;
    EXPECT_EQ(face_.rows.size(), 1u) << c.what;  // nothing at all was pasted
    EXPECT_FALSE(behaviour_.CanUndo()) << c.what;
  }
}

// OnAddPoint asks for a line through the face. The unreadable first line is reported and asked
// again, and the geo URI places an unnamed point after the selected row, which becomes the
// selection.
TEST_F(PointsEditorTest, AddsAPointAtATypedPositionAfterTheSelectedOne) {
  Load({"a", "b"});
  face_.selected = {0};
  face_.lines = {"Tokyo Station", "geo:35.681236,139.767125"};
  ASSERT_TRUE(behaviour_.OnAddPoint());
  ASSERT_EQ(face_.messages.size(), 1u);  // the first line, asked again
  EXPECT_TRUE(Contains(face_.messages[0].text, Sjis("「Tokyo Station」は位置として読めません")));
  // One prompt for each line asked.
  EXPECT_EQ(face_.line_labels.size(), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(face_.selected, std::vector<int>{1});
  // With face_.lines used up, the second call returns false and adds nothing.
  EXPECT_FALSE(behaviour_.OnAddPoint());  // cancelled
  EXPECT_EQ(face_.rows.size(), 3u);
}

// Closing, or opening another input, while modified asks whether to save. Cancel keeps the changes
// and stops the close. Discard reads the file again. When no answer is queued, the changes are
// saved to the point file beside the input.
TEST_F(PointsEditorTest, AsksBeforeUnsavedChangesAreLost) {
  const std::string path = Load({"a", "b"});
  // A memory-point input saves to a point file with the same stem in its folder.
  const std::string saved = NativeName(folder_ / "points.pmf");
  // Nothing changed: nothing asked.
  EXPECT_TRUE(behaviour_.OnClosing());
  EXPECT_TRUE(face_.save_questions.empty());

  face_.selected = {0};
  behaviour_.OnDelete();
  face_.save_changes_answers = {SaveAnswer::Cancel};
  EXPECT_FALSE(behaviour_.OnClosing());
  EXPECT_EQ(face_.save_questions.size(), 1u);
  EXPECT_EQ(face_.save_questions[0], Sjis("地点の変更を保存しますか?"));
  EXPECT_EQ(Names(), std::vector<std::string>{"b"});

  // The same file again (the dialog's icon changed): the changes stay, nothing is asked.
  Open(path);
  EXPECT_EQ(Names(), std::vector<std::string>{"b"});
  EXPECT_EQ(face_.save_questions.size(), 1u);

  face_.save_changes_answers = {SaveAnswer::Discard};
  EXPECT_TRUE(behaviour_.OnClosing());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));  // as the file has them
  EXPECT_FALSE(behaviour_.Modified());
  // Discard writes nothing.
  EXPECT_FALSE(std::filesystem::exists(saved));

  face_.selected = {0};
  behaviour_.OnDelete();
  EXPECT_TRUE(behaviour_.OnClosing());  // the default answer: save
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_FALSE(behaviour_.Modified());
  // After the save the count line loses its modified mark: one point is left.
  EXPECT_EQ(face_.count_line, Sjis("1 地点"));

  // Another input while there are changes: asked first; saved, then the other one is shown.
  face_.selected = {0};
  behaviour_.OnDelete();
  const std::string other = NativeName(NamedPoints({"x", "y", "z"}).WriteTo(folder_ / "o.mem"));
  face_.save_changes_answers = {SaveAnswer::Cancel};
  Open(other);
  // After a cancelled switch no points are shown, yet the changes stay: the next Open asks again.
  EXPECT_EQ(Names(), std::vector<std::string>{});
  Open(other);
  EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));
  // The five questions: Cancel on closing, Discard, the default save on closing, Cancel on
  // switching, and the default save on switching.
  EXPECT_EQ(face_.save_questions.size(), 5u);
}

// PointTable::kWrittenCapacity + 1 copies of one position, 201 here, need two point files. Saving
// without a document asks for a name and writes the second file with -2 after the stem.
TEST_F(PointsEditorTest, SavesMoreThanOneFileHoldsAsASetOfTwo) {
  std::string lines;
  // `<=` gives one line more than a point file holds.
  for (int i = 0; i <= PointTable::kWrittenCapacity; ++i) lines += "35.681236, 139.767125\n";
  behaviour_.OnPaste(lines);
  ASSERT_EQ(face_.rows.size(), 201u);
  EXPECT_TRUE(Contains(face_.count_line, Sjis("ポイント ファイル 2 個")));
  EXPECT_TRUE(ShowsModified());

  // Without a document, 保存 asks for the name; one without an extension becomes a point file.
  face_.save_answers = {SaveChoice{quorvane::NativeName(NativeName(folder_ / "many")), 0}};
  ASSERT_TRUE(behaviour_.OnSave());
  ASSERT_EQ(face_.requests.size(), 1u);
  EXPECT_EQ(face_.requests[0].default_extension, "pmf");
  EXPECT_FALSE(ShowsModified());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "many.pmf"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "many-2.pmf"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "many-3.pmf"));
  // The save path is the first file of the set.
  EXPECT_EQ(behaviour_.SavePath(), NativeName(folder_ / "many.pmf"));

  // Read back, the first file holds a full 200 points and the second the one left over.
  Open(NativeName(folder_ / "many.pmf"));
  EXPECT_EQ(face_.rows.size(), 200u);
  Open(NativeName(folder_ / "many-2.pmf"));
  EXPECT_EQ(face_.rows.size(), 1u);
}

// Saving edited points from a memory-point input writes the same bytes a ConversionRun writes from
// a memory-point file already holding those points. The input itself is left untouched.
TEST_F(PointsEditorTest, SavesTheBytesAConversionOfTheSamePointsWrites) {
  const std::string input = Load({"a", "b", "c"});
  const std::vector<unsigned char> input_bytes = ReadAllBytes(input);
  PointEdit edit = EditOf({1});
  edit.name = "東京駅";
  ASSERT_TRUE(behaviour_.OnEditConfirmed(edit));
  face_.selected = {2};
  behaviour_.OnDelete();
  face_.selected = {0};
  behaviour_.OnMove(false);
  // The undone move must leave no trace in the saved bytes.
  behaviour_.OnUndo();  // the move, undone
  ASSERT_TRUE(behaviour_.OnSave());
  EXPECT_TRUE(face_.messages.empty());

  // A memory-point file is never written: its points go to the point file beside it.
  EXPECT_EQ(ReadAllBytes(input), input_bytes);
  const std::filesystem::path saved = folder_ / "points.pmf";
  ASSERT_TRUE(std::filesystem::exists(saved));

  // The edited points: b renamed, c deleted. NamedPoints puts entry i at the same position either
  // way, so rows 0 and 1 match.
  const std::string same =
      NativeName(NamedPoints({"a", Sjis("東京駅")}).WriteTo(folder_ / "s.mem"));
  MemFile mem_file(files_);
  PointTable table(files_, clock_);
  RecordingMessageSink sink;
  ConversionRun run(mem_file, table, sink, CompletionNotice::Omit);
  // Same icon 5 and sound row as the editor's load, so only the points could make the bytes
  // differ.
  ASSERT_EQ(run.Run(same, NativeName(folder_ / "s.pmf"), 5, kRoadSurfaceRow),
            ConversionStatus::Done);
  EXPECT_EQ(ReadAllBytes(saved), ReadAllBytes(folder_ / "s.pmf"));

  // A point file saves to itself.
  Open(NativeName(saved));
  // A point-file input is its own save path.
  EXPECT_EQ(behaviour_.SavePath(), NativeName(saved));
  face_.selected = {0};
  behaviour_.OnDelete();
  ASSERT_TRUE(behaviour_.OnSave());
  Open(NativeName(saved));  // unchanged since the save: read again
  // a was deleted, so the reread file holds only 東京駅.
  EXPECT_EQ(Names(), std::vector<std::string>{Sjis("東京駅")});
}

// The address puts latitude before longitude, with nine decimals and zoom 17. GeoPosition takes
// longitude first. OnCheckOnMap does nothing without a selection and reports a failed open in a
// message box.
TEST_F(PointsEditorTest, ChecksASelectedPointOnOpenStreetMap) {
  EXPECT_EQ(OpenStreetMapAddress({139.767125, 35.681236}),
            "https://www.openstreetmap.org/?mlat=35.681236000&mlon=139.767125000"
            "#map=17/35.681236000/139.767125000");
  Load({"a", "b"});
  behaviour_.OnCheckOnMap();  // nothing selected
  EXPECT_TRUE(face_.addresses.empty());
  face_.selected = {1};
  behaviour_.OnCheckOnMap();
  ASSERT_EQ(face_.addresses.size(), 1u);
  // The address is built from the behaviour's own position for row 1, not from the table's text.
  const GeoPosition& b = *behaviour_.Points()[1].position;
  EXPECT_EQ(face_.addresses[0], OpenStreetMapAddress({b.longitude, b.latitude}));
  face_.open_outcome = OpenOutcome::Failed;
  behaviour_.OnCheckOnMap();
  ASSERT_EQ(face_.messages.size(), 1u);
  EXPECT_EQ(face_.messages[0].text, Sjis("地図を開けませんでした。"));
}

}  // namespace
}  // namespace quorvane::test_support
