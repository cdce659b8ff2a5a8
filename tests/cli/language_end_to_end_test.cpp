// The converter run in a Japanese locale: every line it prints is Japanese, and which locale
// variable decides follows POSIX's order. The other end-to-end tests run it in the C locale.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/converter_process.h"
#include "cli/terminal_columns.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

// POSIX gives LC_ALL precedence over LC_MESSAGES and LANG, so this one variable is enough to put
// the converter in Japanese.
const std::vector<std::string> kJapanese = {"LC_ALL=ja_JP.UTF-8"};

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

class LanguageEndToEnd : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    // The stream is opened in binary mode, so the text's bytes land unchanged. Because it is a
    // temporary, it is flushed and closed before the converter runs.
    std::ofstream(work_ / name, std::ios::binary) << text;
  }
  void WriteMem(const std::string& name, int points) {
    MemImageBuilder image;
    // Each of the first `points` entries is marked present and named "A". For example, 2 gives the
    // "(2 地点)" success line below.
    for (int k = 0; k < points; ++k) image.Present(k).Name(k, "A");
    image.WriteTo(work_ / name);
  }

  TempFolder work_;
};

TEST_F(LanguageEndToEnd, TheLocaleVariablesChooseTheLanguageInPosixOrder) {
  struct Case {
    std::vector<std::string> environment;
    std::string err;
  };
  const std::string japanese = "quorvane-convert: missing.mem: ファイルが見つかりませんでした。\n";
  const std::string english = "quorvane-convert: missing.mem: file not found\n";
  // In order: a set LC_ALL beats LANG. An empty LC_ALL counts as unset, so LC_MESSAGES decides.
  // With both empty, LANG decides, and a bare "ja" is enough. LC_ALL=C and then LC_MESSAGES=C keep
  // English despite a Japanese LANG.
  const Case cases[] = {
      {{"LC_ALL=ja_JP.UTF-8", "LANG=C"}, japanese},
      {{"LC_ALL=", "LC_MESSAGES=ja_JP.UTF-8", "LANG=C"}, japanese},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=ja"}, japanese},
      {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, english},
      {{"LC_ALL=", "LC_MESSAGES=C", "LANG=ja_JP.UTF-8"}, english},
  };
  for (const Case& c : cases) {
    // Only the first two variables label the trace, so a three-variable case shows just LC_ALL and
    // LC_MESSAGES.
    SCOPED_TRACE(c.environment[0] + " " + c.environment[1]);
    const ProcessResult result =
        RunConverter({"missing.mem"}, work_.Path(), ErrorStream::File, c.environment);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(LanguageEndToEnd, SuccessLinesAndWarningsAreJapanese) {
  WriteMem("good.mem", 2);
  // Three things each draw one message: the Paris waypoint, the icon number 45 on the second
  // waypoint, and the track. That leaves one point in trip.pmf.
  Write("trip.gpx", R"(<?xml version="1.0"?>
<gpx creator="phone"><wpt lat="48.85" lon="2.35"><name>Paris</name></wpt>
<wpt lat="35.1" lon="139.1"><name>ok</name><sym>45</sym></wpt>
<trk><trkseg><trkpt lat="35" lon="139"/></trkseg></trk></gpx>)");
  const ProcessResult result =
      RunConverter({"good.mem", "trip.gpx"}, work_.Path(), ErrorStream::File, kJapanese);
  // The Paris line carries no 警告 label, unlike the icon line, and the run ends with status 1
  // although both files get a success line.
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "good.mem -> good.pmf (2 地点)\ntrip.gpx -> trip.pmf (1 地点)\n");
  EXPECT_TRUE(Contains(result.err,
                       "quorvane-convert: trip.gpx: ウェイポイント 1「Paris」: 日本の範囲 (経度"))
      << result.err;
  EXPECT_TRUE(Contains(result.err,
                       "quorvane-convert: trip.gpx: 警告: ウェイポイント 2「ok」: アイコン「45」"))
      << result.err;
  EXPECT_TRUE(Contains(result.err, "quorvane-convert: trip.gpx: トラック 1 本は読み飛ばし"))
      << result.err;
}

TEST_F(LanguageEndToEnd, ABrokenDocumentIsToldInJapanese) {
  // The document stops inside an open name element, so the reader fails before anything is
  // written.
  Write("truncated.gpx", "<?xml version=\"1.0\"?>\n<gpx>\n<wpt lat=\"35\" lon=\"139\"><name>a");
  const ProcessResult result =
      RunConverter({"-o", "out.pmf", "truncated.gpx"}, work_.Path(), ErrorStream::File, kJapanese);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(result.err.starts_with("quorvane-convert: truncated.gpx: ")) << result.err;
  EXPECT_TRUE(result.err.ends_with(" (何も書き込んでいません)\n")) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST_F(LanguageEndToEnd, HelpAndUsageErrorsAreJapanese) {
  const ProcessResult help = RunConverter({"--help"}, work_.Path(), ErrorStream::File, kJapanese);
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.out.starts_with("メモリーポイントファイル (.mem) と GeoJSON")) << help.out;
  for (const std::string_view part :
       {"使い方: quorvane-convert [オプション] [入力...]\n", "\nオプション:\n",
        "このヘルプを表示して終了", "終了ステータス: "}) {
    EXPECT_TRUE(Contains(help.out, part)) << part;
  }
  // The descriptions start in one column, after a Japanese name as after an option.
  const auto column_of = [&](std::string_view description) {
    const std::size_t at = help.out.find(description);
    // If the description is on the first line, rfind returns npos and the +1 wraps it to 0, the
    // start of the text.
    const std::size_t line = help.out.rfind('\n', at) + 1;
    return DisplayColumns(std::string_view(help.out).substr(line, at - line));
  };
  EXPECT_EQ(column_of("変換するファイル: "), column_of("このヘルプを表示して終了"));
  // No English line may remain, as a fallback would leave them.
  EXPECT_FALSE(Contains(help.out, "Print this help")) << help.out;
  EXPECT_FALSE(Contains(help.out, "Exit status")) << help.out;

  const ProcessResult usage =
      RunConverter({"-i", "0", "a.mem"}, work_.Path(), ErrorStream::File, kJapanese);
  EXPECT_EQ(usage.exit_status, 2);
  EXPECT_EQ(usage.err,
            "quorvane-convert: アイコン番号は 1 から 31 までです (0 は使えません)\n"
            "詳しくは 'quorvane-convert --help' を実行してください。\n");
}

}  // namespace
}  // namespace quorvane::test_support
