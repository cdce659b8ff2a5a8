// The CP932 bytes of the fixed texts are made by the build from their UTF-8 source. These pin the
// bytes of the texts whose damage a user would see first, the ones with 0x5C ('\') as a second
// byte among them, against both the written-out bytes and the run-time conversion.

#include "text/japanese_text.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/voice_guidance_table.h"
#include "messages/open_failure_message.h"
#include "platform/text_codec.h"
#include "pointfile/point_file_texts.h"
#include "words/message_words.h"

namespace quorvane {
namespace {

struct PinnedText {
  JapaneseText text;
  std::string_view cp932;
};

TEST(JapaneseTextTest, BuildMadeBytesAreTheCp932FormOfTheReadableText) {
  const auto& sounds = VoiceGuidanceTable();
  const PinnedText cases[] = {
      // ソ is 0x83 0x5C.
      {sounds[16].name,
       "\x83\x4B\x83\x5C\x83\x8A\x83\x93\x83\x58\x83\x5E\x83\x93\x83\x68\x82\xA0"
       "\x82\xE8"},
      {sounds[29].name, "\x83\x4B\x83\x5C\x83\x8A\x83\x93\x95\xE2\x8B\x8B"},
      // 表, ソ and 申 all end in 0x5C.
      {kJapanese<"表ソ申">, "\x95\x5C\x83\x5C\x90\x5C"},
      // Half-width katakana are one byte each.
      {kJapanese<"ｷｬﾝｾﾙ">, "\xB7\xAC\xDD\xBE\xD9"},
      {kJapanese<"">, ""},
      {kPointFileHeader, "\x93\x6f\x98\x5e\x83\x7c\x83\x43\x83\x93\x83\x67"},
      {kAccessDeniedMessage,
       "\x83\x74\x83\x40\x83\x43\x83\x8b\x20\x83\x41\x83\x4e\x83\x5a\x83\x58"
       "\x8b\xd6\x8e\x7e"},
      {kReadFailed,
       "\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73\x82"
       "\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42"},
      {kConversionDone,
       "\x95\xCF\x8A\xB7\x82\xAA\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD"
       "\x81\x42\x0A\x4F\x4B\x83\x7B\x83\x5E\x83\x93\x82\xF0\x89\x9F\x82\xB5\x82"
       "\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42"},
  };
  for (const PinnedText& c : cases) {
    SCOPED_TRACE(std::string(c.text.readable));
    EXPECT_EQ(c.text.cp932, c.cp932);
    EXPECT_EQ(Utf8ToCp932(c.text.readable), std::string(c.cp932));
  }
}

}  // namespace
}  // namespace quorvane
