#pragma once

#include <string>

#include "import/point_import.h"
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

// What happened to a point, or to a part of its document, as one line in `language` (UTF-8).
[[nodiscard]] std::string PointWarningWords(const PointWarning& warning, Language language,
                                            PointWordsStyle style = {});

}  // namespace quorvane
