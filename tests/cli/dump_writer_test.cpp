#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/terminal_columns.h"
#include "cli/text_dump_writer.h"
#include "datum/datum.h"
#include "datum/wgs84_position.h"
#include "formats/csv/csv_dump_writer.h"
#include "formats/dumped_point.h"
#include "formats/json/json_dump_writer.h"
#include "formats/xml_text.h"

namespace quorvane {
namespace {

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"東京ﾀﾜｰ", "東京ﾀﾜｰ"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {" 35.40.05.988", "\" 35.40.05.988\""},
      {"trailing ", "\"trailing \""},
      {"in side", "in side"},
      {"tab\t", "tab\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  const struct {
    std::string text, literal;
  } cases[] = {
      {"", R"("")"},
      {"東京ﾀﾜｰ", "\"東京ﾀﾜｰ\""},
      {"a\"b", R"("a\"b")"},
      {"C:\\data", R"("C:\\data")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1F", 3), R"("\u0000\u0001\u001F")"},
      {"\x7F/", "\"\x7F/\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.literal) << c.text;
}

TEST(DecimalDegrees, NineDecimalsOfStoredUnits) {
  const struct {
    std::uint32_t units;
    std::string degrees;
  } cases[] = {
      {0, "0.000000000"},
      {128'801'408, "139.758472222"},
      {32'871'933, "35.668330078"},
      {921'600, "1.000000000"},
      {1, "0.000001085"},
      {0x3FFFFFFF, "1165.084443359"},  // the largest a coordinate word can give
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalDegrees(UnitsToDegrees(c.units)), c.degrees) << c.units;
  }
}

// WGS 84 passes unchanged; a pair beyond 180 degrees east or 90 north is no place on earth.
TEST(Wgs84Positions, Wgs84PassesAndImpossiblePairsHaveNoPosition) {
  const Wgs84Positions positions = Wgs84Positions::For(Datum::Wgs84);
  const std::optional<GeoPosition> stored = positions.Position(128'801'408, 32'871'933);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->longitude, UnitsToDegrees(128'801'408));
  EXPECT_EQ(stored->latitude, UnitsToDegrees(32'871'933));
  constexpr std::uint32_t kUnitsPerDegree = 921'600;
  EXPECT_TRUE(positions.Position(180 * kUnitsPerDegree, 90 * kUnitsPerDegree).has_value());
  EXPECT_FALSE(positions.Position(180 * kUnitsPerDegree + 1, 0).has_value());
  EXPECT_FALSE(positions.Position(0, 90 * kUnitsPerDegree + 1).has_value());
  EXPECT_FALSE(positions.Position(0x3FFFFFFF, 0x3FFFFFFF).has_value());
}

TEST(ParseDatum, NamesAndEpsgCodes) {
  const struct {
    std::string text;
    std::optional<Datum> datum;
  } cases[] = {
      {"tokyo", Datum::Tokyo},      {"TOKYO", Datum::Tokyo},     {"EPSG:4301", Datum::Tokyo},
      {"epsg:4301", Datum::Tokyo},  {"4301", Datum::Tokyo},      {"wgs84", Datum::Wgs84},
      {"WGS84", Datum::Wgs84},      {"EPSG:4326", Datum::Wgs84}, {"4326", Datum::Wgs84},
      {"", std::nullopt},           {"wgs 84", std::nullopt},    {"EPSG:4612", std::nullopt},
      {"EPSG:43010", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDatum(c.text), c.datum) << c.text;
}

// XML 1.0 has no form at all for most C0 controls, not even &#1;: they become pictures.
TEST(XmlText, EscapesMarkupAndKeepsTheDocumentWellFormed) {
  const struct {
    std::string text, xml;
  } cases[] = {
      {"", ""},
      {"東京ﾀﾜｰ①㈱", "東京ﾀﾜｰ①㈱"},
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"\"'", "&quot;&apos;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tlf\n", "tab\tlf\n"},
      {"cr\r", "cr&#13;"},
      {std::string("\x00\x01\x1F", 3), "␀␁␟"},
      {"\x7F\uFFFD", "\x7F\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlText(c.text), c.xml) << c.text;
}

// The widths come from libunistring's table; the cases are the characters a hand-written range
// got wrong or that the dump meets: circled digits and symbols that a UTF-8 terminal shows
// narrow, full-width digits, combining marks and bytes that are no UTF-8.
TEST(TextColumns, WideAndNarrowCharacters) {
  const struct {
    std::string text;
    std::size_t columns;
  } cases[] = {
      {"", 0},         {"ABC", 3},
      {"東京", 4},     {"ﾀﾜｰ", 3},
      {"\uFFFD␉", 2},  {"①★", 2},
      {"１２ＡＢ", 8}, {"e\u0301", 1},
      {"\xFF\x81", 2}, {"\xE6\x9D", 1 /* a cut 東 is one U+FFFD */},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayColumns(c.text), c.columns) << c.text;
}

// The progress line is cut to the terminal's width by the same rule, never inside a character.
TEST(TextColumns, FitColumnsCutsAtACharacterThatWouldNotFit) {
  EXPECT_EQ(FitColumns("東京ﾀﾜｰ", 5), "東京ﾀ");
  EXPECT_EQ(FitColumns("東京ﾀﾜｰ", 3), "東");
  EXPECT_EQ(FitColumns("ABC", 10), "ABC");
  EXPECT_EQ(FitColumns("東", 1), "");
}

// The table's headings are in the user's language, in the columns of the rows.
TEST(TextDumpWriter, HeadsTheTableInTheLanguage) {
  const std::vector<DumpedPoint> points = {
      {1, "東京", "SECOND", "0123", " 35.39.29.123", "139.45.30.500", std::nullopt}};
  struct Case {
    CliLanguage language;
    std::string title, second_heading, degrees_heading;
  };
  const Case cases[] = {
      {CliLanguage::English, "a.mem (1 point)", "second text", "lat (deg)"},
      {CliLanguage::Japanese, "a.mem (1 地点)", "補足", "緯度 (度)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::ostringstream stream;
    TextDumpWriter writer(stream, c.language);
    writer.Points("a.mem", points);
    std::istringstream lines(stream.str());
    std::string title, heading, row;
    std::getline(lines, title);
    std::getline(lines, heading);
    std::getline(lines, row);
    EXPECT_EQ(title, c.title);
    // The second text's heading starts where the second texts do, and the degrees' heading ends
    // where the degrees do.
    EXPECT_EQ(DisplayColumns(heading.substr(0, heading.find(c.second_heading))),
              DisplayColumns(row.substr(0, row.find("SECOND"))));
    EXPECT_TRUE(heading.ends_with(c.degrees_heading)) << heading;
    EXPECT_EQ(DisplayColumns(heading), DisplayColumns(row)) << heading << '\n' << row;
  }
}

// Every row's second text starts in the same terminal column, whatever the names hold.
TEST(TextDumpWriter, ColumnsAlignAcrossNarrowAndWideNames) {
  const std::string names[] = {"①★ABC", "東京ﾀﾜｰ", "１２", "plain"};
  std::vector<DumpedPoint> points;
  for (const std::string& name : names) {
    points.push_back({static_cast<int>(points.size()), name, "SECOND", "", "", "", std::nullopt});
  }
  std::ostringstream stream;
  TextDumpWriter writer(stream, CliLanguage::English);
  writer.Points("a.mem", points);

  std::istringstream lines(stream.str());
  std::string line;
  std::vector<std::size_t> columns;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find("SECOND");
    if (at != std::string::npos) columns.push_back(DisplayColumns(line.substr(0, at)));
  }
  ASSERT_EQ(columns.size(), std::size(names));
  // The name column is 18 wide; a UTF-8 terminal shows ① and ★ one column each, as wcwidth says.
  EXPECT_NE(stream.str().find("①★ABC" + std::string(13, ' ') + "SECOND"), std::string::npos);
  for (const std::size_t column : columns) EXPECT_EQ(column, columns.front()) << stream.str();
}

TEST(TextColumns, ControlCharactersBecomePictures) {
  EXPECT_EQ(WithControlPictures("a\tb\nc\x7F"), "a␉b␊c␡");
  EXPECT_EQ(WithControlPictures(std::string("\x00\x1F", 2)), "␀␟");
  EXPECT_EQ(WithControlPictures("東京"), "東京");
}

TEST(JsonDumpWriter, EmptyInputsStillMakeADocument) {
  std::ostringstream stream;
  JsonDumpWriter writer(stream);
  writer.Begin();
  writer.Points("a.mem", {});
  writer.End();
  EXPECT_EQ(stream.str(), "[\n  {\"file\": \"a.mem\", \"points\": []}\n]\n");
}

}  // namespace
}  // namespace quorvane
