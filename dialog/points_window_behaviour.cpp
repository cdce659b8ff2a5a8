/*
 * Backs the points window: it lists the points that a memory-point file or a point document would
 * give, lets the user sort, copy, edit, add, paste, delete, move, undo and redo them, and writes
 * them to a map document, an exported document or the point files. Load reads the input into
 * document_ (the points in file order); ShowRows derives shown_ (table row to document index) and
 * points_ (copies in table order), which every row-based command reads back through SelectedPoints
 * or points_. Each change goes BeginChange, edit of document_, EndChange, which keeps the undo
 * stack, the point numbers and the state counters in step; SaveTo records the state that was
 * written.
 */
#include "dialog/points_window_behaviour.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>
#include <utility>

#include "conversion/file_names.h"
#include "conversion/voice_guidance_table.h"
#include "dialog/dialog_texts.h"
#include "dialog/points_window_texts.h"
#include "dialog/points_window_warnings.h"
#include "formats/document_text.h"
#include "formats/dumped_point.h"
#include "formats/kml/kml_reader.h"
#include "formats/typed_position.h"
#include "import/document_formats.h"
#include "import/import_run.h"
#include "import/point_document.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "paths/path_rules.h"
#include "platform/local_clock.h"
#include "platform/text_codec.h"
#include "platform/whole_file.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_table.h"
#include "text/ascii_text.h"
#include "text/cp932.h"
#include "text/japanese_text.h"
#include "words/diagnostic_words.h"

namespace quorvane {

namespace {

// Indexed by PointsColumn, so the order must follow that enum's; the array size is
// kPointsColumnCount.
constexpr std::array<JapaneseText, kPointsColumnCount> kHeadings = {
    kJapanese<"No.">,
    kJapanese<"名称">,
    kJapanese<"補足">,
    kJapanese<"数字">,
    kJapanese<"経度 (日本測地系)">,
    kJapanese<"緯度 (日本測地系)">,
    kJapanese<"経度 (WGS 84)">,
    kJapanese<"緯度 (WGS 84)">,
    kJapanese<"測地系の変換">,
    kJapanese<"アイコン">,
    kJapanese<"音声案内">,
    kJapanese<"警告">,
};

// The texts of the Method column, chosen by MethodText from the datum transformation a position
// took.
constexpr JapaneseText kGridMethod = kJapanese<"グリッド (TKY2JGD)">;
constexpr JapaneseText kThreeParameterMethod = kJapanese<"3 パラメーター">;
constexpr JapaneseText kOutsideMethod = kJapanese<"範囲外">;
constexpr JapaneseText kUntransformed = kJapanese<"なし">;

// Listed as a warning for a memory-point entry whose units give no WGS 84 position.
constexpr JapaneseText kNoPosition = kJapanese<"位置が地球上にありません">;
constexpr JapaneseText kWarningSeparator = kJapanese<"、">;

// The count line's parts: %s the number of points, of warnings, of point files.
constexpr JapaneseText kPointCount = kJapanese<"%s 地点">;
// Both begin with a full-width space because PointsCountLine appends them directly to
// kPointCount's text.
constexpr JapaneseText kWarningCount = kJapanese<"　警告 %s 件">;
constexpr JapaneseText kFileCount = kJapanese<"　ポイント ファイル %s 個に分けて書き出します">;

// Shown in place of the table when the input field is empty, and once at Start.
constexpr JapaneseText kNoInput = kJapanese<"入力ファイル名を指定すると、その地点が表示されます。">;

// Caption of every message that 地図で開く raises: no temporary folder, no program for the file, or a
// failed open.
constexpr JapaneseText kMapCaption = kJapanese<"地図で開く">;
constexpr JapaneseText kNoTemporaryFolder =
    kJapanese<"一時フォルダーを作れなかったため、地図で開けません。">;
constexpr JapaneseText kNoMapProgram = kJapanese<
    "KML ファイルを開くプログラムが登録されていません。\n代わりにファイルに保存しますか?">;
constexpr JapaneseText kOpenFailed = kJapanese<"地図を開けませんでした。">;
// Title of the save dialog of the export, also reached from 地図で開く when no program opens the map
// file.
constexpr JapaneseText kExportTitle = kJapanese<"地点の書き出し">;

// The editor's words.
constexpr JapaneseText kModified = kJapanese<"　変更あり">;
// Asked by Refresh and OnClosing when the points are modified; the answer chooses save, discard or
// cancel.
constexpr JapaneseText kSaveChanges = kJapanese<"地点の変更を保存しますか?">;
constexpr JapaneseText kSaveAsTitle = kJapanese<"名前を付けて保存">;
constexpr JapaneseText kCheckOnMapCaption = kJapanese<"地図で確認">;
constexpr JapaneseText kAddCaption = kJapanese<"地点の追加">;
// Label of the line that 地点の追加 asks for; PointOfLine reads what is typed there.
constexpr JapaneseText kPositionLabel = kJapanese<
    "位置(&P) (Google マップの「35.681236, 139.767125」、geo: URI、日本測地系の度.分.秒):">;
// %s is the text that could not be read: the Tokyo longitude cell of a copied row, or the whole
// trimmed line otherwise.
constexpr JapaneseText kUnreadablePosition = kJapanese<
    "「%s」は位置として読めません。\nGoogle マップの「緯度, 経度」、geo: URI、"
    "または日本測地系の度.分.秒の組を入力して下さい。">;
// Shown when a position was read but PrepareTyped made no point of it.
constexpr JapaneseText kOutsidePosition =
    kJapanese<"この位置は日本測地系に変換できる範囲の外にあるため、地点にできません。">;
constexpr JapaneseText kPasteCaption = kJapanese<"貼り付け">;
// %1 is the line number within the pasted text, counting blank lines; %2 is PointOfLine's refusal.
constexpr JapaneseText kUnreadableLine =
    kJapanese<"%1 行目を地点として読めないため、何も貼り付けませんでした。\n%2">;
// Why a value typed in the 地点の編集 dialog cannot be written.
constexpr JapaneseText kDigitsRefused =
    kJapanese<"数字は電話番号の %1 桁までの数字で、区切りは - ( ) + . と空白です。">;
// Both filled in by RefusalText: kIconRefused with kFirstIcon and kLastIcon, kSoundRefused with
// the sound the user named.
constexpr JapaneseText kIconRefused = kJapanese<"アイコンは %1 から %2 までの番号です。">;
constexpr JapaneseText kSoundRefused = kJapanese<"音声案内「%1」は一覧にありません。">;

// 地図で開く opens a KML: the desktop's map programs (Google Earth, Marble) open it.
constexpr const DocumentFormat& kMapFormat = KnownFormat(kKmlExtension);

// The formats the export offers, in the table's order, which is the save dialog's.
std::vector<const DocumentFormat*> ExportedFormats() {
  // Keeps kDocumentFormats' order and takes only a format marked exported that has a writer;
  // OnExport takes the first one as the format offered first.
  std::vector<const DocumentFormat*> formats;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.exported && format.write != nullptr) formats.push_back(&format);
  }
  return formats;
}

// Catches the core's messages so that the window shows them itself.
class HeldMessages : public MessageSink {
 public:
  // Keeps only the text of each diagnostic, so that Load and RefreshDocument can put the first one
  // into the window's message instead of a message box.
  void Tell(const Diagnostic& diagnostic) override {
    texts.push_back(DialogMessageOf(diagnostic).text);
  }
  std::vector<std::string> texts;
};

// Empty when there is no position; なし when it has no method; the Outside case falls out of the
// switch to 範囲外.
std::string MethodText(const std::optional<GeoPosition>& position) {
  if (!position) return {};
  if (!position->method) return std::string(kUntransformed.cp932);
  switch (*position->method) {
    case DatumMethod::Grid:
      return std::string(kGridMethod.cp932);
    case DatumMethod::ThreeParameter:
      return std::string(kThreeParameterMethod.cp932);
    case DatumMethod::Outside:
      break;
  }
  return std::string(kOutsideMethod.cp932);
}

// A text as the navigation shows it: cut to the point file's field as the point table cuts it.
std::string NavigationText(std::string_view cp932) {
  // Keeps the prefix that CharacterBoundaryPrefix allows within PointTable::kTextLimit bytes, so
  // the table shows the text the point file would hold.
  return std::string(cp932.substr(0, CharacterBoundaryPrefix(cp932, PointTable::kTextLimit)));
}

// The dialog's text for a name without a native form, without the name: the window cannot show
// a name that CP932 cannot hold.
std::string UnusableNameText() {
  // %1 is filled with an empty string, leaving only the explanation.
  const std::array<std::string_view, 1> no_name = {""};
  return FormatCp932Numbered(dialog_text::kUnusableName.cp932, no_name);
}

// Joins with the full-width comma; an empty list gives an empty cell.
std::string JoinWarnings(const std::vector<std::string>& warnings) {
  std::string joined;
  for (const std::string& warning : warnings) {
    if (!joined.empty()) joined += kWarningSeparator.cp932;
    joined += warning;
  }
  return joined;
}

// A skipped point fills only its texts, positions, method and warnings: no number, icon or sound,
// as it has no place in the point files. The Sound cell stays empty when voice_row is outside the
// guidance table.
PointsRowTexts RowTexts(const ListedPoint& point) {
  PointsRowTexts row;
  const auto cell = [&row](PointsColumn column) -> std::string& {
    return row[static_cast<std::size_t>(column)];
  };
  if (!point.skipped) cell(PointsColumn::Number) = std::to_string(point.number);
  cell(PointsColumn::Name) = point.name;
  cell(PointsColumn::ExtraText) = point.extra_text;
  cell(PointsColumn::Digits) = point.digits;
  cell(PointsColumn::TokyoLongitude) = point.longitude_dms;
  cell(PointsColumn::TokyoLatitude) = point.latitude_dms;
  if (point.position) {
    cell(PointsColumn::Wgs84Longitude) = DecimalDegrees(point.position->longitude);
    cell(PointsColumn::Wgs84Latitude) = DecimalDegrees(point.position->latitude);
  }
  cell(PointsColumn::Method) = MethodText(point.position);
  if (point.skipped) {
    cell(PointsColumn::Warnings) = JoinWarnings(point.warnings);
    return row;
  }
  cell(PointsColumn::Icon) = std::to_string(point.icon_number);
  if (point.voice_row >= 0 && point.voice_row < kVoiceGuidanceRows) {
    cell(PointsColumn::Sound) = VoiceGuidanceTable()[point.voice_row].name.cp932;
  }
  cell(PointsColumn::Warnings) = JoinWarnings(point.warnings);
  return row;
}

// Orders two points by one column: numbers as numbers, texts by their bytes; a point without a
// value comes first.
bool Before(const ListedPoint& a, const ListedPoint& b, PointsColumn column) {
  // Icon, Sound and Warnings compare their numbers (a sound by its row, not its name); the WGS 84
  // columns compare std::optional values, where an empty one is less than any value, so points
  // without a position come first. Every other column compares the cells RowTexts makes, byte by
  // byte.
  const auto by_number = [](auto x, auto y) { return x < y; };
  switch (column) {
    case PointsColumn::Number:
      return by_number(a.number, b.number);
    case PointsColumn::Icon:
      return by_number(a.icon_number, b.icon_number);
    case PointsColumn::Sound:
      return by_number(a.voice_row, b.voice_row);
    case PointsColumn::Wgs84Longitude:
    case PointsColumn::Wgs84Latitude: {
      const auto value = [column](const ListedPoint& point) -> std::optional<double> {
        if (!point.position) return std::nullopt;
        return column == PointsColumn::Wgs84Longitude ? point.position->longitude
                                                      : point.position->latitude;
      };
      return value(a) < value(b);
    }
    case PointsColumn::Warnings:
      return by_number(a.warnings.size(), b.warnings.size());
    default: {
      const PointsRowTexts row_a = RowTexts(a);
      const PointsRowTexts row_b = RowTexts(b);
      const auto i = static_cast<std::size_t>(column);
      return row_a[i] < row_b[i];
    }
  }
}

// A cell of a tab-separated line: a tab or a line end inside it would split the row.
std::string TsvCell(std::string text) {
  // Tabs and line ends become blanks so that each copied row stays one line of the same number of
  // cells.
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// index is zero-based while number starts at 1: the point numbered 3 is written with index 2.
DumpedPoint ToDumped(const ListedPoint& point) {
  DumpedPoint dumped;
  dumped.index = point.number - 1;
  dumped.name = DisplayText(point.name);
  dumped.extra_text = DisplayText(point.extra_text);
  dumped.digits = DisplayText(point.digits);
  dumped.longitude_dms = point.longitude_dms;
  dumped.latitude_dms = point.latitude_dms;
  dumped.position = point.position;
  return dumped;
}

// Lists every entry of the file, numbered from 1 in file order, with the dialog's icon and sound.
// Positions are taken from the entries' Tokyo-datum units; an entry with none gets the kNoPosition
// warning. left_after_gap receives CountPresentAfterGap for Load to report.
std::vector<ListedPoint> ListMemFile(const MemFile& mem_file, int icon_number, int voice_row,
                                     int& left_after_gap) {
  const Wgs84Positions positions = Wgs84Positions::For(Datum::Tokyo);
  std::vector<ListedPoint> points;
  for (int i = 0; i < mem_file.EntryCount(); ++i) {
    ListedPoint point;
    point.number = i + 1;
    point.name = NavigationText(mem_file.NameText(i));
    point.extra_text = NavigationText(mem_file.ExtraText(i));
    point.digits = mem_file.DigitText(i);
    point.longitude_dms = mem_file.LongitudeDms(i);
    point.latitude_dms = mem_file.LatitudeDms(i);
    point.position = positions.Position(mem_file.LongitudeUnits(i), mem_file.LatitudeUnits(i));
    if (!point.position) point.warnings.emplace_back(kNoPosition.cp932);
    point.icon_number = icon_number;
    point.voice_row = voice_row;
    points.push_back(std::move(point));
  }
  left_after_gap = mem_file.CountPresentAfterGap();
  return points;
}

// The points of a document as the import run prepares them, each beside its warnings; a
// skipped point is listed without a number, with the reason.
std::vector<ListedPoint> ListDocument(const PreparedInput& input,
                                      std::vector<std::string>& general_warnings) {
  // The warnings of traced point k run from its first_warning to the next one's, the last to the
  // end of input.warnings; those before the first point's belong to the document. Example:
  // first_warning 2, 2 and 5 with 7 warnings: warnings 0 and 1 are general, the first point has
  // none, the second 2 to 4, the third 5 and 6.
  const Wgs84Positions positions = Wgs84Positions::For(Datum::Tokyo);
  const auto warnings_of = [&input](std::size_t traced) {
    const std::size_t first = input.trace[traced].first_warning;
    const std::size_t end = traced + 1 < input.trace.size() ? input.trace[traced + 1].first_warning
                                                            : input.warnings.size();
    std::vector<std::string> texts;
    for (std::size_t i = first; i < end; ++i) {
      texts.push_back(PointWarningText(input.warnings[i]));
    }
    return texts;
  };
  // What the reader said of the document before its points.
  const std::size_t first_point_warning =
      input.trace.empty() ? input.warnings.size() : input.trace.front().first_warning;
  for (std::size_t i = 0; i < first_point_warning; ++i) {
    general_warnings.push_back(PointWarningText(input.warnings[i]));
  }

  std::vector<ListedPoint> points;
  // Counts the prepared points taken so far: input.points holds them in the trace's order, so the
  // k-th prepared trace entry takes points[k-1] and the number k.
  std::size_t prepared = 0;
  for (std::size_t traced = 0; traced < input.trace.size(); ++traced) {
    ListedPoint point;
    point.warnings = warnings_of(traced);
    if (input.trace[traced].prepared && prepared < input.points.size()) {
      const PreparedPoint& source = input.points[prepared++];
      point.number = static_cast<int>(prepared);
      point.name = NavigationText(source.name);
      point.extra_text = NavigationText(source.extra_text);
      point.digits = source.digits;
      point.longitude_dms = source.longitude_dms;
      point.latitude_dms = source.latitude_dms;
      const std::optional<std::uint32_t> longitude = DmsTextUnits(source.longitude_dms);
      const std::optional<std::uint32_t> latitude = DmsTextUnits(source.latitude_dms);
      if (longitude && latitude) point.position = positions.Position(*longitude, *latitude);
      point.icon_number = source.icon_number;
      point.voice_row = source.voice_row;
    } else {
      // Named as its document names it; it has no place in the point files.
      const PointLabel& label = input.warnings[input.trace[traced].first_warning].point;
      point.name = ShownCp932(label.name);
      point.skipped = true;
    }
    points.push_back(std::move(point));
  }
  return points;
}

// A text CP932 cannot convert gives an empty string here.
std::string Utf8Of(std::string_view cp932) {
  return Cp932ToUtf8(cp932).value_or(std::string());
}

// held keeps the strings alive while the views into them are formatted.
std::string FormatNumbered(const JapaneseText& format, std::initializer_list<std::string> values) {
  const std::vector<std::string> held(values);
  std::vector<std::string_view> views(held.begin(), held.end());
  return FormatCp932Numbered(format.cp932, views);
}

// Whether a warning of the import is, for a value the user typed, a value that cannot be written.
bool Refuses(const Diagnostic& warning) {
  // A digit text left out, an unknown icon or an unknown sound would change what the user asked
  // for, so the editor refuses the value; every other warning only reports a change.
  return warning.Is(PointWarningKind::DigitsLeftOut) || warning.Is(PointWarningKind::UnknownIcon) ||
         warning.Is(PointWarningKind::UnknownSound);
}

std::string RefusalText(const Diagnostic& warning) {
  // A diagnostic without a PointWarningKind code is taken as an unknown sound and named by its
  // subject.
  switch (warning.CodeOf<PointWarningKind>().value_or(PointWarningKind::UnknownSound)) {
    case PointWarningKind::DigitsLeftOut:
      return FormatNumbered(kDigitsRefused, {std::to_string(kMostDigits)});
    case PointWarningKind::UnknownIcon:
      return FormatNumbered(kIconRefused, {std::to_string(kFirstIcon), std::to_string(kLastIcon)});
    default:
      return FormatNumbered(kSoundRefused, {ShownCp932(warning.subject)});
  }
}

// A point made of what the user typed or pasted, as the import makes a document's point: the
// texts in CP932 (a look-alike, an NFKC form or kUnshownCharacter where CP932 has no character),
// the digits checked, the icon and the sound looked up, a WGS 84 position taken to the Tokyo
// datum; with the warnings of what changed on the way. The one place the editor prepares a point.
struct TypedOutcome {
  std::optional<PreparedPoint> point;
  std::vector<Diagnostic> warnings;
};
// Prepares with the dialog's icon and sound as the defaults and the Tokyo datum with its embedded
// grid; no point comes back when the position cannot be taken to that datum.
TypedOutcome PrepareTyped(const ImportedPoint& typed, const PointsInput& input) {
  ImportChoices choices;
  choices.icon_number = input.icon_number;
  choices.voice_row = input.voice_row;
  const PointPreparer preparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
  TypedOutcome outcome;
  outcome.point = preparer.Prepare(typed, outcome.warnings);
  return outcome;
}

// A prepared point as the window lists it.
ListedPoint Listed(const PreparedPoint& prepared, const std::vector<Diagnostic>& warnings) {
  // The position is derived from the DMS texts again, so the listed WGS 84 values are those of the
  // Tokyo position actually written.
  ListedPoint point;
  point.name = NavigationText(prepared.name);
  point.extra_text = NavigationText(prepared.extra_text);
  point.digits = prepared.digits;
  point.longitude_dms = prepared.longitude_dms;
  point.latitude_dms = prepared.latitude_dms;
  const std::optional<std::uint32_t> longitude = DmsTextUnits(prepared.longitude_dms);
  const std::optional<std::uint32_t> latitude = DmsTextUnits(prepared.latitude_dms);
  if (longitude && latitude) {
    point.position = Wgs84Positions::For(Datum::Tokyo).Position(*longitude, *latitude);
  }
  point.icon_number = prepared.icon_number;
  point.voice_row = prepared.voice_row;
  for (const Diagnostic& warning : warnings) point.warnings.push_back(PointWarningText(warning));
  return point;
}

// The fields in PreparedPoint's order; used to write the points and to tell whether an edit
// changed anything.
PreparedPoint PreparedOf(const ListedPoint& point) {
  return {point.name,         point.extra_text,  point.digits,   point.longitude_dms,
          point.latitude_dms, point.icon_number, point.voice_row};
}

// What the values typed for `point` make of it; `several`: only the icon and the sound are
// taken. A text the user left as it was keeps its bytes, which a round trip through Unicode
// would not for CP932's doubled characters.
struct EditOutcome {
  ListedPoint point;
  std::vector<Diagnostic> warnings;  // of the texts typed
  std::string refusal;               // CP932; empty when the values can be written
};
EditOutcome Edited(const ListedPoint& point, const PointEdit& edit, bool several,
                   const PointsInput& input) {
  // The texts go in as UTF-8 (cp932_texts false); with several points each point's own texts are
  // sent, so only the icon and sound can differ.
  ImportedPoint typed;
  typed.cp932_texts = false;
  if (several) {
    typed.name = Utf8Of(point.name);
    typed.extra_text = Utf8Of(point.extra_text);
    typed.digits = point.digits;
  } else {
    typed.name = edit.name;
    typed.extra_text = edit.extra_text;
    typed.digits = edit.digits;
  }
  // The position is always the point's own: the edit dialog does not change it.
  typed.longitude_dms = point.longitude_dms;
  typed.latitude_dms = point.latitude_dms;
  // A blank icon or sound field means keep what the point has; otherwise the preparer looks it up
  // and may refuse it.
  if (!Trimmed(edit.icon).empty()) typed.icon = edit.icon;
  if (!Trimmed(edit.sound).empty()) typed.sound = edit.sound;
  TypedOutcome prepared = PrepareTyped(typed, input);

  EditOutcome outcome;
  outcome.point = point;
  // Only the first refusal is kept as the message; the other refusals are dropped and the
  // remaining warnings are returned for the preview or the point.
  for (Diagnostic& warning : prepared.warnings) {
    if (Refuses(warning)) {
      if (outcome.refusal.empty()) outcome.refusal = RefusalText(warning);
    } else {
      outcome.warnings.push_back(std::move(warning));
    }
  }
  // With no prepared point the point comes back unchanged, with whatever refusal or warnings were
  // found.
  if (!prepared.point) return outcome;
  const ListedPoint made = Listed(*prepared.point, {});
  if (!several) {
    // A text is replaced only when the typed UTF-8 differs from the point's own text converted to
    // UTF-8; an untouched field keeps the point's CP932 bytes.
    if (edit.name != Utf8Of(point.name)) outcome.point.name = made.name;
    if (edit.extra_text != Utf8Of(point.extra_text)) outcome.point.extra_text = made.extra_text;
    if (edit.digits != point.digits) outcome.point.digits = made.digits;
  }
  if (typed.icon) outcome.point.icon_number = made.icon_number;
  if (typed.sound) outcome.point.voice_row = made.voice_row;
  return outcome;
}

// Splits at '\n' and drops one '\r' before it; a final line end gives no empty last line, while
// blank lines inside stay. Example: "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// There is always at least one cell; a trailing tab gives an empty last cell, "a\tb\t" giving "a",
// "b" and "".
std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  for (;;) {
    const std::size_t tab = line.find('\t');
    cells.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return cells;
    line.remove_prefix(tab + 1);
  }
}

// A point made of one line the user typed or pasted: a position in one of the forms users copy,
// or a row this window copied (its texts, its Tokyo-datum position, its icon and sound).
struct LineOutcome {
  std::optional<ListedPoint> point;
  std::string refusal;  // CP932
};
LineOutcome PointOfLine(std::string_view utf8, const PointsInput& input) {
  ImportedPoint typed;
  // A line with cells up to the Sound column is read as a copied row; one with fewer cells is read
  // as a single position.
  const std::vector<std::string> cells = SplitCells(utf8);
  // A spreadsheet may drop the empty cells at a row's end.
  if (cells.size() > static_cast<std::size_t>(PointsColumn::Sound)) {
    const auto cell = [&cells](PointsColumn column) {
      return cells[static_cast<std::size_t>(column)];
    };
    typed.name = cell(PointsColumn::Name);
    typed.extra_text = cell(PointsColumn::ExtraText);
    typed.digits = cell(PointsColumn::Digits);
    const std::string longitude = cell(PointsColumn::TokyoLongitude);
    const std::string latitude = cell(PointsColumn::TokyoLatitude);
    // Both Tokyo-datum cells must read as DMS text; the message names the longitude cell.
    if (!DmsTextUnits(longitude) || !DmsTextUnits(latitude)) {
      return {std::nullopt, FormatCp932(kUnreadablePosition.cp932, ShownCp932(longitude))};
    }
    typed.longitude_dms = longitude;
    typed.latitude_dms = latitude;
    if (!Trimmed(cell(PointsColumn::Icon)).empty()) typed.icon = cell(PointsColumn::Icon);
    if (!Trimmed(cell(PointsColumn::Sound)).empty()) typed.sound = cell(PointsColumn::Sound);
  } else {
    // ReadTypedPosition gives either a WGS 84 point, which the preparer takes to the Tokyo datum,
    // or Tokyo units, which are written as DMS text.
    const std::optional<TypedPosition> position = ReadTypedPosition(utf8);
    if (!position) {
      return {std::nullopt, FormatCp932(kUnreadablePosition.cp932, ShownCp932(Trimmed(utf8)))};
    }
    if (const auto* wgs84 = std::get_if<GeoPoint>(&*position)) {
      typed.position = *wgs84;
    } else {
      const TokyoUnits& tokyo = std::get<TokyoUnits>(*position);
      typed.longitude_dms = FormatDms(tokyo.longitude);
      typed.latitude_dms = FormatDms(tokyo.latitude);
    }
  }
  TypedOutcome prepared = PrepareTyped(typed, input);
  // Any refusing warning rejects the whole line; the other warnings stay with the listed point.
  if (!prepared.point) return {std::nullopt, std::string(kOutsidePosition.cp932)};
  for (const Diagnostic& warning : prepared.warnings) {
    if (Refuses(warning)) return {std::nullopt, RefusalText(warning)};
  }
  return {Listed(*prepared.point, prepared.warnings), {}};
}

}  // namespace

// Latitude comes before longitude in the address, both in decimal degrees, once as the marker and
// once as the map's centre at zoom 17.
std::string OpenStreetMapAddress(const GeoPoint& wgs84) {
  const std::string latitude = DecimalDegrees(wgs84.latitude);
  const std::string longitude = DecimalDegrees(wgs84.longitude);
  return "https://www.openstreetmap.org/?mlat=" + latitude + "&mlon=" + longitude + "#map=17/" +
         latitude + "/" + longitude;
}

// The guidance table's names in row order, so a list row is the same number as a point's
// voice_row.
std::vector<std::string_view> PointSoundNames() {
  std::vector<std::string_view> names;
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    names.push_back(VoiceGuidanceTable()[row].name.cp932);
  }
  return names;
}

// Files are counted by rounding up: with capacity C, exactly C points give no file count and C + 1
// give (2C) / C = 2 files.
std::string PointsCountLine(int points, int warnings) {
  std::string line = FormatCp932(kPointCount.cp932, std::to_string(points));
  if (warnings > 0) line += FormatCp932(kWarningCount.cp932, std::to_string(warnings));
  if (points > PointTable::kWrittenCapacity) {
    const int files = (points + PointTable::kWrittenCapacity - 1) / PointTable::kWrittenCapacity;
    line += FormatCp932(kFileCount.cp932, std::to_string(files));
  }
  return line;
}

PointsWindowBehaviour::PointsWindowBehaviour(PointsWindowFace& face, const FileSystem& files,
                                             const LocalClock& clock)
    : face_(face), files_(files), clock_(clock) {}

// No sort mark and an empty table until an input is given.
void PointsWindowBehaviour::Start() {
  std::array<std::string_view, kPointsColumnCount> headings{};
  for (std::size_t i = 0; i < headings.size(); ++i) headings[i] = kHeadings[i].cp932;
  face_.SetColumns(headings);
  face_.SetSortMark(std::nullopt, true);
  Show({}, {});
  face_.SetMessage(kNoInput.cp932);
}

// Changes exist as soon as either undo stack holds an entry, even after undoing back to the saved
// state.
void PointsWindowBehaviour::Refresh(const PointsInput& input) {
  // Changed points stay while the input is the same file, whatever the dialog's icon and sound:
  // each point has its own now.
  const bool changed = !undo_.empty() || !redo_.empty();
  // Same file and edited points: nothing is reloaded, so the dialog's new icon or sound does not
  // overwrite the points' own.
  if (changed && input.name.native == input_.name.native) return;
  if (Modified()) {
    switch (face_.AskSaveChanges(kSaveChanges.cp932, points_window_text::kTitle.cp932)) {
      case SaveAnswer::Save:
        // When the save does not complete, the old input and its points stay.
        if (!OnSave()) return;
        break;
      case SaveAnswer::Discard:
        break;
      case SaveAnswer::Cancel:
        return;
    }
  }
  input_ = input;
  Load();
}

// The checks run in order: a name without a native form, an empty name, a point document, a file
// of another type, then the memory-point file itself; each failure leaves an empty table and one
// message.
void PointsWindowBehaviour::Load() {
  const PointsInput& input = input_;
  const auto fail = [this](std::string_view message) {
    Show({}, {});
    face_.SetMessage(message);
  };
  if (!input.name.native) {
    fail(UnusableNameText());
    return;
  }
  const std::string& path = *input.name.native;
  if (path.empty()) {
    fail(kNoInput.cp932);
    return;
  }
  if (IsPointDocument(path)) {
    RefreshDocument(path);
    return;
  }
  if (!ExtensionMatches(path, MemFile::kExtension)) {
    fail(FormatCp932(dialog_text::kWrongDropType.cp932, MemFile::kExtension));
    return;
  }
  MemFile mem_file(files_);
  HeldMessages messages;
  // A nonzero result is a failed read: the first message the reader held is shown, or kReadFailed
  // when it held none.
  if (mem_file.Read(path, messages) != 0) {
    fail(messages.texts.empty() ? std::string(kReadFailed.cp932) : messages.texts.front());
    return;
  }
  int left_after_gap = 0;
  std::vector<ListedPoint> points =
      ListMemFile(mem_file, input.icon_number, input.voice_row, left_after_gap);
  std::vector<std::string> general;
  // Entries after a gap are reported once, among the general warnings of the count line.
  if (left_after_gap > 0) {
    general.push_back(
        PointWarningText({.code = PointWarningKind::EntriesAfterGap, .number = left_after_gap}));
  }
  Show(std::move(points), std::move(general));
}

// Only prepares the document for listing: nothing is written, though ImportRun needs a
// memory-point file and a point table.
void PointsWindowBehaviour::RefreshDocument(const std::string& path) {
  ImportChoices choices;
  choices.icon_number = input_.icon_number;
  choices.voice_row = input_.voice_row;
  const PointPreparer preparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
  MemFile mem_file(files_);
  PointTable table(files_, SystemClock());
  HeldMessages messages;
  ImportRun run(files_, mem_file, table, messages);
  const PreparedInput input = run.Prepare(path, preparer);
  // NotRead shows the reader's first message; the other failures show the problem the run
  // recorded, in Japanese, or kReadFailed when there is none.
  switch (input.status) {
    case PrepareStatus::Prepared:
      break;
    case PrepareStatus::NotRead:
      Show({}, {});
      face_.SetMessage(messages.texts.empty() ? std::string(kReadFailed.cp932)
                                              : messages.texts.front());
      return;
    case PrepareStatus::Unreadable:
    case PrepareStatus::NotThisFormat:
    case PrepareStatus::NoInput:
      Show({}, {});
      face_.SetMessage(input.problem
                           ? ShownCp932(DiagnosticWords(*input.problem, Language::Japanese))
                           : std::string(kReadFailed.cp932));
      return;
  }
  std::vector<std::string> general;
  std::vector<ListedPoint> points = ListDocument(input, general);
  Show(std::move(points), std::move(general));
}

// Replaces the whole list, so the undo and redo stacks are cleared; the new state number is also
// the saved one, and any earlier Save As name is forgotten.
void PointsWindowBehaviour::Show(std::vector<ListedPoint> points,
                                 std::vector<std::string> general_warnings) {
  document_ = std::move(points);
  general_warnings_ = std::move(general_warnings);
  undo_.clear();
  redo_.clear();
  state_ = next_state_++;
  saved_state_ = state_;
  saved_as_.clear();
  face_.SetMessage({});
  ShowCountLine();
  ShowRows();
}

void PointsWindowBehaviour::ShowCountLine() {
  // Warnings count the general ones and those of every point, skipped or not; only points that are
  // not skipped count as written.
  int warnings = static_cast<int>(general_warnings_.size());
  int written = 0;
  for (const ListedPoint& point : document_) {
    warnings += static_cast<int>(point.warnings.size());
    if (!point.skipped) ++written;
  }
  std::string line = PointsCountLine(written, warnings);
  // After the counts the modified mark, then each general warning after a full-width space.
  if (Modified()) line += kModified.cp932;
  for (const std::string& general : general_warnings_) {
    line += kJapanese<"　">.cp932;
    line += general;
  }
  face_.SetCountLine(line);
  // The map commands need at least one point that would be written.
  face_.EnableMapCommands(written > 0);
}

void PointsWindowBehaviour::ShowRows() {
  // shown_ starts as document order and is sorted only when a column is chosen.
  shown_.resize(document_.size());
  std::iota(shown_.begin(), shown_.end(), std::size_t{0});
  if (sort_column_) {
    // Equal values keep the point file's order, whichever way the column is turned.
    const PointsColumn column = *sort_column_;
    const bool ascending = ascending_;
    std::stable_sort(shown_.begin(), shown_.end(),
                     [this, column, ascending](std::size_t a, std::size_t b) {
                       // Descending is done by swapping the arguments; ties fall back to the
                       // document index, so equal points keep file order in both directions.
                       const ListedPoint& first = document_[ascending ? a : b];
                       const ListedPoint& second = document_[ascending ? b : a];
                       if (Before(first, second, column)) return true;
                       if (Before(second, first, column)) return false;
                       return a < b;
                     });
  }
  // points_ holds copies in table order, which OnCopy, WriteDocument, OnOpenOnMap and Export read.
  points_.clear();
  points_.reserve(shown_.size());
  std::vector<PointsRowTexts> rows;
  rows.reserve(shown_.size());
  for (const std::size_t i : shown_) {
    points_.push_back(document_[i]);
    rows.push_back(RowTexts(document_[i]));
  }
  face_.SetRows(rows);
}

void PointsWindowBehaviour::OnSortByColumn(PointsColumn column) {
  // A new column starts ascending; the same column again turns the direction. Example: Name, Name,
  // Icon gives ascending, descending, ascending.
  ascending_ = sort_column_ != column || !ascending_;
  sort_column_ = column;
  face_.SetSortMark(column, ascending_);
  ShowRows();
}

void PointsWindowBehaviour::OnCopy() {
  std::string text;
  // Face row indices outside points_ are skipped; each row becomes one tab-separated line ended by
  // CRLF, in the order SelectedRows gives them.
  for (const int index : face_.SelectedRows()) {
    if (index < 0 || index >= static_cast<int>(points_.size())) continue;
    const PointsRowTexts row = RowTexts(points_[static_cast<std::size_t>(index)]);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += '\t';
      text += TsvCell(row[i]);
    }
    text += "\r\n";
  }
  if (!text.empty()) face_.CopyText(text);
}

// Skipped points are left out, and the rest are put back into input order by number before they
// are written.
bool PointsWindowBehaviour::WriteDocument(std::string_view path, const DocumentFormat& format) {
  std::vector<DumpedPoint> dumped;
  dumped.reserve(points_.size());
  std::vector<const ListedPoint*> in_order;
  for (const ListedPoint& point : points_) {
    if (!point.skipped) in_order.push_back(&point);
  }
  // A document lists the points in the input's order, whatever the table's.
  std::sort(in_order.begin(), in_order.end(),
            [](const ListedPoint* a, const ListedPoint* b) { return a->number < b->number; });
  for (const ListedPoint* point : in_order) dumped.push_back(ToDumped(*point));

  std::ostringstream stream;
  // The whole document is built in memory and then written in one piece; a failure is told only
  // when WholeFileFailureDiagnostic gives a diagnostic.
  const std::unique_ptr<DumpWriter> writer = format.write(stream, std::string());
  writer->Begin();
  writer->Points(input_.name.written, dumped);
  writer->End();
  const std::string content = std::move(stream).str();
  const std::optional<WholeFileFailure> failure =
      WriteWholeFile(files_, path, std::as_bytes(std::span(content)));
  if (!failure) return true;
  if (const auto told = WholeFileFailureDiagnostic(*failure, path)) face_.Tell(*told);
  return false;
}

void PointsWindowBehaviour::OnOpenOnMap() {
  // Nothing to show when every listed point is skipped.
  if (std::none_of(points_.begin(), points_.end(),
                   [](const ListedPoint& point) { return !point.skipped; }))
    return;
  const std::optional<std::string> folder = face_.TemporaryFolder();
  if (!folder) {
    face_.Show(kNoTemporaryFolder.cp932, kMapCaption.cp932, MessageIcon::Exclamation);
    return;
  }
  // A new name each time, so that a map program still showing the last one keeps it.
  ++maps_opened_;
  std::string base = SplitPath(input_.name.native.value_or(std::string())).base_name;
  if (base.empty()) base = "points";
  if (maps_opened_ > 1) base += "-" + std::to_string(maps_opened_);
  const std::string path = JoinPath({}, *folder, base, kMapFormat.extension);
  if (!WriteDocument(path, kMapFormat)) return;
  switch (face_.OpenWithDesktop(path)) {
    case OpenOutcome::Opened:
      return;
    case OpenOutcome::NoProgram:
      // With no program for the file, yes opens the export with the map format offered first.
      if (face_.AskYesNo(kNoMapProgram.cp932, kMapCaption.cp932)) {
        Export(kMapFormat);
      }
      return;
    case OpenOutcome::Failed:
      face_.Show(kOpenFailed.cp932, kMapCaption.cp932, MessageIcon::Exclamation);
      return;
  }
}

void PointsWindowBehaviour::OnExport() {
  Export(*ExportedFormats().front());
}

// Like OnOpenOnMap, nothing happens when no point would be written.
void PointsWindowBehaviour::Export(const DocumentFormat& first) {
  if (std::none_of(points_.begin(), points_.end(),
                   [](const ListedPoint& point) { return !point.skipped; }))
    return;
  FileNameRequest request;
  request.kind = FileDialogKind::Save;
  request.title = std::string(kExportTitle.cp932);
  // The format offered first is selected; the others follow in their usual order.
  std::vector<const DocumentFormat*> order = {&first};
  // The format offered first leads; the others follow in ExportedFormats' order, so the dialog's
  // filter index maps back through order.
  for (const DocumentFormat* format : ExportedFormats()) {
    if (format != &first) order.push_back(format);
  }
  for (const DocumentFormat* format : order) {
    const std::string pattern = "*." + std::string(format->extension);
    request.filters.push_back({std::string(format->name) + " (" + pattern + ")", pattern});
  }
  request.default_extension = std::string(first.extension);
  const PathParts input = SplitPath(input_.name.native.value_or(std::string()));
  // The dialog opens in the input's folder, or the current directory when the input has no name.
  request.initial_folder = JoinPath(input.drive, input.folder, {}, {});
  request.confirm_overwrite = true;
  request.folder_must_exist = true;

  const std::optional<SaveChoice> choice = face_.AskSaveName(request);
  if (!choice) return;
  if (!choice->name.native) {
    face_.Show(UnusableNameText(), std::nullopt, MessageIcon::Exclamation);
    return;
  }
  // The name's own extension, when it is one of those offered, says the format; else the filter.
  const DocumentFormat* format =
      choice->filter >= 0 && choice->filter < static_cast<int>(order.size())
          ? order[static_cast<std::size_t>(choice->filter)]
          : &first;
  // A name whose extension is one of those offered chooses its format over the filter; the last
  // match wins.
  for (const DocumentFormat* offered : order) {
    if (ExtensionMatches(*choice->name.native, offered->extension)) format = offered;
  }
  (void)WriteDocument(*choice->name.native, *format);
}

// Maps the face's selected rows through shown_ to document indices, dropping rows out of range.
// The result is sorted and free of duplicates, which EndChange's binary search, OnDelete's reverse
// erase and OnMove's swaps depend on.
std::vector<std::size_t> PointsWindowBehaviour::SelectedPoints() const {
  std::vector<std::size_t> selected;
  for (const int row : face_.SelectedRows()) {
    if (row >= 0 && row < static_cast<int>(shown_.size())) {
      selected.push_back(shown_[static_cast<std::size_t>(row)]);
    }
  }
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

// Snapshots the whole list with its state number; a new change clears redo.
void PointsWindowBehaviour::BeginChange() {
  undo_.push_back({document_, state_});
  redo_.clear();
}

void PointsWindowBehaviour::EndChange(const std::vector<std::size_t>& selected) {
  // Points that are not skipped are numbered again from 1 in document order, so numbers follow
  // deletes, moves and inserts.
  int number = 0;
  for (ListedPoint& point : document_) {
    if (!point.skipped) point.number = ++number;
  }
  // Every change takes a fresh state number; only undo and redo return to an earlier one, which
  // can then match saved_state_ again.
  state_ = next_state_++;
  face_.SetMessage({});
  ShowCountLine();
  ShowRows();
  std::vector<int> rows;
  // Selects again the table rows that now show the given document indices, wherever the sort put
  // them.
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    if (std::binary_search(selected.begin(), selected.end(), shown_[row])) {
      rows.push_back(static_cast<int>(row));
    }
  }
  if (!rows.empty()) face_.SelectRows(rows);
}

std::optional<PointEditStart> PointsWindowBehaviour::BeginEdit() const {
  std::vector<const ListedPoint*> edited;
  for (const std::size_t i : SelectedPoints()) {
    if (!document_[i].skipped) edited.push_back(&document_[i]);
  }
  if (edited.empty()) return std::nullopt;
  const ListedPoint& first = *edited.front();
  PointEditStart start;
  start.points = static_cast<int>(edited.size());
  // True when every edited point gives the same value as the first.
  const auto same = [&edited](auto value) {
    return std::all_of(edited.begin(), edited.end(), [&](const ListedPoint* point) {
      return value(*point) == value(*edited[0]);
    });
  };
  // Texts are offered only for a single point; for several the text fields start empty and are not
  // applied.
  if (start.points == 1) {
    start.values.name = Utf8Of(first.name);
    start.values.extra_text = Utf8Of(first.extra_text);
    start.values.digits = first.digits;
  }
  if (same([](const ListedPoint& point) { return point.icon_number; })) {
    start.values.icon = std::to_string(first.icon_number);
  }
  // The sound is offered by its readable name, and only when all share one row within the guidance
  // table.
  if (same([](const ListedPoint& point) { return point.voice_row; }) && first.voice_row >= 0 &&
      first.voice_row < kVoiceGuidanceRows) {
    start.values.sound = VoiceGuidanceTable()[first.voice_row].name.readable;
  }
  return start;
}

PointEditPreview PointsWindowBehaviour::PreviewEdit(const PointEdit& edit) const {
  std::vector<std::size_t> selected = SelectedPoints();
  std::erase_if(selected, [this](std::size_t i) { return document_[i].skipped; });
  if (selected.empty()) return {};
  // The preview is worked out for the first selected point only.
  const EditOutcome outcome =
      Edited(document_[selected.front()], edit, selected.size() > 1, input_);
  PointEditPreview preview;
  preview.name = outcome.point.name;
  preview.extra_text = outcome.point.extra_text;
  std::vector<std::string> warnings;
  for (const Diagnostic& warning : outcome.warnings) {
    warnings.push_back(PointWarningText(warning));
  }
  preview.warnings = JoinWarnings(warnings);
  preview.refusal = outcome.refusal;
  return preview;
}

bool PointsWindowBehaviour::OnEditConfirmed(const PointEdit& edit) {
  std::vector<std::size_t> selected = SelectedPoints();
  std::erase_if(selected, [this](std::size_t i) { return document_[i].skipped; });
  if (selected.empty()) return false;
  const bool several = selected.size() > 1;
  std::vector<std::pair<std::size_t, EditOutcome>> outcomes;
  // All or nothing: a refusal for any point returns false before anything is changed.
  for (const std::size_t i : selected) {
    EditOutcome outcome = Edited(document_[i], edit, several, input_);
    if (!outcome.refusal.empty()) return false;
    outcomes.emplace_back(i, std::move(outcome));
  }
  const bool changes = std::any_of(outcomes.begin(), outcomes.end(), [this](const auto& outcome) {
    return PreparedOf(outcome.second.point) != PreparedOf(document_[outcome.first]);
  });
  // Values that change no point leave no undo entry and no modified state.
  if (!changes) return true;
  BeginChange();
  for (auto& [i, outcome] : outcomes) {
    ListedPoint& point = document_[i];
    // A point's warnings are replaced only when a single point is edited; with several its texts
    // and warnings stay.
    if (!several) {
      point.warnings.clear();
      for (const Diagnostic& warning : outcome.warnings) {
        point.warnings.push_back(PointWarningText(warning));
      }
    }
    point.name = std::move(outcome.point.name);
    point.extra_text = std::move(outcome.point.extra_text);
    point.digits = std::move(outcome.point.digits);
    point.icon_number = outcome.point.icon_number;
    point.voice_row = outcome.point.voice_row;
  }
  EndChange(selected);
  return true;
}

void PointsWindowBehaviour::OnDelete() {
  const std::vector<std::size_t> selected = SelectedPoints();
  if (selected.empty()) return;
  BeginChange();
  // Erased from the highest index down, so the indices not yet erased stay valid.
  for (auto i = selected.rbegin(); i != selected.rend(); ++i) {
    document_.erase(document_.begin() + static_cast<std::ptrdiff_t>(*i));
  }
  // The point after the deleted ones takes the selection, so that Delete can go on.
  std::vector<std::size_t> next;
  // Example: deleting indices 3 and 4 of 6 points leaves 4, and index 3 (the old fifth point) is
  // selected.
  if (!document_.empty()) next.push_back(std::min(selected.front(), document_.size() - 1));
  EndChange(next);
}

void PointsWindowBehaviour::OnMove(bool up) {
  std::vector<std::size_t> selected = SelectedPoints();
  if (selected.empty()) return;
  if (sort_column_) {
    // Points move in the point file's order, which the table shows again.
    sort_column_.reset();
    face_.SetSortMark(std::nullopt, true);
  }
  // A selection already at the top or bottom does not move; EndChange still redraws and selects it
  // again, without an undo entry.
  if (up ? selected.front() == 0 : selected.back() + 1 == document_.size()) {
    EndChange(selected);
    return;
  }
  BeginChange();
  if (up) {
    // Moving up goes from the lowest index, down from the highest, so a block moves as one.
    // Example: {2, 3} up swaps 1 with 2, then 2 with 3, and the selection becomes {1, 2}.
    for (std::size_t& i : selected) {
      std::swap(document_[i - 1], document_[i]);
      --i;
    }
  } else {
    for (auto i = selected.rbegin(); i != selected.rend(); ++i) {
      std::swap(document_[*i], document_[*i + 1]);
      ++*i;
    }
  }
  EndChange(selected);
}

void PointsWindowBehaviour::InsertPoints(std::vector<ListedPoint> points) {
  const std::vector<std::size_t> selected = SelectedPoints();
  // New points go after the last selected point, or at the end with no selection, and are selected
  // afterwards.
  const std::size_t at = selected.empty() ? document_.size() : selected.back() + 1;
  BeginChange();
  std::vector<std::size_t> inserted(points.size());
  std::iota(inserted.begin(), inserted.end(), at);
  document_.insert(document_.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(points.begin()), std::make_move_iterator(points.end()));
  EndChange(inserted);
}

bool PointsWindowBehaviour::OnAddPoint() {
  std::string typed;
  // Asks again, with the last line prefilled, after each refusal; cancelling returns false without
  // a change.
  for (;;) {
    const std::optional<std::string> line =
        face_.AskLine(kPositionLabel.cp932, kAddCaption.cp932, typed);
    if (!line) return false;
    LineOutcome outcome = PointOfLine(*line, input_);
    if (outcome.point) {
      InsertPoints({std::move(*outcome.point)});
      return true;
    }
    face_.Show(outcome.refusal, kAddCaption.cp932, MessageIcon::Exclamation);
    typed = *line;
  }
}

void PointsWindowBehaviour::OnPaste(std::string_view utf8) {
  std::vector<ListedPoint> points;
  const std::vector<std::string_view> lines = SplitLines(utf8);
  // All or nothing: the first line that gives no point shows its number and reason, and nothing is
  // pasted. Blank lines are skipped but still counted.
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (Trimmed(lines[n]).empty()) continue;
    LineOutcome outcome = PointOfLine(lines[n], input_);
    if (!outcome.point) {
      face_.Show(FormatNumbered(kUnreadableLine, {std::to_string(n + 1), outcome.refusal}),
                 kPasteCaption.cp932, MessageIcon::Exclamation);
      return;
    }
    points.push_back(std::move(*outcome.point));
  }
  if (!points.empty()) InsertPoints(std::move(points));
}

void PointsWindowBehaviour::OnUndo() {
  if (undo_.empty()) return;
  // The current list goes to redo with its state number, and the snapshot's number comes back with
  // its points.
  redo_.push_back({std::move(document_), state_});
  document_ = std::move(undo_.back().document);
  state_ = undo_.back().state;
  undo_.pop_back();
  ShowCountLine();
  ShowRows();
}

void PointsWindowBehaviour::OnRedo() {
  if (redo_.empty()) return;
  // The mirror of OnUndo: the current list goes back onto undo.
  undo_.push_back({std::move(document_), state_});
  document_ = std::move(redo_.back().document);
  state_ = redo_.back().state;
  redo_.pop_back();
  ShowCountLine();
  ShowRows();
}

std::string PointsWindowBehaviour::SavePath() const {
  // The Save As name wins; then the input when it is a point file; an empty result sends OnSave to
  // Save As.
  if (!saved_as_.empty()) return saved_as_;
  const std::string path = input_.name.native.value_or(std::string());
  if (path.empty() || ExtensionMatches(path, PointTable::kExtension)) return path;
  // A memory-point file is never written: its points go to the point file beside it.
  return DeriveOutputPath(path, PointTable::kExtension).output_path;
}

bool PointsWindowBehaviour::OnSave() {
  const std::string path = SavePath();
  if (path.empty()) return OnSaveAs();
  return SaveTo(path);
}

// A chosen name of another type is replaced by the point-file name derived from it; saved_as_
// changes only when the write completes.
bool PointsWindowBehaviour::OnSaveAs() {
  FileNameRequest request;
  request.kind = FileDialogKind::Save;
  request.title = std::string(kSaveAsTitle.cp932);
  request.filters =
      ParseFilterList(FormatCp932(dialog_text::kFilterFormat.cp932, PointTable::kExtension));
  request.default_extension = std::string(PointTable::kExtension);
  const PathParts current = SplitPath(SavePath());
  request.initial_folder = JoinPath(current.drive, current.folder, {}, {});
  request.confirm_overwrite = true;
  request.folder_must_exist = true;
  const std::optional<SaveChoice> choice = face_.AskSaveName(request);
  if (!choice) return false;
  if (!choice->name.native) {
    face_.Show(UnusableNameText(), std::nullopt, MessageIcon::Exclamation);
    return false;
  }
  std::string path = *choice->name.native;
  if (!ExtensionMatches(path, PointTable::kExtension)) {
    path = DeriveOutputPath(path, PointTable::kExtension).output_path;
  }
  if (!SaveTo(path)) return false;
  saved_as_ = path;
  return true;
}

bool PointsWindowBehaviour::SaveTo(const std::string& path) {
  PreparedPoints points;
  for (const ListedPoint& point : document_) {
    // Skipped points are not written.
    if (!point.skipped) points.push_back(PreparedOf(point));
  }
  // Written as a conversion writes points brought in: the same set of files, put in place as
  // one, with the conversion's time stamps and checksums.
  MemFile mem_file(files_);
  PointTable table(files_, clock_);
  // The face is the run's message sink, so the user sees the write's messages.
  ImportRun run(files_, mem_file, table, face_);
  if (!run.Write(points, path).complete) return false;
  // Only a complete write records the state, and the count line is redrawn without the modified
  // mark.
  saved_state_ = state_;
  ShowCountLine();
  return true;
}

// True when the window may close; Save closes only when the write completes.
bool PointsWindowBehaviour::OnClosing() {
  if (!Modified()) return true;
  switch (face_.AskSaveChanges(kSaveChanges.cp932, points_window_text::kTitle.cp932)) {
    case SaveAnswer::Save:
      return OnSave();
    case SaveAnswer::Discard:
      // The window shows the file as it is when it opens again.
      Load();
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

void PointsWindowBehaviour::OnCheckOnMap() {
  // Opens the first selected point that has a position and stops there; selected points without
  // one are passed over.
  for (const std::size_t i : SelectedPoints()) {
    const std::optional<GeoPosition>& position = document_[i].position;
    if (!position) continue;
    if (face_.OpenAddress(OpenStreetMapAddress({position->longitude, position->latitude})) !=
        OpenOutcome::Opened) {
      face_.Show(kOpenFailed.cp932, kCheckOnMapCaption.cp932, MessageIcon::Exclamation);
    }
    return;
  }
}

}  // namespace quorvane
