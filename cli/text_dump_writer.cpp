/*
 * Writes the text dump. Each input gets a title line with its point count; when it has points, a
 * heading row and one row per point follow. Columns are padded by terminal display width and
 * joined by two spaces.
 */
#include "cli/text_dump_writer.h"

#include "cli/cli_texts.h"
#include "cli/display_text.h"
#include "cli/import_messages.h"
#include "cli/terminal_columns.h"

namespace quorvane {

namespace {

// Pads by display columns, not bytes: "漢字" is 4 columns, so padding to 18 adds 14 spaces. Text
// that is already wider gets no padding and pushes the later columns right.
void PadTo(std::ostream& stream, std::string_view utf8, std::size_t columns) {
  stream << utf8;
  for (std::size_t used = DisplayColumns(utf8); used < columns; ++used) stream << ' ';
}

std::string RightAligned(std::string_view utf8, std::size_t columns) {
  const std::size_t used = DisplayColumns(utf8);
  std::string result(columns > used ? columns - used : 0, ' ');
  result += utf8;
  return result;
}

}  // namespace

std::string WithControlPictures(std::string_view utf8) {
  std::string result;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Works byte by byte. Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so only
    // single-byte controls are replaced.
    if (byte < 0x20 || byte == 0x7F) {
      AppendControlPicture(result, byte);
    } else {
      result += c;
    }
  }
  return result;
}

void TextDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  // A blank line separates inputs, with none before the first.
  if (!first_) stream_ << '\n';
  first_ = false;
  stream_ << WithControlPictures(utf8_file) << " ("
          << PointCount(static_cast<int>(points.size()), language_) << ")\n";
  // An input without points gets its title line only.
  if (points.empty()) return;

  // Names and second texts hold at most 16 CP932 bytes, which is at most 16 columns; digit
  // strings at most 10 characters; a DmsText exactly 13.
  constexpr std::size_t kIndex = 3, kText = 18, kDigits = 12, kDms = 15, kDegrees = 14;
  stream_ << RightAligned("#", kIndex) << "  ";
  PadTo(stream_, Words(language_, CliText::NameText), kText);
  PadTo(stream_, Words(language_, CliText::ExtraText), kText);
  PadTo(stream_, Words(language_, CliText::DigitsHeading), kDigits);
  PadTo(stream_, Words(language_, CliText::LongitudeHeading), kDms);
  PadTo(stream_, Words(language_, CliText::LatitudeHeading), kDms);
  stream_ << RightAligned(Words(language_, CliText::LongitudeDegreesHeading), kDegrees) << "  "
          << RightAligned(Words(language_, CliText::LatitudeDegreesHeading), kDegrees) << '\n';
  for (const DumpedPoint& point : points) {
    stream_ << RightAligned(std::to_string(point.index), kIndex) << "  ";
    PadTo(stream_, WithControlPictures(point.name), kText);
    PadTo(stream_, WithControlPictures(point.extra_text), kText);
    PadTo(stream_, point.digits, kDigits);
    PadTo(stream_, point.longitude_dms, kDms);
    PadTo(stream_, point.latitude_dms, kDms);
    // A point without a position shows "-" in both degree columns.
    const std::string longitude = point.position ? DecimalDegrees(point.position->longitude) : "-";
    const std::string latitude = point.position ? DecimalDegrees(point.position->latitude) : "-";
    stream_ << RightAligned(longitude, kDegrees) << "  " << RightAligned(latitude, kDegrees)
            << '\n';
  }
}

}  // namespace quorvane
