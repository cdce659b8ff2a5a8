// The table of formats, and what a format the table reads needs besides its entry: a fuzz target
// that runs its reader, a row in the README's table of formats and its extension in the bash
// completion that the build writes from the table.
#include "import/document_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "import/point_document.h"
#include "support/english_words.h"

namespace quorvane {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::move(text).str();
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The extensions that fuzz/CMakeLists.txt's targets name after FORMATS.
std::set<std::string> FuzzedExtensions(const std::string& cmake_lists) {
  std::set<std::string> extensions;
  constexpr std::string_view kCall = "quorvane_add_fuzz_target(";
  for (std::size_t at = cmake_lists.find(kCall); at != std::string::npos;
       at = cmake_lists.find(kCall, at + 1)) {
    const std::size_t end = cmake_lists.find(')', at);
    const std::vector<std::string> words =
        Words(std::string_view(cmake_lists).substr(at + kCall.size(), end - at - kCall.size()));
    bool formats = false;
    for (const std::string& word : words) {
      if (formats) extensions.insert(word);
      formats = formats || word == "FORMATS";
    }
  }
  return extensions;
}

// The extensions of the inputs the completion offers: its _filedir '@(mem|...)' alternation.
std::set<std::string> CompletedExtensions(const std::string& completion) {
  constexpr std::string_view kInputs = "_filedir '@(";
  const std::size_t start = completion.find(kInputs);
  if (start == std::string::npos) return {};
  const std::size_t from = start + kInputs.size();
  std::string list = completion.substr(from, completion.find(")'", from) - from);
  std::replace(list.begin(), list.end(), '|', ' ');
  const std::vector<std::string> words = Words(list);
  return {words.begin(), words.end()};
}

TEST(DocumentFormats, EveryFormatReadHasAFuzzTargetAReadmeRowAndACompletion) {
  const std::set<std::string> fuzzed =
      FuzzedExtensions(FileText(QUORVANE_SOURCE_DIR "/fuzz/CMakeLists.txt"));
  const std::string readme = FileText(QUORVANE_SOURCE_DIR "/README.md");
  const std::set<std::string> completed = CompletedExtensions(FileText(QUORVANE_COMPLETION_PATH));
  ASSERT_FALSE(fuzzed.empty());
  ASSERT_FALSE(completed.empty());
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read == nullptr) continue;
    const std::string extension(format.extension);
    SCOPED_TRACE(extension);
    EXPECT_TRUE(fuzzed.contains(extension)) << "no fuzz target names it after FORMATS";
    const std::string row = "\n| " + std::string(format.name) + " | `." + extension + "` |";
    EXPECT_NE(readme.find(row), std::string::npos) << "no README row starting " << row.substr(1);
    EXPECT_TRUE(completed.contains(extension)) << "not among the completion's inputs";
  }
}

// A second entry with the same extension would never be reached; an exported format must have a
// writer, and a name is what --format and --input-format take, so it is lower case ASCII.
TEST(DocumentFormats, EntriesAreReachableAndComplete) {
  std::set<std::string_view> extensions;
  for (const DocumentFormat& format : kDocumentFormats) {
    SCOPED_TRACE(format.extension);
    EXPECT_TRUE(extensions.insert(format.extension).second) << "listed twice";
    EXPECT_FALSE(format.name.empty());
    EXPECT_FALSE(format.extension.empty());
    for (const char c : format.extension)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    EXPECT_TRUE(format.read != nullptr || format.write != nullptr) << "neither read nor written";
    EXPECT_TRUE(!format.exported || format.write != nullptr) << "exported but not written";
    EXPECT_EQ(FormatOfFile("folder.x/NAME." + std::string(format.extension)), &format);
    EXPECT_EQ(FormatWithExtension(format.extension), &format);
  }
  EXPECT_EQ(FormatOfFile("points"), nullptr);
  EXPECT_EQ(FormatOfFile("points.mem"), nullptr);
  EXPECT_EQ(FormatWithExtension("GPX"), nullptr);
}

// The dispatch reads a document with its format's reader, and refuses a name of no format read.
TEST(DocumentFormats, TheDispatchReadsWithTheEntrysReader) {
  EXPECT_TRUE(IsPointDocument("trip.GPX"));
  EXPECT_FALSE(IsTextDocument("map.kmz"));
  EXPECT_TRUE(IsTextDocument("list.tsv"));
  EXPECT_FALSE(IsPointDocument("route.mem"));
  EXPECT_FALSE(IsPointDocument("points.geojson.txt"));
  const auto read = [](std::string_view name, std::string_view text) {
    return ReadPointDocumentFrom(name, [text] { return SourceOf(text); });
  };
  const ImportResult none = read("notes.txt", "name\n");
  EXPECT_EQ(none.failure, ImportFailure::NotThisFormat);
  const ImportResult csv = read("list.tsv", "name\tlon\tlat\nA\t139.7\t35.6\n");
  EXPECT_EQ(csv.failure, ImportFailure::None) << Why(csv);
  EXPECT_EQ(csv.points.size(), 1u);
}

}  // namespace
}  // namespace quorvane
