#include "platform/wide_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

namespace quorvane {
namespace {

// Names that code page 932 holds exactly: they reach the wide API and come back byte for byte,
// whatever the system's ANSI code page is.
TEST(WideText, Cp932NamesRoundTripExactly) {
  struct Case {
    std::string cp932;
    std::wstring wide;
  };
  const Case cases[] = {
      {"route.mem", L"route.mem"},
      {"\x95\x5C\\\x83\x5C.mem", L"\u8868\\\u30BD.mem"},  // 表\ソ: second bytes 0x5C
      {"\x93\x8C\x8B\x9E \xC4\xB3\xB7\xAE\xB3", L"\u6771\u4EAC \uFF84\uFF73\uFF77\uFF6E\uFF73"},
      {"\x81\x7C\x81\x60", L"\uFF0D\uFF5E"},  // － ～, the CP932 forms of the dashes
      {"\xFA\x5C", L"\u7E8A"},                // the IBM spelling that Windows writes back
      {"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToWide(c.cp932), c.wide) << c.cp932;
    EXPECT_EQ(WideToCp932(c.wide), c.cp932) << c.cp932;
  }
}

// Bytes that are no character, and the duplicate spellings that would come back as other bytes
// (the NEC-selected copies of IBM characters), never reach the file system.
TEST(WideText, Cp932WithoutAnExactWideFormIsRefused) {
  const std::string cases[] = {
      "AB\x93",                            // lead byte without its second byte
      "\x81\x20",                          // lead byte with a second byte outside the range
      "\x80",     "\xA0", "\xFD", "\xFF",  // single bytes without a character
      "\xED\x40",                          // NEC-selected 纊, written back as 0xFA5C
      "\xFA\x4A",                          // IBM Ⅰ, written back as 0x8754
  };
  for (const std::string& cp932 : cases) EXPECT_FALSE(Cp932ToWide(cp932)) << cp932;
}

// The characters that Windows maps to CP932 only by a best fit (a look-alike) or not at all.
// Taking the look-alike would open another file than the one the user named.
TEST(WideText, WideNamesWithoutAnExactCp932FormAreRefused) {
  const std::wstring cases[] = {
      L"\u2212A.mem",       // MINUS SIGN, look-alike of －
      L"\u301C.mem",        // WAVE DASH, look-alike of ～
      L"\u2014\u2016.mem",  // EM DASH, DOUBLE VERTICAL LINE
      L"\u00A2\u00A3\u00AC.mem",
      L"\u00A5.mem",                               // YEN SIGN, which would become a backslash
      L"\U0001F600.mem",                           // outside the BMP
      std::wstring(1, wchar_t{0xD800}) + L".mem",  // a lone surrogate
      L"caf\u00E9.mem",
      L"\u0080\uF8F0.mem",  // what Windows makes of the bytes 0x80 and 0xA0
  };
  for (const std::wstring& wide : cases) {
    EXPECT_FALSE(WideToCp932(wide)) << WideToUtf8(wide).value_or("?");
  }
}

// The codec of the terminal and the messages goes the same exact way on Windows.
TEST(WideText, Utf8CodecIsExactOnWindowsToo) {
  EXPECT_FALSE(
      Utf8ToCp932("\xE2\x88\x92"
                  "A.mem"));                  // U+2212
  EXPECT_FALSE(Utf8ToCp932("\xE3\x80\x9C"));  // U+301C
  EXPECT_FALSE(Utf8ToCp932("\xC2\xA5"));      // U+00A5
  EXPECT_FALSE(Utf8ToCp932("\xED\xA0\x80"));  // an encoded surrogate
  EXPECT_EQ(Utf8ToCp932("\xEF\xBC\x8D"
                        "A.mem"),
            "\x81\x7C"
            "A.mem");                                  // U+FF0D
  EXPECT_EQ(Cp932ToUtf8("\x95\x5C"), "\xE8\xA1\xA8");  // 表
}

}  // namespace
}  // namespace quorvane
