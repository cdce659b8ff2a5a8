/*
 * Checks that the stored CP932 header bytes equal their readable form as converted by the codec,
 * and that they are exactly twelve bytes.
 */
#include "pointfile/point_file_texts.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace quorvane {
namespace {

TEST(PointFileTexts, Cp932BytesMatchTheReadableTexts) {
  EXPECT_EQ(Utf8ToCp932(kPointFileHeader.readable), std::string(kPointFileHeader.cp932));
}

TEST(PointFileTexts, HeaderIsTheTwelveBytesOfThePointFile) {
  EXPECT_EQ(kPointFileHeader.cp932, "\x93\x6f\x98\x5e\x83\x7c\x83\x43\x83\x93\x83\x67");
  EXPECT_EQ(kPointFileHeader.cp932.size(), 12u);
}

}  // namespace
}  // namespace quorvane
