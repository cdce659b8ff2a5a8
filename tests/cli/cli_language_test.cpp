// The converter's language: which one the locale names, and that every line it words keeps to
// one language, in English and in Japanese.
#include "cli/cli_language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/cli_texts.h"
#include "cli/import_messages.h"
#include "cli/stream_file_system.h"
#include "messages/diagnostic.h"
#include "support/every_point_warning.h"
#include "words/message_words.h"

namespace quorvane {
namespace {

TEST(LanguageOfLocale, FollowsTheFirstNonEmptyOfLcAllLcMessagesAndLang) {
  struct Case {
    std::string_view lc_all, lc_messages, lang;
    std::optional<CliLanguage> language;
  };
  const Case cases[] = {
      {"", "", "", std::nullopt},
      {"C", "", "ja_JP.UTF-8", CliLanguage::English},
      {"", "ja_JP.UTF-8", "", CliLanguage::Japanese},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", CliLanguage::Japanese},
      {"", "C", "ja_JP.UTF-8", CliLanguage::English},
      {"", "", "ja", CliLanguage::Japanese},
      {"", "", "ja_JP.eucJP", CliLanguage::Japanese},
      {"ja_JP.UTF-8", "C", "C", CliLanguage::Japanese},
      {"", "", "en_GB.UTF-8", CliLanguage::English},
      {"", "", "POSIX", CliLanguage::English},
      {"", "", "C.UTF-8", CliLanguage::English},
      // Only a name that starts with the language's code: "jam" is no locale, "x_ja" is not
      // Japanese.
      {"", "", "x_ja", CliLanguage::English},
      {"", "", "JA_JP", CliLanguage::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all) + " | " + std::string(c.lc_messages) + " | " +
                 std::string(c.lang));
    EXPECT_EQ(LanguageOfLocale(c.lc_all, c.lc_messages, c.lang), c.language);
  }
}

// The words that stay as they are in a Japanese line: names of formats, standards and values
// that a user types. An option (--output) or an extension (.mem) stays too.
constexpr std::string_view kKeptNames[] = {
    "GeoJSON",   "JSON",       "GPX",      "KML",   "KMZ",  "CSV",       "TSV",   "WKT",
    "GDAL",      "RFC",        "EPSG",     "UTF",   "NFKC", "Shift_JIS", "WGS",   "TKY2JGD",
    "Placemark", "MultiPoint", "Quorvane", "OUT",   "DIR",  "FILE",      "INPUT", "ZIP",
    "FFFD",      "method",     "src",      "sym",   "text", "csv",       "json",  "geojson",
    "gpx",       "kml",        "tokyo",    "wgs84", "mem",  "pmf",       "help"};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

std::string Without(std::string line, const std::vector<std::string>& kept) {
  for (const std::string& part : kept) {
    if (part.empty()) continue;
    for (std::size_t at = line.find(part); at != std::string::npos; at = line.find(part, at)) {
      line.erase(at, part.size());
    }
  }
  return line;
}

// The English words of a Japanese line: each run of three or more ASCII letters that is no kept
// name, no option and no extension, once the names in `kept` are taken out.
std::vector<std::string> EnglishWordsIn(std::string_view japanese,
                                        const std::vector<std::string>& kept = {}) {
  const std::string line = Without(std::string(japanese), kept);
  std::vector<std::string> found;
  for (std::size_t at = 0; at < line.size();) {
    if (!IsWordCharacter(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && IsWordCharacter(line[end])) ++end;
    const std::string word = line.substr(at, end - at);
    at = end;
    if (word.starts_with('-') || word.starts_with('.')) continue;
    std::size_t letters = 0;
    for (std::size_t k = 0; k <= word.size(); ++k) {
      if (k < word.size() && IsAsciiLetter(word[k])) {
        ++letters;
        continue;
      }
      if (letters >= 3) {
        bool named = false;
        for (const std::string_view name : kKeptNames) named = named || word.find(name) == 0;
        if (!named) found.push_back(word);
        break;
      }
      letters = 0;
    }
  }
  return found;
}

// The characters outside ASCII of an English line, once the names in `kept` are taken out.
std::string NonAsciiIn(std::string_view english, const std::vector<std::string>& kept = {}) {
  std::string found;
  for (const char c : Without(std::string(english), kept)) {
    if (static_cast<unsigned char>(c) >= 0x80) found += c;
  }
  return found;
}

// The examples of --help are command lines, the same in either language.
std::string WithoutExamples(std::string_view text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (!line.starts_with("  quorvane-convert")) kept += std::string(line) + '\n';
    start = end + 1;
  }
  return kept;
}

TEST(CliTexts, TheLanguageChecksFindWhatIsOutOfPlace) {
  EXPECT_EQ(EnglishWordsIn("地点 3: skipped"), std::vector<std::string>{"skipped"});
  EXPECT_EQ(EnglishWordsIn("--output で GPX (.gpx) を指定 (既定値 text)"),
            std::vector<std::string>{});
  EXPECT_EQ(EnglishWordsIn("a.mem: not found", {"a.mem"}),
            (std::vector<std::string>{"not", "found"}));
  EXPECT_EQ(NonAsciiIn("東京.mem: file not found"), "東京");
  EXPECT_EQ(NonAsciiIn("東京.mem: file not found", {"東京.mem"}), "");
}

TEST(CliTexts, EveryTextKeepsToItsLanguage) {
  for (int k = 0; k < static_cast<int>(CliText::kCount); ++k) {
    const auto text = static_cast<CliText>(k);
    SCOPED_TRACE(k);
    const std::string_view english = Words(CliLanguage::English, text);
    const std::string_view japanese = Words(CliLanguage::Japanese, text);
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(japanese.empty());
    EXPECT_EQ(NonAsciiIn(english), "") << english;
    EXPECT_EQ(EnglishWordsIn(WithoutExamples(japanese)), std::vector<std::string>{}) << japanese;
  }
}

TEST(CliTexts, FillsInTheNumberedValues) {
  EXPECT_EQ(Worded(CliLanguage::English, CliText::Converted, {"a.mem", "a.pmf", "2 points"}),
            "a.mem -> a.pmf (2 points)");
  EXPECT_EQ(Worded(CliLanguage::Japanese, CliText::ConvertedIntoFiles,
                   {"a.gpx", "a.pmf", "a-2.pmf", "201 地点", "2"}),
            "a.gpx -> a.pmf .. a-2.pmf (201 地点、2 ファイル)");
  // A value is put in as it is, even one that looks like a place for another.
  EXPECT_EQ(Worded(CliLanguage::English, CliText::Warning, {"%1 100%"}), "warning: %1 100%");
}

// Every cause of the core, worded in each language, names its file, and keeps to the language
// but for the file's name.
TEST(DiagnosticLine, EveryCauseNamesItsFileInEitherLanguage) {
  const std::string file = "東京 route.mem";
  const MessageCause causes[] = {MessageCause::FileNotFound,     MessageCause::AccessDenied,
                                 MessageCause::SharingViolation, MessageCause::DanglingLink,
                                 MessageCause::UnrecognisedFile, MessageCause::ReadFailed,
                                 MessageCause::WriteFailed,      MessageCause::InputNotRead};
  for (const MessageCause cause : causes) {
    SCOPED_TRACE(static_cast<int>(cause));
    const Diagnostic message = FileDiagnostic(cause, file);
    const std::string printed = PrintedName(file, CliLanguage::English);
    const std::optional<std::string> english = DiagnosticLine(message, CliLanguage::English);
    const std::optional<std::string> japanese = DiagnosticLine(message, CliLanguage::Japanese);
    ASSERT_TRUE(english && japanese);
    EXPECT_NE(english->find(printed), std::string::npos) << *english;
    EXPECT_NE(japanese->find(printed), std::string::npos) << *japanese;
    EXPECT_EQ(NonAsciiIn(*english, {printed}), "") << *english;
    EXPECT_EQ(EnglishWordsIn(*japanese, {printed}), std::vector<std::string>{}) << *japanese;
    EXPECT_NE(*english, *japanese);
  }
  const Diagnostic done{.code = MessageCause::ConversionDone};
  EXPECT_EQ(DiagnosticLine(done, CliLanguage::English), std::nullopt);
  EXPECT_EQ(DiagnosticLine(done, CliLanguage::Japanese), std::nullopt);
}

// Every code of every domain, as the converter words it for the file it is about: the line
// names the file, and keeps to its language but for the names it quotes from the document.
TEST(DiagnosticLine, EveryCodeOfEveryDomainNamesItsFileInEitherLanguage) {
  const std::string file = "東京 route.gpx";
  const std::string printed = PrintedName(file, CliLanguage::English);
  const std::vector<std::string> quoted = {printed,   "東京タワー", "😀",       "LineString",
                                           "doc.kml", "XML",        "CP932",   "ZIP64",
                                           "0x0",     "libz.so.1",  "expat.so"};
  std::vector<DiagnosticCode> codes;
  for (int k = 0; k < kMessageCauseCount; ++k) codes.push_back(static_cast<MessageCause>(k));
  for (int k = 0; k < kReadProblemCount; ++k) codes.push_back(static_cast<ReadProblem>(k));
  for (int k = 0; k < kNoticeKindCount; ++k) codes.push_back(static_cast<NoticeKind>(k));
  for (int k = 0; k < kPointWarningKindCount; ++k) {
    codes.push_back(static_cast<PointWarningKind>(k));
  }
  for (const DiagnosticCode& code : codes) {
    const Diagnostic diagnostic{.code = code,
                                .file = file,
                                .line = 12,
                                .number = 3,
                                .limit = 64,
                                .subject = "LineString",
                                .entry = "doc.kml",
                                .format = "GPX",
                                .point = kWarnedPoint,
                                .character = U'😀'};
    SCOPED_TRACE(CodeNumber(diagnostic));
    if (diagnostic.Is(MessageCause::ConversionDone)) continue;  // the success line says it
    const std::optional<std::string> english = DiagnosticLine(diagnostic, CliLanguage::English);
    const std::optional<std::string> japanese = DiagnosticLine(diagnostic, CliLanguage::Japanese);
    ASSERT_TRUE(english && japanese);
    EXPECT_TRUE(english->starts_with(printed)) << *english;
    EXPECT_TRUE(japanese->starts_with(printed)) << *japanese;
    EXPECT_EQ(NonAsciiIn(*english, quoted), "") << *english;
    EXPECT_EQ(EnglishWordsIn(*japanese, quoted), std::vector<std::string>{}) << *japanese;
  }
}

// The standard streams are named in the language; a file of that name is quoted.
TEST(PrintedName, NamesTheStandardStreamsInTheLanguage) {
  struct Case {
    std::string_view name;
    CliLanguage language;
    std::string_view printed;
  };
  const Case cases[] = {
      {kStandardInputName, CliLanguage::English, "standard input"},
      {kStandardInputName, CliLanguage::Japanese, "標準入力"},
      {kStandardOutputName, CliLanguage::English, "standard output"},
      {kStandardOutputName, CliLanguage::Japanese, "標準出力"},
      {"standard input", CliLanguage::English, "'standard input'"},
      {"標準入力", CliLanguage::Japanese, "標準入力"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(PrintedName(std::string(c.name), c.language), c.printed);
  }
}

// Every warning about a point, and every notice of a reader, worded in each language: it names
// the point where it is about one, and keeps to the language but for the point's name and what
// the document holds.
TEST(PointWarningLine, EveryKindKeepsToItsLanguage) {
  // Those about the document as a whole: below.
  for (const Diagnostic& warning : EveryPointWarning(false)) {
    SCOPED_TRACE(CodeNumber(warning));
    const std::string english = PointWarningLine(warning, CliLanguage::English);
    const std::string japanese = PointWarningLine(warning, CliLanguage::Japanese);
    EXPECT_NE(english.find("feature 3 \"東京タワー\""), std::string::npos) << english;
    EXPECT_NE(japanese.find("地物 3「東京タワー」"), std::string::npos) << japanese;
    const std::vector<std::string> document = {"東京タワー", "😀", "LineString"};
    EXPECT_EQ(NonAsciiIn(english, document), "") << english;
    EXPECT_EQ(EnglishWordsIn(japanese, document), std::vector<std::string>{}) << japanese;
  }
  // About the document as a whole, or about entries left behind, in either language.
  for (const Diagnostic& warning :
       {Diagnostic{.code = NoticeKind::TracksPassedOver, .number = 2},
        Diagnostic{.code = NoticeKind::RoutePointsTaken},
        Diagnostic{.code = PointWarningKind::EntriesAfterGap, .number = 2},
        Diagnostic{.code = PointWarningKind::EntriesAfterGap, .number = 1}}) {
    const std::string japanese = PointWarningLine(warning, CliLanguage::Japanese);
    EXPECT_EQ(EnglishWordsIn(japanese), std::vector<std::string>{}) << japanese;
    EXPECT_EQ(NonAsciiIn(PointWarningLine(warning, CliLanguage::English)), "");
  }
}

TEST(PointCount, CountsInTheLanguage) {
  EXPECT_EQ(PointCount(1, CliLanguage::English), "1 point");
  EXPECT_EQ(PointCount(2, CliLanguage::English), "2 points");
  EXPECT_EQ(PointCount(1, CliLanguage::Japanese), "1 地点");
  EXPECT_EQ(PointCount(200, CliLanguage::Japanese), "200 地点");
}

}  // namespace
}  // namespace quorvane
