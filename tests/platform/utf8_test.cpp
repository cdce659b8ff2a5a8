/*
 * Tests the UTF-8 decoder and encoder of text/utf8.h and the 40-character subject cut built on
 * them. Decoding is checked one character at a time, at the edges of each sequence length and on
 * each kind of malformed start. It is then checked across whole texts, where each malformed run
 * must give one replacement and decoding must resume right after it. Encoding is checked as a
 * round trip through the decoder, and two static_asserts show that the decoder also runs at
 * compile time.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/shown_subject.h"

namespace quorvane {
namespace {

// One character per case, decoded at the start of the bytes: what it is and how many bytes a
// malformed start takes (the longest start of a well-formed sequence, at least one byte).
TEST(Utf8, DecodesTheFirstCharacterAndRejectsMalformedOnes) {
  struct Case {
    std::string_view name;
    std::string bytes;
    char32_t code;
    std::size_t length;
    bool valid;
  };
  // Every invalid case expects the replacement character as its code, never the raw lead byte.
  constexpr char32_t kBad = kReplacementCharacter;
  // Overlongs, surrogates and values above U+10FFFF take length 1 because no well-formed sequence
  // starts with their first two bytes; a sequence cut by the end or by another byte keeps the
  // bytes it had, so E3 81 followed by 'A' is 2.
  const Case cases[] = {
      {"NUL", std::string(1, '\0'), 0, 1, true},
      {"last one-byte", "\x7F", 0x7F, 1, true},
      {"first two-byte", "\xC2\x80", 0x80, 2, true},
      {"last two-byte", "\xDF\xBF", 0x7FF, 2, true},
      {"first three-byte", "\xE0\xA0\x80", 0x800, 3, true},
      {"last before surrogates", "\xED\x9F\xBF", 0xD7FF, 3, true},
      {"first after surrogates", "\xEE\x80\x80", 0xE000, 3, true},
      {"last three-byte", "\xEF\xBF\xBF", 0xFFFF, 3, true},
      {"first four-byte", "\xF0\x90\x80\x80", 0x10000, 4, true},
      {"last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"kanji", "\xE8\xA1\xA8", 0x8868, 3, true},  // 表
      {"continuation byte alone", "\x80", kBad, 1, false},
      {"overlong two-byte C0", "\xC0\x80", kBad, 1, false},
      {"overlong two-byte C1", "\xC1\xBF", kBad, 1, false},
      {"overlong three-byte", "\xE0\x9F\xBF", kBad, 1, false},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", kBad, 1, false},
      {"first surrogate", "\xED\xA0\x80", kBad, 1, false},
      {"last surrogate", "\xED\xBF\xBF", kBad, 1, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kBad, 1, false},
      {"lead F5", "\xF5\x80\x80\x80", kBad, 1, false},
      {"lead FF", "\xFF", kBad, 1, false},
      {"two-byte cut by the end", "\xC3", kBad, 1, false},
      {"three-byte cut by the end", "\xE3\x81", kBad, 2, false},
      {"four-byte cut by the end", "\xF0\x9F\x98", kBad, 3, false},
      {"three-byte cut by ASCII",
       "\xE3\x81"
       "A",
       kBad, 2, false},
      {"four-byte cut by a lead", "\xF0\x9F\xE3\x81\x82", kBad, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf8Character character = DecodeUtf8At(c.bytes, 0);
    EXPECT_EQ(character.code, c.code);
    EXPECT_EQ(character.length, c.length);
    EXPECT_EQ(character.valid, c.valid);
    // IsUtf8 of all the bytes must be true exactly when that one character is valid and uses every
    // byte, so here it reduces to the valid flag.
    EXPECT_EQ(IsUtf8(c.bytes), c.valid && c.length == c.bytes.size());
  }
}

// A whole text, character by character, as the terminal output walks it: each malformed run is
// one U+FFFD, and decoding starts again right after it.
TEST(Utf8, MalformedRunsAreOneReplacementEach) {
  struct Case {
    std::string_view name;
    std::string bytes;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      {"overlong then ASCII",
       "\xE0\x80"
       "A",
       {1, 1, 1}},
      {"cut sequence then kana", "\xE3\x81\xE3\x81\x82", {2, 3}},
      {"surrogate bytes", "\xED\xA0\x80", {1, 1, 1}},
      {"stray continuations",
       "a\x80\x80"
       "b",
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> lengths;
    // The position moves on by the decoded length, which is at least one, so the loop always ends;
    // ED A0 80 gives 1, 1, 1 because once ED is rejected, A0 and 80 are each a stray continuation.
    for (std::size_t position = 0; position < c.bytes.size();) {
      lengths.push_back(DecodeUtf8At(c.bytes, position).length);
      position += lengths.back();
    }
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST(Utf8, EncodesEveryLengthAndDecodesItBack) {
  struct Case {
    char32_t code;
    std::string bytes;
  };
  const Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x2400, "\xE2\x90\x80"},  // a control picture
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    // The cast makes the trace print a plain number rather than a char32_t.
    SCOPED_TRACE(static_cast<unsigned>(c.code));
    EXPECT_EQ(EncodeUtf8(c.code), c.bytes);
    const Utf8Character back = DecodeUtf8At(c.bytes, 0);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.length, c.bytes.size());
  }
}

// The compiler decodes the fixed Japanese texts with the same code.
static_assert(DecodeUtf8At("\xE8\xA1\xA8", 0).code == 0x8868);
// The overlong two-byte form of '/' must be refused at compile time as well.
static_assert(!IsUtf8("\xC0\xAF"));

// A line's subject keeps 40 characters, whatever their bytes, and says that it was cut.
TEST(ShownSubject, KeepsFortyCharactersAndMarksTheCut) {
  // One character in three bytes, so a byte count and a character count differ by two for each of
  // these.
  const std::string kanji = "\u6771";  // 3 bytes
  struct Case {
    std::string_view name;
    std::string text;
    std::string shown;
  };
  // In the last case E6 9D lack their third byte and count as one character, so the text is 41
  // characters and the ellipsis takes the place of 'b'.
  const Case cases[] = {
      {"empty", "", ""},
      {"forty letters stay whole", std::string(40, 'a'), std::string(40, 'a')},
      {"the 41st is cut", std::string(41, 'a'), std::string(40, 'a') + "\u2026"},
      {"a character is one, not its bytes", std::string(39, 'a') + kanji + kanji,
       std::string(39, 'a') + kanji + "\u2026"},
      {"a broken sequence is one and stays whole", std::string(39, 'a') + "\xE6\x9D" + "b",
       std::string(39, 'a') + "\xE6\x9D" + "\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownSubject(c.text), c.shown);
  }
}

}  // namespace
}  // namespace quorvane
