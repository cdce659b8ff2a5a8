#pragma once

#include <string>
#include <vector>

namespace quorvane::test_support {

// File names that a conversion to CP932 and back would change, each beside the file that such a
// conversion would reach instead. Every one must be converted under its own name: the input
// STEM.mem into STEM.pmf, and the look-alike left alone.
struct AwkwardName {
  const char* why;
  std::string stem;             // the bytes of the name without ".mem"
  std::string look_alike_stem;  // the other file's stem; empty when there is none
  std::string shown;            // the stem as a message shows it, UTF-8
};

inline std::vector<AwkwardName> AwkwardNames() {
  return {
      {"U+2212 MINUS SIGN beside U+FF0D",
       "\xe2\x88\x92"
       "A",
       "\xef\xbc\x8d"
       "A",
       "－A"},
      {"U+301C WAVE DASH beside U+FF5E",
       "\xe3\x80\x9c"
       "地点",
       "\xef\xbd\x9e"
       "地点",
       "～地点"},
      {"decomposed が beside the composed one", "\xe3\x81\x8b\xe3\x82\x99", "\xe3\x81\x8c", "が"},
      {"Shift-JIS 表示 beside the UTF-8 one", "\x95\x5c\x8e\xa6", "表示", "表示"},
      {"an emoji", "\xf0\x9f\x98\x80", "", "?"},
      {"plain Japanese", "東京タワー", "", "東京タワー"},
      {"表 and ソ, whose CP932 second byte is 0x5C", "表ソ", "", "表ソ"},
  };
}

}  // namespace quorvane::test_support
