#pragma once

#include <string>

#include "words/diagnostic_words.h"

namespace quorvane {

// Why a reader or an import run failed, as the converter's English line says it; empty when it
// did not fail. For expectations and for the messages of failed assertions.
template <typename Result>
std::string Why(const Result& result) {
  return result.problem ? DiagnosticWords(*result.problem, Language::English) : std::string();
}

}  // namespace quorvane
