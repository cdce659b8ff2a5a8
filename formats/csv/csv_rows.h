#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
  };

  explicit CsvRows(std::string_view text, char separator = ',')
      : text_(text), separator_(separator), field_ends_{separator, '\r', '\n'} {}

  [[nodiscard]] Step Next(CsvRow& row);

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
};

}  // namespace quorvane
