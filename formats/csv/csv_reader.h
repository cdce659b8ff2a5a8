#pragma once

#include <string_view>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// The types of the files ReadCsv reads, without their dots: a spreadsheet's tab-separated text
// is read as its CSV is, the separator taken from the header line.
inline constexpr std::string_view kCsvExtension = "csv";
inline constexpr std::string_view kTsvExtension = "tsv";

// The points of a CSV table (RFC 4180; CR LF or LF) as spreadsheets save it: UTF-8 with or
// without a byte order mark, CP932 where the bytes are no UTF-8, UTF-16 with a byte order mark;
// fields separated by commas, or by tabs where the header line has more of them. A header row
// with a name column (name, 名称, 名前, 施設名) and either longitude and latitude columns or a
// WKT column; the second text from extra_text, description, 備考, メモ or 住所, the digits from
// digits, phone, 電話, 電話番号 or tel, the icon from icon or アイコン, the sound from sound,
// 音声 or サウンド.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadCsv(std::string_view bytes, PointTaker taker = {});
// The same from a table that can be read more than once, read as it comes and never held whole:
// a first reading finds its encoding, up to the first byte that is no UTF-8; a table in UTF-16 or
// CP932 is converted into UTF-8 a piece at a time.
[[nodiscard]] ImportResult ReadCsvFrom(const DocumentSource& document, PointTaker taker = {});

}  // namespace quorvane
