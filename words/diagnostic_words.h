#pragma once

#include <string>

#include "messages/diagnostic.h"
#include "words/language.h"
#include "words/point_warning_words.h"

namespace quorvane {

// What `diagnostic` tells, as one line in `language` (UTF-8), without the name of the file, which
// the face puts before it. Every code of every domain has its words in both languages, or this
// does not compile.
[[nodiscard]] std::string DiagnosticWords(const Diagnostic& diagnostic, Language language,
                                          PointWordsStyle style = {});

}  // namespace quorvane
