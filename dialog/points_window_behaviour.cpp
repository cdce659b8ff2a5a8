#include "dialog/points_window_behaviour.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "conversion/voice_guidance_table.h"
#include "dialog/dialog_texts.h"
#include "dialog/points_window_warnings.h"
#include "import/document_formats.h"
#include "import/import_run.h"
#include "import/point_document.h"
#include "map/document_text.h"
#include "map/dumped_point.h"
#include "map/kml_reader.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "memfile/read_messages.h"
#include "paths/path_rules.h"
#include "platform/local_clock.h"
#include "platform/text_codec.h"
#include "platform/whole_file.h"
#include "pointfile/point_table.h"
#include "pointfile/write_messages.h"
#include "text/cp932.h"
#include "text/japanese_text.h"

namespace quorvane {

namespace {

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

constexpr JapaneseText kGridMethod = kJapanese<"グリッド (TKY2JGD)">;
constexpr JapaneseText kThreeParameterMethod = kJapanese<"3 パラメーター">;
constexpr JapaneseText kOutsideMethod = kJapanese<"範囲外">;
constexpr JapaneseText kUntransformed = kJapanese<"なし">;

constexpr JapaneseText kNoPosition = kJapanese<"位置が地球上にありません">;
constexpr JapaneseText kWarningSeparator = kJapanese<"、">;

// The count line's parts: %s the number of points, of warnings, of point files.
constexpr JapaneseText kPointCount = kJapanese<"%s 地点">;
constexpr JapaneseText kWarningCount = kJapanese<"　警告 %s 件">;
constexpr JapaneseText kFileCount = kJapanese<"　ポイント ファイル %s 個に分けて書き出します">;

constexpr JapaneseText kNoInput = kJapanese<"入力ファイル名を指定すると、その地点が表示されます。">;

constexpr JapaneseText kMapCaption = kJapanese<"地図で開く">;
constexpr JapaneseText kNoTemporaryFolder =
    kJapanese<"一時フォルダーを作れなかったため、地図で開けません。">;
constexpr JapaneseText kNoMapProgram = kJapanese<
    "KML ファイルを開くプログラムが登録されていません。\n代わりにファイルに保存しますか?">;
constexpr JapaneseText kOpenFailed = kJapanese<"地図を開けませんでした。">;
constexpr JapaneseText kExportTitle = kJapanese<"地点の書き出し">;

// 地図で開く opens a KML: the desktop's map programs (Google Earth, Marble) open it.
constexpr const DocumentFormat& kMapFormat = KnownFormat(kKmlExtension);

// The formats the export offers, in the table's order, which is the save dialog's.
std::vector<const DocumentFormat*> ExportedFormats() {
  std::vector<const DocumentFormat*> formats;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.exported && format.write != nullptr) formats.push_back(&format);
  }
  return formats;
}

// Catches the core's messages so that the window shows them itself.
class HeldMessages : public MessageSink {
 public:
  void Tell(const CoreMessage& message) override { texts.push_back(message.text); }
  std::vector<std::string> texts;
};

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
  return std::string(cp932.substr(0, CharacterBoundaryPrefix(cp932, PointTable::kTextLimit)));
}

// The dialog's text for a name without a native form, without the name: the window cannot show
// a name that CP932 cannot hold.
std::string UnusableNameText() {
  const std::array<std::string_view, 1> no_name = {""};
  return FormatCp932Numbered(dialog_text::kUnusableName.cp932, no_name);
}

std::string JoinWarnings(const std::vector<std::string>& warnings) {
  std::string joined;
  for (const std::string& warning : warnings) {
    if (!joined.empty()) joined += kWarningSeparator.cp932;
    joined += warning;
  }
  return joined;
}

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
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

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

}  // namespace

std::string PointsCountLine(int points, int warnings) {
  std::string line = FormatCp932(kPointCount.cp932, std::to_string(points));
  if (warnings > 0) line += FormatCp932(kWarningCount.cp932, std::to_string(warnings));
  if (points > PointTable::kWrittenCapacity) {
    const int files = (points + PointTable::kWrittenCapacity - 1) / PointTable::kWrittenCapacity;
    line += FormatCp932(kFileCount.cp932, std::to_string(files));
  }
  return line;
}

PointsWindowBehaviour::PointsWindowBehaviour(PointsWindowFace& face, const FileSystem& files)
    : face_(face), files_(files) {}

void PointsWindowBehaviour::Start() {
  std::array<std::string_view, kPointsColumnCount> headings{};
  for (std::size_t i = 0; i < headings.size(); ++i) headings[i] = kHeadings[i].cp932;
  face_.SetColumns(headings);
  face_.SetSortMark(std::nullopt, true);
  Show({}, {});
  face_.SetMessage(kNoInput.cp932);
}

void PointsWindowBehaviour::Refresh(const PointsInput& input) {
  input_ = input;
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
  if (mem_file.Read(path, messages) != 0) {
    fail(messages.texts.empty() ? std::string(read_messages::kReadFailed.cp932)
                                : messages.texts.front());
    return;
  }
  int left_after_gap = 0;
  std::vector<ListedPoint> points =
      ListMemFile(mem_file, input.icon_number, input.voice_row, left_after_gap);
  std::vector<std::string> general;
  if (left_after_gap > 0) {
    general.push_back(
        PointWarningText({.kind = PointWarningKind::EntriesAfterGap, .number = left_after_gap}));
  }
  Show(std::move(points), std::move(general));
}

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
  switch (input.status) {
    case PrepareStatus::Prepared:
      break;
    case PrepareStatus::NotRead:
      Show({}, {});
      face_.SetMessage(messages.texts.empty() ? std::string(read_messages::kReadFailed.cp932)
                                              : messages.texts.front());
      return;
    case PrepareStatus::Unreadable:
    case PrepareStatus::NotThisFormat:
    case PrepareStatus::NoInput:
      Show({}, {});
      face_.SetMessage(input.failure_text.empty() ? std::string(read_messages::kReadFailed.cp932)
                                                  : ShownCp932(input.failure_text));
      return;
  }
  std::vector<std::string> general;
  std::vector<ListedPoint> points = ListDocument(input, general);
  Show(std::move(points), std::move(general));
}

void PointsWindowBehaviour::Show(std::vector<ListedPoint> points,
                                 std::vector<std::string> general_warnings) {
  points_ = std::move(points);
  int warnings = static_cast<int>(general_warnings.size());
  int written = 0;
  for (const ListedPoint& point : points_) {
    warnings += static_cast<int>(point.warnings.size());
    if (!point.skipped) ++written;
  }
  std::string line = PointsCountLine(written, warnings);
  for (const std::string& general : general_warnings) {
    line += kJapanese<"　">.cp932;
    line += general;
  }
  face_.SetMessage({});
  face_.SetCountLine(line);
  face_.EnableMapCommands(written > 0);
  ShowRows();
}

void PointsWindowBehaviour::ShowRows() {
  if (sort_column_) {
    // Equal values keep the input's order, whichever way the column is turned.
    const PointsColumn column = *sort_column_;
    const bool ascending = ascending_;
    std::stable_sort(points_.begin(), points_.end(),
                     [column, ascending](const ListedPoint& a, const ListedPoint& b) {
                       const ListedPoint& first = ascending ? a : b;
                       const ListedPoint& second = ascending ? b : a;
                       if (Before(first, second, column)) return true;
                       if (Before(second, first, column)) return false;
                       return a.number < b.number;
                     });
  }
  std::vector<PointsRowTexts> rows;
  rows.reserve(points_.size());
  for (const ListedPoint& point : points_) rows.push_back(RowTexts(point));
  face_.SetRows(rows);
}

void PointsWindowBehaviour::OnSortByColumn(PointsColumn column) {
  ascending_ = sort_column_ != column || !ascending_;
  sort_column_ = column;
  face_.SetSortMark(column, ascending_);
  ShowRows();
}

void PointsWindowBehaviour::OnCopy() {
  std::string text;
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
  const std::unique_ptr<DumpWriter> writer = format.write(stream, std::string());
  writer->Begin();
  writer->Points(input_.name.written, dumped);
  writer->End();
  const std::string content = std::move(stream).str();
  const std::optional<WholeFileFailure> failure =
      WriteWholeFile(files_, path, std::as_bytes(std::span(content)));
  if (!failure) return true;
  if (const auto message = WholeFileFailureMessage(*failure, path)) face_.Tell(*message);
  return false;
}

void PointsWindowBehaviour::OnOpenOnMap() {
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

void PointsWindowBehaviour::Export(const DocumentFormat& first) {
  if (std::none_of(points_.begin(), points_.end(),
                   [](const ListedPoint& point) { return !point.skipped; }))
    return;
  FileNameRequest request;
  request.kind = FileDialogKind::Save;
  request.title = std::string(kExportTitle.cp932);
  // The format offered first is selected; the others follow in their usual order.
  std::vector<const DocumentFormat*> order = {&first};
  for (const DocumentFormat* format : ExportedFormats()) {
    if (format != &first) order.push_back(format);
  }
  for (const DocumentFormat* format : order) {
    const std::string pattern = "*." + std::string(format->extension);
    request.filters.push_back({std::string(format->name) + " (" + pattern + ")", pattern});
  }
  request.default_extension = std::string(first.extension);
  const PathParts input = SplitPath(input_.name.native.value_or(std::string()));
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
  for (const DocumentFormat* offered : order) {
    if (ExtensionMatches(*choice->name.native, offered->extension)) format = offered;
  }
  (void)WriteDocument(*choice->name.native, *format);
}

}  // namespace quorvane
