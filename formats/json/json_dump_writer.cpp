/*
 * Writes every input's points as one JSON array, one object per file with its points nested
 * inside. Begin, then Points once per file, then End must come in that order: first_ decides
 * whether a comma comes before the next file, and JsonString quotes every text.
 */
#include "formats/json/json_dump_writer.h"

#include <cstdio>

namespace quorvane {

std::string JsonString(std::string_view utf8) {
  std::string literal = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"':
        literal += "\\\"";
        break;
      case '\\':
        literal += "\\\\";
        break;
      case '\b':
        literal += "\\b";
        break;
      case '\f':
        literal += "\\f";
        break;
      case '\n':
        literal += "\\n";
        break;
      case '\r':
        literal += "\\r";
        break;
      case '\t':
        literal += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
          literal += escape;
        } else {
          literal += c;
        }
    }
  }
  literal += '"';
  return literal;
}

void JsonDumpWriter::Begin() {
  stream_ << '[';
}

void JsonDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  stream_ << (first_ ? "\n" : ",\n");
  first_ = false;
  stream_ << "  {\"file\": " << JsonString(utf8_file) << ", \"points\": [";
  bool first_point = true;
  for (const DumpedPoint& point : points) {
    stream_ << (first_point ? "\n" : ",\n");
    first_point = false;
    stream_ << "    {\"index\": " << point.index << ", \"name\": " << JsonString(point.name)
            << ", \"extra_text\": " << JsonString(point.extra_text)
            << ", \"digits\": " << JsonString(point.digits)
            << ", \"longitude_dms\": " << JsonString(point.longitude_dms)
            << ", \"latitude_dms\": " << JsonString(point.latitude_dms) << ", \"longitude_deg\": "
            << (point.position ? DecimalDegrees(point.position->longitude) : "null")
            << ", \"latitude_deg\": "
            << (point.position ? DecimalDegrees(point.position->latitude) : "null")
            << ", \"method\": "
            << (point.position ? JsonString(PlacementName(point.position->method)) : "null") << '}';
  }
  // A file without points closes as "points": []} on the same line; otherwise the closing bracket
  // goes on a line of its own.
  stream_ << (first_point ? "]}" : "\n  ]}");
}

void JsonDumpWriter::End() {
  // With no file written, the output is [] on one line.
  stream_ << (first_ ? "]\n" : "\n]\n");
}

}  // namespace quorvane
