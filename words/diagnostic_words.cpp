/*
 * Turns a diagnostic into one line of words by visiting the variant that holds its code and
 * handing each domain to its own words function. Overloaded joins the lambdas into one visitor,
 * and only point warnings receive the style.
 */
#include "words/diagnostic_words.h"

#include <variant>

#include "words/message_words.h"
#include "words/read_failure_words.h"

namespace quorvane {
namespace {

// One overload per domain: a domain without one is a compile error in std::visit.
template <typename... Domain>
struct Overloaded : Domain... {
  using Domain::operator()...;
};
// This deduction guide lets Overloaded{...} take its bases from the lambdas it is given, without
// naming their types.
template <typename... Domain>
Overloaded(Domain...) -> Overloaded<Domain...>;

}  // namespace

std::string DiagnosticWords(const Diagnostic& diagnostic, Language language,
                            PointWordsStyle style) {
  return std::visit(
      Overloaded{
          [&](MessageCause cause) { return MessageCauseWords(cause, language); },
          [&](ReadProblem problem) { return ReadFailureWords(diagnostic, problem, language); },
          [&](NoticeKind notice) { return PointWarningWords(diagnostic, notice, language); },
          [&](PointWarningKind kind) {
            return PointWarningWords(diagnostic, kind, language, style);
          },
      },
      diagnostic.code);
}

}  // namespace quorvane
