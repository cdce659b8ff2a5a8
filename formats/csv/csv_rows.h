#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"

namespace quorvane {

// One record of a CSV table and the line it starts on, counted from 1.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// The records of a CSV table as RFC 4180 splits them: fields between commas (or another
// separator, such as the tab of a spreadsheet's tab-separated text), a field in double quotes may
// hold separators, line ends and doubled quotes. A record ends at CR LF, LF or a lone CR,
// and the last one also at the end of the text. Outside the strict form it reads what
// spreadsheets write: a quote inside an unquoted field, or text after a closing quote, is kept
// as it stands.
class CsvRows {
 public:
  enum class Step {
    Row,       // `row` holds the next record
    End,       // no record is left
    Unclosed,  // a quoted field runs to the end of the text; `row.line` is where it opened
    NeedMore,  // the text is not the last of the table, and the next record may go on after it
  };

  // `text` starts a record at line `first_line`; `last` when nothing of the table follows it.
  explicit CsvRows(std::string_view text, char separator = ',', int first_line = 1,
                   bool last = true)
      : text_(text),
        separator_(separator),
        field_ends_{separator, '\r', '\n'},
        line_(first_line),
        last_(last) {}

  [[nodiscard]] Step Next(CsvRow& row);

  // Where the next record starts in the text, and its line.
  [[nodiscard]] std::size_t Position() const { return position_; }
  [[nodiscard]] int Line() const { return line_; }

 private:
  // Appends the quoted field that starts at the quote at position_; false when it is never
  // closed.
  [[nodiscard]] bool TakeQuoted(std::string& field);
  // Consumes the line end at position_, if there is one.
  void TakeLineEnd();

  std::string_view text_;
  char separator_;
  char field_ends_[3];
  std::size_t position_ = 0;
  int line_ = 1;
  bool last_ = true;
};

// The records of a table that comes in pieces from `source`, as CsvRows splits them: a record
// that the end of a piece cuts is read again once the next piece is there, so that only the
// record being read is held, never the table.
class StreamedCsvRows {
 public:
  explicit StreamedCsvRows(ByteSource source) : source_(std::move(source)) {}

  // The text that the table starts with, after a byte order mark, up to its first line end at
  // least (the header row, for its separator), unless the table ends first.
  [[nodiscard]] std::string_view Start();
  void SetSeparator(char separator) { separator_ = separator; }

  [[nodiscard]] CsvRows::Step Next(CsvRow& row);

 private:
  // Adds at least as many bytes as the buffer holds, and a piece at the least; false at the end
  // of the table.
  bool Grow();

  ByteSource source_;
  std::string buffer_;        // from the start of the next record on
  std::size_t position_ = 0;  // of the next record in buffer_
  int line_ = 1;
  bool ended_ = false;
  char separator_ = ',';
};

}  // namespace quorvane
