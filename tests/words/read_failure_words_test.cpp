#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "words/diagnostic_words.h"

namespace quorvane {
namespace {

// The names that a line of either language may hold as they are: formats, encodings, the file
// names that the words name.
const std::set<std::string, std::less<>> kNames = {
    "XML", "JSON",  "GeoJSON", "GPX",       "gpx",       "KML",
    "KMZ", "CSV",   "UTF",     "CP932",     "Shift_JIS", "WKT",
    "ZIP", "ZIP64", "doc.kml", "libz.so.1", "UTF-16LE",  "libexpat.so.1"};

// Every value, with a subject that is a point's name (Japanese) wherever the value has one.
Diagnostic Sample(ReadProblem problem) {
  return {.code = problem,
          .line = 12,
          .number = 3,
          .limit = 64 << 20,
          .subject = "東京タワー",
          .format = "GPX"};
}

std::string Without(std::string line, std::string_view part) {
  for (std::size_t at; !part.empty() && (at = line.find(part)) != std::string::npos;) {
    line.erase(at, part.size());
  }
  return line;
}

bool IsAsciiWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

// The runs of ASCII letters (with the digits, dots and dashes within a name) in `line` that hold
// three letters or more and are no name of kNames.
std::vector<std::string> EnglishWordsIn(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < line.size();) {
    if (!IsAsciiWordCharacter(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && IsAsciiWordCharacter(line[end])) ++end;
    std::string word = line.substr(at, end - at);
    while (!word.empty() && (word.back() == '.' || word.back() == '-')) word.pop_back();
    const auto letters = std::ranges::count_if(
        word, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    const bool hex = word.starts_with("0x");  // a parser's code
    if (letters >= 3 && !hex && !kNames.contains(word) && !kNames.contains(word.substr(0, 3))) {
      words.push_back(word);
    }
    at = end;
  }
  return words;
}

// Both lines of a failure: one sentence each, and each in its own language.
void ExpectEachLanguageAlone(const Diagnostic& failure) {
  const std::string english = DiagnosticWords(failure, Language::English);
  const std::string japanese = DiagnosticWords(failure, Language::Japanese);
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(japanese.empty());
  EXPECT_EQ(english.find('\n'), std::string::npos) << english;
  EXPECT_EQ(japanese.find('\n'), std::string::npos) << japanese;
  // English holds Japanese only where it names the subject.
  const std::string english_own = Without(english, failure.subject);
  EXPECT_TRUE(std::ranges::all_of(english_own, [](char c) { return (c & 0x80) == 0; })) << english;
  // Japanese holds no English word but the names.
  EXPECT_EQ(EnglishWordsIn(Without(japanese, failure.subject)), std::vector<std::string>{})
      << japanese;
}

TEST(ReadFailureWords, EveryProblemInEachLanguageSpeaksOnlyThatLanguage) {
  for (int k = 0; k < kReadProblemCount; ++k) {
    SCOPED_TRACE("problem " + std::to_string(k));
    ExpectEachLanguageAlone(Sample(static_cast<ReadProblem>(k)));
  }
  // What the XML parser found is worded too, never passed on in the parser's own English.
  for (int k = 0; k < kXmlFaultCount; ++k) {
    SCOPED_TRACE("XML fault " + std::to_string(k));
    for (const std::string_view library : {"", "libexpat.so.1"}) {
      Diagnostic failure = Sample(ReadProblem::MalformedXml);
      failure.xml = static_cast<XmlFault>(k);
      failure.subject = library;
      failure.number = 0xC00CEE3A;
      ExpectEachLanguageAlone(failure);
    }
  }
}

// An archive's entry is named in its words, and a KML failure inside the archive says which
// KML it is.
TEST(ReadFailureWords, AnArchivesEntryIsNamed) {
  struct Case {
    Diagnostic failure;
    std::string_view english;
    std::string_view japanese;
  };
  const Case cases[] = {
      {{.code = ReadProblem::ZipEntryEncrypted, .entry = "doc.kml"},
       "entry \"doc.kml\" is encrypted, which is not read; save the archive without a password",
       "書庫の項目「doc."
       "kml」は暗号化されているため読み込めません。書庫をパスワードなしで保存してください"},
      {{.code = ReadProblem::MalformedXml,
        .line = 7,
        .entry = "doc.kml",
        .xml = XmlFault::TagMismatch},
       "doc.kml: line 7: no well-formed XML (an end tag does not match its start tag)",
       "doc.kml: 7 行目: XML の形式が正しくありません（終了タグが開始タグと合いません）"},
      {{.code = ReadProblem::ZipEntryTooLarge,
        .number = std::int64_t{100} << 20,
        .limit = std::int64_t{64} << 20,
        .entry = "a.kml"},
       "entry \"a.kml\" unpacks to 100 MiB, more than 64 MiB (refused as a ZIP bomb)",
       "書庫の項目「a.kml」は展開すると 100 メビバイトになり、64 メビバイトを超えます（ZIP "
       "爆弾として拒否しました）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiagnosticWords(c.failure, Language::English), c.english);
    EXPECT_EQ(DiagnosticWords(c.failure, Language::Japanese), c.japanese);
  }
}

// A name from the document is cut as every line cuts it: a 10 MB name makes a readable line.
TEST(ReadFailureWords, ANamesLengthIsCut) {
  const Diagnostic failure{.code = ReadProblem::NoGeometryAnywhere,
                           .line = 1,
                           .number = 1,
                           .subject = std::string(100000, 'a')};
  EXPECT_LT(DiagnosticWords(failure, Language::English).size(), 200u);
  EXPECT_LT(DiagnosticWords(failure, Language::Japanese).size(), 200u);
}

}  // namespace
}  // namespace quorvane
