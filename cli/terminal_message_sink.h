#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message_sink.h"

namespace quorvane {

// Shows messages on a terminal stream as "caption: text" in UTF-8, the text's line breaks kept;
// a message without a caption is captioned with the application name. The core's messages are
// held until the caller knows how its conversion ended, so that they are written after the
// progress line is erased. Nothing waits for the user, there is no one to dismiss a message.
class TerminalMessageSink : public MessageSink {
 public:
  TerminalMessageSink(std::ostream& stream, std::string application_name);

  void Show(std::string_view text, std::optional<std::string_view> caption,
            MessageIcon icon) override;

  // Number of core messages held since the last Flush.
  std::size_t HeldCount() const { return held_.size(); }
  // Writes the held messages in the order they came and forgets them.
  void Flush();
  // Writes the held messages about one file as one line and forgets them: "program: NAME:
  // reason", or "program: NAME reason" when the reason starts with the file's name. The first
  // message is the reason; those after it restate the same failure (the run's "ERROR: ファイル …
  // の読み込みに失敗しました" after the reader's own message) and are left out. `core_name` is the
  // name the core was given; wherever the reason shows it, `printed_name` (UTF-8, quoted as
  // QuotedName does) takes its place. A line break and the indent after it become one blank,
  // any other control character its control picture. Writes nothing when nothing is held.
  void FlushAbout(std::string_view core_name, std::string_view printed_name);

  // Writes one of the converter's own messages about a file (UTF-8), "program: NAME: text".
  void ReportAbout(std::string_view printed_name, std::string_view utf8_text);

  // Writes one of the converter's own messages (UTF-8) at once, captioned with the application
  // name.
  void Report(std::string_view utf8_text);

 private:
  void Write(std::string_view caption, std::string_view text);

  struct HeldMessage {
    std::string text;                    // CP932
    std::optional<std::string> caption;  // CP932; none means the application name
  };

  std::ostream& stream_;
  std::string application_name_;
  std::vector<HeldMessage> held_;
};

}  // namespace quorvane
