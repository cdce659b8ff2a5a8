/*
 * ShownSubject counts the UTF-8 characters one decode at a time and, once kShownSubjectCharacters
 * are counted with bytes still left, cuts there and appends "…".
 */
#include "text/shown_subject.h"

#include "text/japanese_text.h"
#include "text/utf8.h"

namespace quorvane {

std::string ShownSubject(std::string_view utf8) {
  std::size_t position = 0;
  for (std::size_t shown = 0; position < utf8.size(); ++shown) {
    // A text of exactly that many characters leaves the loop first, so it comes back whole with no
    // "…".
    if (shown == kShownSubjectCharacters) {
      return std::string(utf8.substr(0, position)).append(kJapanese<"…">.readable);
    }
    position += DecodeUtf8At(utf8, position).length;
  }
  return std::string(utf8);
}

}  // namespace quorvane
