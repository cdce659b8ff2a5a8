#include "formats/csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "formats/csv/csv_rows.h"
#include "formats/utf8_source.h"
#include "text/ascii_text.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// What a column of the header row holds, and the spellings that name it (compared with ASCII
// letters folded to lower case, blanks around trimmed).
enum class Role {
  Name,
  Longitude,
  Latitude,
  Wkt,
  ExtraText,
  Description,
  Note,
  Address,
  Digits,
  Phone,
  Tel,
  Icon,
  Sound,
  LongitudeDms,
  LatitudeDms,
  Count,
};

struct Spelling {
  std::string_view text;
  Role role;
};

// The decimal columns of Quorvane's own dump (longitude_deg) count as longitude and latitude; the
// Japanese names are those that spreadsheets kept in Japan commonly give their columns.
constexpr Spelling kSpellings[] = {
    {"name", Role::Name},
    {"名前", Role::Name},
    {"名称", Role::Name},
    {"施設名", Role::Name},
    {"x", Role::Longitude},
    {"lon", Role::Longitude},
    {"lng", Role::Longitude},
    {"long", Role::Longitude},
    {"longitude", Role::Longitude},
    {"longitude_deg", Role::Longitude},
    {"経度", Role::Longitude},
    {"y", Role::Latitude},
    {"lat", Role::Latitude},
    {"latitude", Role::Latitude},
    {"latitude_deg", Role::Latitude},
    {"緯度", Role::Latitude},
    {"wkt", Role::Wkt},
    {"extra_text", Role::ExtraText},
    {"description", Role::Description},
    {"備考", Role::Note},
    {"メモ", Role::Note},
    {"住所", Role::Address},
    {"digits", Role::Digits},
    {"phone", Role::Phone},
    {"電話", Role::Phone},
    {"電話番号", Role::Phone},
    {"tel", Role::Tel},
    {"icon", Role::Icon},
    {"アイコン", Role::Icon},
    {"sound", Role::Sound},
    {"音声", Role::Sound},
    {"サウンド", Role::Sound},
    {"longitude_dms", Role::LongitudeDms},
    {"latitude_dms", Role::LatitudeDms},
};

// The column of each role in the header row; the first of a repeated spelling counts.
class Columns {
 public:
  explicit Columns(const std::vector<std::string>& header) {
    for (std::size_t k = 0; k < header.size(); ++k) {
      const std::string spelled = AsciiLower(Trimmed(header[k]));
      for (const Spelling& spelling : kSpellings) {
        auto& column = columns_[static_cast<std::size_t>(spelling.role)];
        if (spelling.text == spelled && !column) column = k;
      }
    }
  }

  [[nodiscard]] bool Has(Role role) const {
    return columns_[static_cast<std::size_t>(role)].has_value();
  }

  // The role's field of a row; empty when the row is too short or there is no such column.
  [[nodiscard]] std::string_view Field(const CsvRow& row, Role role) const {
    const auto column = columns_[static_cast<std::size_t>(role)];
    if (!column || *column >= row.fields.size()) return {};
    return row.fields[*column];
  }

  // The first role's field that is not blank.
  [[nodiscard]] std::string FirstField(const CsvRow& row, std::initializer_list<Role> roles) const {
    for (const Role role : roles) {
      if (!Trimmed(Field(row, role)).empty()) return std::string(Field(row, role));
    }
    return {};
  }

 private:
  std::array<std::optional<std::size_t>, static_cast<std::size_t>(Role::Count)> columns_;
};

std::optional<double> Degrees(std::string_view text, double limit) {
  return DegreesFromText(Trimmed(text), limit);
}

constexpr double kLongitudeLimit = 180.0;
constexpr double kLatitudeLimit = 90.0;

// A WKT text as far as a point needs it: "POINT (lon lat)", also with Z, M or ZM and their
// values, or "POINT EMPTY"; any other geometry is named by its keyword.
struct WktGeometry {
  enum class Kind { Point, EmptyPoint, OtherGeometry, Unreadable } kind = Kind::Unreadable;
  GeoPoint position;
  std::string keyword;  // upper case, for OtherGeometry
};

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view TakeWord(std::string_view& text) {
  text = Trimmed(text);
  std::size_t length = 0;
  while (length < text.size() && IsAsciiLetter(text[length])) ++length;
  const std::string_view word = text.substr(0, length);
  text.remove_prefix(length);
  text = Trimmed(text);
  return word;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

WktGeometry ReadWkt(std::string_view text) {
  WktGeometry geometry;
  const std::string keyword = AsciiUpper(TakeWord(text));
  if (keyword.empty()) return geometry;
  if (keyword != "POINT") {
    geometry.kind = WktGeometry::Kind::OtherGeometry;
    geometry.keyword = keyword;
    return geometry;
  }
  std::string dimensions = AsciiUpper(TakeWord(text));
  if (dimensions == "EMPTY" && text.empty()) {
    geometry.kind = WktGeometry::Kind::EmptyPoint;
    return geometry;
  }
  if (!dimensions.empty() && dimensions != "Z" && dimensions != "M" && dimensions != "ZM") {
    return geometry;
  }
  if (AsciiUpper(text) == "EMPTY") {
    geometry.kind = WktGeometry::Kind::EmptyPoint;
    return geometry;
  }
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return geometry;
  std::string_view values = text.substr(1, text.size() - 2);
  std::vector<std::string_view> numbers;
  while (!(values = Trimmed(values)).empty()) {
    const std::size_t end = values.find_first_of(" \t");
    numbers.push_back(values.substr(0, end));
    values.remove_prefix(end == std::string_view::npos ? values.size() : end);
  }
  const std::size_t expected = 2 + dimensions.size();
  if (numbers.size() != expected) return geometry;
  const auto longitude = Degrees(numbers[0], kLongitudeLimit);
  const auto latitude = Degrees(numbers[1], kLatitudeLimit);
  if (!longitude || !latitude) return geometry;
  geometry.kind = WktGeometry::Kind::Point;
  geometry.position = {*longitude, *latitude};
  return geometry;
}

std::string Quoted(std::string_view text) {
  return '"' + std::string(text) + '"';
}

std::string JoinedHeader(const std::vector<std::string>& header) {
  std::string joined;
  for (const std::string& field : header) {
    if (!joined.empty()) joined += ", ";
    joined += Quoted(field);
  }
  return joined;
}

// A spreadsheet's tab-separated text is told by its header line: more tabs than commas there.
char SeparatorOf(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) return ',';
  const std::string_view header = text.substr(start, text.find_first_of("\r\n", start) - start);
  return std::ranges::count(header, '\t') > std::ranges::count(header, ',') ? '\t' : ',';
}

class RowReader {
 public:
  explicit RowReader(const Columns& columns) : columns_(columns) {}

  // One data row into `result`: a point, or a notice of why it is not one.
  void Take(const CsvRow& row, ImportResult& result) const {
    ImportedPoint point;
    point.where = row.line;
    point.kind = "line";
    point.name = std::string(columns_.Field(row, Role::Name));
    // A note says more about the place than its address, which the navigation finds anyway.
    point.extra_text =
        columns_.FirstField(row, {Role::ExtraText, Role::Description, Role::Note, Role::Address});
    point.digits = columns_.FirstField(row, {Role::Digits, Role::Phone, Role::Tel});
    if (const auto icon = Trimmed(columns_.Field(row, Role::Icon)); !icon.empty()) {
      point.icon = std::string(icon);
    }
    if (const auto sound = Trimmed(columns_.Field(row, Role::Sound)); !sound.empty()) {
      point.sound = std::string(sound);
    }
    const std::string longitude_dms(columns_.Field(row, Role::LongitudeDms));
    const std::string latitude_dms(columns_.Field(row, Role::LatitudeDms));
    const bool has_dms = IsDmsText(longitude_dms) && IsDmsText(latitude_dms);
    if (has_dms) {
      point.longitude_dms = longitude_dms;
      point.latitude_dms = latitude_dms;
    }

    Diagnostic notice{.code = NoticeKind::NoPosition,
                      .point = {std::string(point.kind), row.line, point.name},
                      .point_skipped = true};
    if (const auto position = Position(row, notice)) {
      point.position = *position;
    } else if (!has_dms) {
      // A dump's own Tokyo-datum texts stand for the point also where the table has no
      // position for it (a stored pair that is no place on earth).
      result.notices.push_back(std::move(notice));
      return;
    }
    result.Add(std::move(point));
  }

 private:
  // The row's position, or none with `notice` telling why.
  std::optional<GeoPoint> Position(const CsvRow& row, Diagnostic& notice) const {
    const std::string_view longitude = columns_.Field(row, Role::Longitude);
    const std::string_view latitude = columns_.Field(row, Role::Latitude);
    const std::string_view wkt = Trimmed(columns_.Field(row, Role::Wkt));
    const bool has_pair = columns_.Has(Role::Longitude) && columns_.Has(Role::Latitude) &&
                          (!Trimmed(longitude).empty() || !Trimmed(latitude).empty());
    if (has_pair) {
      const auto x = Degrees(longitude, kLongitudeLimit);
      const auto y = Degrees(latitude, kLatitudeLimit);
      if (!x) {
        notice.code = NoticeKind::LongitudeNotNumber;
        notice.subject = std::string(longitude);
      } else if (!y) {
        notice.code = NoticeKind::LatitudeNotNumber;
        notice.subject = std::string(latitude);
      }
      if (!x || !y) return std::nullopt;
      return GeoPoint{*x, *y};
    }
    if (wkt.empty()) return std::nullopt;
    const WktGeometry geometry = ReadWkt(wkt);
    switch (geometry.kind) {
      case WktGeometry::Kind::Point:
        return geometry.position;
      case WktGeometry::Kind::EmptyPoint:
        break;
      case WktGeometry::Kind::OtherGeometry:
        notice.code = NoticeKind::NotAPoint;
        notice.point_skipped = false;
        notice.subject = geometry.keyword;
        break;
      case WktGeometry::Kind::Unreadable:
        notice.code = NoticeKind::WktNotAPosition;
        notice.subject = std::string(wkt);
        break;
    }
    return std::nullopt;
  }

  const Columns& columns_;
};

bool IsBlank(const CsvRow& row) {
  for (const std::string& field : row.fields) {
    if (!Trimmed(field).empty()) return false;
  }
  return true;
}

// The points of a table's records, which `rows` gives (CsvRows over a text held whole,
// StreamedCsvRows over one that comes in pieces).
template <class Rows>
ImportResult ReadRows(Rows& rows, PointTaker taker) {
  CsvRow header;
  CsvRows::Step step = CsvRows::Step::Row;
  // Blank lines before the header row are passed over.
  while ((step = rows.Next(header)) == CsvRows::Step::Row && IsBlank(header)) {
  }
  if (step == CsvRows::Step::End)
    return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoHeaderRow});
  if (step == CsvRows::Step::Unclosed) {
    return FailedImport(ImportFailure::Unreadable,
                        {.code = ReadProblem::UnclosedQuote, .line = header.line});
  }
  const Columns columns(header.fields);
  if (!columns.Has(Role::Name)) {
    return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoNameColumn,
                                                       .subject = JoinedHeader(header.fields)});
  }
  if (!(columns.Has(Role::Longitude) && columns.Has(Role::Latitude)) && !columns.Has(Role::Wkt)) {
    return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoPositionColumns,
                                                       .subject = JoinedHeader(header.fields)});
  }

  ImportResult result;
  result.taker = std::move(taker);
  const RowReader reader(columns);
  CsvRow row;
  while ((step = rows.Next(row)) == CsvRows::Step::Row) {
    if (!IsBlank(row)) reader.Take(row, result);
  }
  if (step == CsvRows::Step::Unclosed) {
    return FailedImport(ImportFailure::Unreadable,
                        {.code = ReadProblem::UnclosedQuote, .line = row.line});
  }
  return result;
}

// What a first reading finds of a table: how its bytes start, for a byte order mark, and the
// line of its first byte that is no UTF-8; none when all of them are.
struct FirstReading {
  std::string start;
  std::optional<int> line_not_utf8;
};

// The longest byte order mark, UTF-8's.
constexpr std::size_t kLongestMark = kUtf8ByteOrderMark.size();

// Reads `source` a piece at a time up to its first byte that is no UTF-8: a character that a
// piece cuts is taken whole with the next.
FirstReading ReadFirst(const ByteSource& source) {
  FirstReading first;
  std::string piece(kSourcePiece, '\0');
  std::string text;  // the start of a character that the last piece cut, then the next piece
  int line = 1;
  for (;;) {
    const std::size_t size = source(std::span(piece));
    first.start.append(piece, 0, std::min(size, kLongestMark - first.start.size()));
    text.append(piece, 0, size);
    std::size_t position = 0;
    while (position < text.size()) {
      const Utf8Character character = DecodeUtf8At(text, position);
      if (!character.valid) {
        // A character that the piece cuts may be whole with what follows.
        if (size != 0 && position + character.length == text.size()) break;
        first.line_not_utf8 = line;
        return first;
      }
      if (text[position] == '\n') ++line;
      position += character.length;
    }
    if (size == 0) return first;
    text.erase(0, position);
  }
}

// The points of a table in UTF-16 or CP932, converted into UTF-8 as it comes. Bytes that are no
// text of the encoding fail it with `broken`, wherever they lie: a reader that stops early reads
// the rest for them, and points that the taker was given before they were found are a failure's,
// which it keeps none of.
ImportResult ReadConverted(const DocumentSource& document, SourceEncoding encoding,
                           Diagnostic broken, PointTaker taker) {
  Utf8Source text(document(), encoding);
  StreamedCsvRows rows([&text](std::span<char> buffer) { return text.Read(buffer); });
  rows.SetSeparator(SeparatorOf(rows.Start()));
  ImportResult result = ReadRows(rows, std::move(taker));
  if (!text.ReadToTheEnd()) return FailedImport(ImportFailure::Unreadable, std::move(broken));
  return result;
}

}  // namespace

ImportResult ReadCsv(std::string_view bytes, PointTaker taker) {
  // A UTF-8 table is read where it lies, so that a large one is not held twice; any other is
  // read as a file's is.
  const std::string_view text = SplitUtf8ByteOrderMark(bytes).text;
  if (IsUtf8(text)) {
    CsvRows rows(text, SeparatorOf(text));
    return ReadRows(rows, std::move(taker));
  }
  return ReadCsvFrom(DocumentOf(bytes), std::move(taker));
}

// The table as spreadsheets save it: UTF-8 with or without a byte order mark, UTF-16 with one
// ("Unicode text"), or, where the bytes are no UTF-8, CP932 (Excel's "CSV" in Japan). A first
// reading tells which, as far as the first byte that is no UTF-8; the second reads the records as
// they come, converted into UTF-8 where they are not.
ImportResult ReadCsvFrom(const DocumentSource& document, PointTaker taker) {
  const FirstReading first = ReadFirst(document());
  if (first.start.starts_with(kUtf16LittleEndianMark)) {
    return ReadConverted(document, SourceEncoding::Utf16LittleEndian,
                         {.code = ReadProblem::Utf16Broken, .subject = "UTF-16LE"},
                         std::move(taker));
  }
  if (first.start.starts_with(kUtf16BigEndianMark)) {
    return ReadConverted(document, SourceEncoding::Utf16BigEndian,
                         {.code = ReadProblem::Utf16Broken, .subject = "UTF-16BE"},
                         std::move(taker));
  }
  if (!first.line_not_utf8) {
    StreamedCsvRows rows(document());
    rows.SetSeparator(SeparatorOf(rows.Start()));
    return ReadRows(rows, std::move(taker));
  }
  if (SplitUtf8ByteOrderMark(first.start).marked) {
    return FailedImport(ImportFailure::Unreadable,
                        {.code = ReadProblem::NotUtf8AfterMark, .line = *first.line_not_utf8});
  }
  return ReadConverted(document, SourceEncoding::Cp932,
                       {.code = ReadProblem::NoKnownEncoding, .line = *first.line_not_utf8},
                       std::move(taker));
}

}  // namespace quorvane
