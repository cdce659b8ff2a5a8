#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test_support {

// A case's bytes as its parameterised test names them: letters, digits and a few marks as they
// are, any other byte in hex between angle brackets. Without it the name shows the case's raw
// memory, pointers and padding included, so it changed from run to run; and a CTest name must
// hold no ';', '#', backslash or line break.
inline std::string CaseLabel(std::string_view bytes) {
  if (bytes.empty()) return "(empty)";
  std::string label;
  bool in_hex = false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain =
        byte < 0x80 &&
        (std::isalnum(byte) != 0 || std::string_view("-+._/:=").find(c) != std::string_view::npos);
    if (plain == in_hex) label += plain ? ">" : "<";
    in_hex = !plain;
    if (plain) {
      label += c;
    } else {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", byte);
      label += hex;
    }
  }
  if (in_hex) label += '>';
  return label;
}

// Words (the arguments of a command line) labelled one by one, between blanks.
inline std::string CaseLabel(const std::vector<std::string>& words) {
  if (words.empty()) return "(none)";
  std::string label;
  for (const std::string& word : words) {
    if (!label.empty()) label += ' ';
    label += CaseLabel(word);
  }
  return label;
}

}  // namespace quorvane::test_support
