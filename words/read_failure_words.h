#pragma once

#include <string>

#include "messages/diagnostic.h"
#include "words/language.h"

namespace quorvane {

// Why a document could not be read, as one line in `language` (UTF-8), without the file's name,
// which the face puts before it: "line 3: no well-formed XML (mismatched tag)",
// "3 行目: XML の形式が正しくありません". A text taken from the document is cut as every line
// cuts it (text/shown_subject.h). `failure` is the diagnostic whose code `problem` is.
[[nodiscard]] std::string ReadFailureWords(const Diagnostic& failure, ReadProblem problem,
                                           Language language);

}  // namespace quorvane
