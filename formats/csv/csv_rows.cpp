#include "formats/csv/csv_rows.h"

#include <algorithm>
#include <span>

#include "text/utf8.h"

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
  if (position_ >= text_.size()) return last_ ? Step::End : Step::NeedMore;
  const std::size_t start = position_;
  // A record that reaches the end of a text that is not the last may go on after it: it is
  // given back whole once more of the table is there.
  const auto need_more = [&] {
    position_ = start;
    line_ = row.line;
    row.fields.clear();
    return Step::NeedMore;
  };
  for (;;) {
    std::string field;
    if (text_[position_] == kQuote) {
      const int opened = line_;
      if (!TakeQuoted(field)) {
        if (!last_) return need_more();
        row.line = opened;
        position_ = text_.size();
        return Step::Unclosed;
      }
    }
    // Unquoted text, or what follows a closing quote, up to the end of the field.
    const std::size_t end =
        std::min(text_.find_first_of(std::string_view(field_ends_, sizeof field_ends_), position_),
                 text_.size());
    if (!last_ && (end == text_.size() || (text_[end] == '\r' && end + 1 == text_.size()))) {
      return need_more();  // the field, or its CR LF, may go on
    }
    field.append(text_.substr(position_, end - position_));
    position_ = end;
    row.fields.push_back(std::move(field));
    if (position_ < text_.size() && text_[position_] == separator_) {
      ++position_;
      if (position_ < text_.size()) continue;
      if (!last_) return need_more();
      row.fields.emplace_back();  // a separator at the very end: one more empty field
      return Step::Row;
    }
    TakeLineEnd();
    return Step::Row;
  }
}

bool StreamedCsvRows::Grow() {
  if (ended_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t wanted = buffer_.size() + std::max(buffer_.size(), kSourcePiece);
  while (buffer_.size() < wanted) {
    const std::size_t had = buffer_.size();
    buffer_.resize(std::max(wanted, had + kSourcePiece));
    const std::size_t size = source_(std::span(buffer_).subspan(had));
    buffer_.resize(had + size);
    if (size == 0) {
      ended_ = true;
      break;
    }
  }
  return true;
}

std::string_view StreamedCsvRows::Start() {
  Grow();
  // A byte order mark is no part of the table.
  position_ = buffer_.size() - SplitUtf8ByteOrderMark(buffer_).text.size();
  const auto rest = [&] { return std::string_view(buffer_).substr(position_); };
  const auto has_first_line = [&] {
    const std::size_t text = rest().find_first_not_of(" \t\r\n");
    return text != std::string::npos && rest().find_first_of("\r\n", text) != std::string::npos;
  };
  while (!has_first_line() && Grow()) {
  }
  return rest();
}

CsvRows::Step StreamedCsvRows::Next(CsvRow& row) {
  for (;;) {
    const std::string_view rest = std::string_view(buffer_).substr(position_);
    CsvRows rows(rest, separator_, line_, ended_);
    const CsvRows::Step step = rows.Next(row);
    if (step != CsvRows::Step::NeedMore) {
      position_ += rows.Position();
      line_ = rows.Line();
      return step;
    }
    if (!Grow()) return CsvRows::Step::End;  // not reached: the last text never needs more
  }
}

}  // namespace quorvane
