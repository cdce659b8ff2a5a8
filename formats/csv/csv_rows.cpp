#include "formats/csv/csv_rows.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr char kQuote = '"';

// The line ends in a piece of text: CR LF, LF or a lone CR, as records end.
int LineEnds(std::string_view text) {
  int count = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) {
      ++count;
    }
  }
  return count;
}

}  // namespace

bool CsvRows::TakeQuoted(std::string& field) {
  ++position_;  // the opening quote
  for (;;) {
    const std::size_t quote = text_.find(kQuote, position_);
    if (quote == std::string_view::npos) return false;
    const std::string_view chunk = text_.substr(position_, quote - position_);
    field.append(chunk);
    line_ += LineEnds(chunk);
    position_ = quote + 1;
    if (position_ < text_.size() && text_[position_] == kQuote) {
      field.push_back(kQuote);
      ++position_;
      continue;
    }
    return true;
  }
}

void CsvRows::TakeLineEnd() {
  if (position_ >= text_.size()) return;
  if (text_[position_] == '\r') {
    ++position_;
    if (position_ < text_.size() && text_[position_] == '\n') ++position_;
  } else if (text_[position_] == '\n') {
    ++position_;
  } else {
    return;
  }
  ++line_;
}

CsvRows::Step CsvRows::Next(CsvRow& row) {
  row.fields.clear();
  row.line = line_;
  if (position_ >= text_.size()) return Step::End;
  for (;;) {
    std::string field;
    if (text_[position_] == kQuote) {
      const int opened = line_;
      if (!TakeQuoted(field)) {
        row.line = opened;
        position_ = text_.size();
        return Step::Unclosed;
      }
    }
    // Unquoted text, or what follows a closing quote, up to the end of the field.
    const std::size_t end =
        std::min(text_.find_first_of(std::string_view(field_ends_, sizeof field_ends_), position_),
                 text_.size());
    field.append(text_.substr(position_, end - position_));
    position_ = end;
    row.fields.push_back(std::move(field));
    if (position_ < text_.size() && text_[position_] == separator_) {
      ++position_;
      if (position_ < text_.size()) continue;
      row.fields.emplace_back();  // a separator at the very end: one more empty field
      return Step::Row;
    }
    TakeLineEnd();
    return Step::Row;
  }
}

}  // namespace quorvane
