#pragma once

#include <string>

#include "messages/diagnostic.h"
#include "words/language.h"

namespace quorvane {

// "feature 3 "東京タワー"", "地物 3「東京タワー」": the reader's word for a point of a document,
// its number there and its name (cut as every line cuts a subject).
[[nodiscard]] std::string PointLabelWords(const PointLabel& label, Language language);

// How a face shows the words of a point's warning.
struct PointWordsStyle {
  // The point's label first ("feature 3: ..."), for a line that stands alone; a reader's notice
  // always names its point, since the point may be one that is not listed.
  bool name_point = true;
  // The character that has no CP932 form, after its code ("U+1F600 "😀""), where the face can
  // show it; a face that shows CP932 cannot, and gives only the code.
  bool show_character = true;
};

// What a reader passed over, and what happened to a point, as one line in `language` (UTF-8);
// `warning` is the diagnostic whose code they are.
[[nodiscard]] std::string PointWarningWords(const Diagnostic& warning, NoticeKind notice,
                                            Language language);
[[nodiscard]] std::string PointWarningWords(const Diagnostic& warning, PointWarningKind kind,
                                            Language language, PointWordsStyle style);

}  // namespace quorvane
