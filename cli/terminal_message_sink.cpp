#include "cli/terminal_message_sink.h"

#include <utility>
#include <vector>

#include "cli/display_text.h"
#include "platform/native_path.h"

namespace quorvane {

TerminalMessageSink::TerminalMessageSink(std::ostream& stream, std::string application_name)
    : stream_(stream), application_name_(std::move(application_name)) {}

void TerminalMessageSink::Show(std::string_view text, std::optional<std::string_view> caption,
                               MessageIcon /*icon*/) {
  held_.push_back(
      {std::string(text), caption ? std::optional<std::string>(*caption) : std::nullopt});
}

void TerminalMessageSink::Flush() {
  for (const HeldMessage& message : held_) {
    Write(message.caption ? DisplayText(*message.caption) : application_name_,
          DisplayText(message.text));
  }
  held_.clear();
}

namespace {

// The text on one line: a line break and the blanks after it become one blank, any other
// control character its picture.
std::string OnOneLine(std::string_view utf8) {
  std::string line;
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto byte = static_cast<unsigned char>(utf8[k]);
    if (byte == '\r' || byte == '\n') {
      while (k + 1 < utf8.size() && (utf8[k + 1] == ' ' || utf8[k + 1] == '\n')) ++k;
      if (line.empty() || line.back() != ' ') line += ' ';
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendControlPicture(line, byte);
    } else {
      line += utf8[k];
    }
  }
  return line;
}

}  // namespace

void TerminalMessageSink::FlushAbout(std::string_view core_name, std::string_view printed_name) {
  if (held_.empty()) return;
  const std::string text = std::move(held_.front().text);
  held_.clear();

  // Split around the name as the core shows it, and convert only the texts between.
  const std::string shown_name = DisplayName(core_name);
  std::string reason;
  std::size_t from = 0;
  bool starts_with_name = false;
  for (std::size_t at = text.find(shown_name); !shown_name.empty() && at != std::string::npos;
       at = text.find(shown_name, from)) {
    starts_with_name = starts_with_name || at == 0;
    reason += OnOneLine(DisplayText(std::string_view(text).substr(from, at - from)));
    reason += printed_name;
    from = at + shown_name.size();
  }
  reason += OnOneLine(DisplayText(std::string_view(text).substr(from)));
  while (reason.ends_with(' ')) reason.pop_back();
  if (starts_with_name) {
    Write(application_name_, reason);
  } else {
    ReportAbout(printed_name, reason);
  }
}

void TerminalMessageSink::ReportAbout(std::string_view printed_name, std::string_view utf8_text) {
  std::string text(printed_name);
  text += ": ";
  text += utf8_text;
  Write(application_name_, text);
}

void TerminalMessageSink::Report(std::string_view utf8_text) {
  Write(application_name_, utf8_text);
}

void TerminalMessageSink::Write(std::string_view caption, std::string_view text) {
  stream_ << caption << ": " << text << '\n' << std::flush;
}

}  // namespace quorvane
