// Writes text/cp932_table.h, the encoding table from which the build turns the program's UTF-8
// texts into their CP932 bytes: every code point of the Basic Multilingual Plane that glibc's
// iconv converts to CP932 exactly (the same conversion as Utf8ToCp932 at run time), with its
// bytes. It is built and run on the build machine before everything else; see
// text/japanese_text.h.
//
//   quorvane_cp932_table_generator OUTPUT.h

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/utf8.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quorvane_cp932_table_generator OUTPUT.h\n", stderr);
    return 2;
  }
  const iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  std::string table;
  int count = 0;
  for (char32_t c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string in = quorvane::EncodeUtf8(c);
    char out[8];
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out;
    std::size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // A failed or irreversible conversion is no CP932 form, as at run time.
    if (result != 0 || in_left != 0) continue;
    const auto length = static_cast<std::size_t>(out_ptr - out);
    std::uint32_t bytes = 0;
    if (length == 1) {
      bytes = static_cast<unsigned char>(out[0]);
    } else if (length == 2) {
      bytes = (static_cast<std::uint32_t>(static_cast<unsigned char>(out[0])) << 8) |
              static_cast<unsigned char>(out[1]);
    } else {
      continue;
    }
    char entry[24];
    std::snprintf(entry, sizeof entry, "0x%04X%04X,%s", static_cast<unsigned>(c),
                  static_cast<unsigned>(bytes), ++count % 6 == 0 ? "\n" : " ");
    table += entry;
  }
  iconv_close(cd);

  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(
      file,
      "// Made by quorvane_cp932_table_generator from glibc's iconv; do not edit.\n"
      "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
      "namespace quorvane::cp932_table {\n\n"
      "// Code point in the high 16 bits, CP932 bytes (one or two) in the low 16; sorted.\n"
      "inline constexpr std::array<std::uint32_t, %d> kEntries{{\n%s}};\n\n"
      "}  // namespace quorvane::cp932_table\n",
      count, table.c_str());
  const bool closed = std::fclose(file) == 0;
  return closed ? 0 : 1;
}
