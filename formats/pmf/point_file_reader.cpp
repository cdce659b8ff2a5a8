#include "formats/pmf/point_file_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_file_format.h"
#include "pointfile/point_file_layout.h"
#include "pointfile/point_file_texts.h"
#include "text/cp932.h"
#include "text/decimal_text.h"

namespace quorvane {

namespace {

using namespace point_file_layout;

// Between two groups: the end of one and the start of the next.
constexpr char kGroupBoundaryText[] = {kGroupEnd, kGroupStart};
constexpr std::string_view kGroupBoundary(kGroupBoundaryText, sizeof kGroupBoundaryText);

// A coordinate of the file, DDDMMSSt: degrees, minutes, seconds and tenths of a second.
struct CoordinateParts {
  std::uint32_t degrees = 0;
  std::uint32_t minutes = 0;
  std::uint32_t seconds = 0;
  std::uint32_t tenths = 0;

  // The first three of the values the checksum adds, and the tenths as the hundreds of its
  // fourth, the thousandths.
  [[nodiscard]] std::uint32_t ChecksumPart() const {
    return degrees + minutes + seconds + tenths * 100;
  }
  [[nodiscard]] double Degrees() const {
    return degrees + minutes / 60.0 + (seconds + tenths / 10.0) / 3600.0;
  }
};

constexpr std::size_t kCoordinateDigits = 8;

std::optional<CoordinateParts> ReadCoordinate(std::string_view group) {
  if (group.size() != kCoordinateDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : group) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return CoordinateParts{value / 100000, value / 1000 % 100, value / 10 % 100, value % 10};
}

// The DmsText of a coordinate with its thousandths: hundreds digit of the degrees or a blank,
// then DD.MM.SS.fff, as memfile/dms_text.h has it.
std::string DmsText(const CoordinateParts& parts, std::uint32_t thousandths) {
  std::string text;
  text += parts.degrees >= 100 ? static_cast<char>('0' + parts.degrees / 100) : ' ';
  AppendTwoDigits(text, parts.degrees % 100);
  text += '.';
  AppendTwoDigits(text, parts.minutes);
  text += '.';
  AppendTwoDigits(text, parts.seconds);
  text += '.';
  text += static_cast<char>('0' + thousandths / 100);
  AppendTwoDigits(text, thousandths % 100);
  return text;
}

std::optional<std::uint32_t> HexValue(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    value *= 16;
    if (c >= '0' && c <= '9') {
      value += static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      value += static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// The file keeps a coordinate to the tenth of a second, but its checksum was made of the
// thousandths: the hundredths and thousandths of both coordinates (0..99 each) add up to what
// the checksum holds beyond the rest of the two, which is less than its 256. Putting that sum
// back makes the very line again; how it is shared between the two moves a point by less than
// the tenth of a second the file keeps. None when the checksum cannot be the coordinates' one.
struct DmsTexts {
  std::string longitude;
  std::string latitude;
};

std::optional<DmsTexts> DmsTextsOf(const CoordinateParts& longitude,
                                   const CoordinateParts& latitude, std::uint32_t checksum) {
  constexpr std::uint32_t kModulus = 256;
  constexpr std::uint32_t kMostRemainder = 99;
  const std::uint32_t known = longitude.ChecksumPart() + latitude.ChecksumPart();
  const std::uint32_t remainders = (checksum + kModulus - known % kModulus) % kModulus;
  if (remainders > 2 * kMostRemainder) return std::nullopt;
  const std::uint32_t latitude_remainder = std::min(remainders, kMostRemainder);
  DmsTexts texts{DmsText(longitude, longitude.tenths * 100 + remainders - latitude_remainder),
                 DmsText(latitude, latitude.tenths * 100 + latitude_remainder)};
  return texts;
}

// The groups of a line, then the checksum. Texts are written unescaped, so a kGroupEnd inside one
// is only a boundary where a kGroupStart follows it.
std::vector<std::string_view> Groups(std::string_view line) {
  std::vector<std::string_view> groups;
  if (!line.starts_with(kGroupStart)) return groups;
  line.remove_prefix(1);
  for (;;) {
    const std::size_t boundary = line.find(kGroupBoundary);
    groups.push_back(line.substr(0, boundary));
    if (boundary == std::string_view::npos) return groups;
    line.remove_prefix(boundary + kGroupBoundary.size());
  }
}

ImportResult Damaged(int line, Diagnostic failure) {
  failure.line = line;
  return FailedImport(ImportFailure::Unreadable, std::move(failure));
}

// One point line into `result`; why, when the line is no record.
std::optional<Diagnostic> TakeRecord(std::string_view line, int number, ImportResult& result) {
  const std::vector<std::string_view> groups = Groups(line);
  if (groups.size() != kGroupCount + 1) return Diagnostic{.code = ReadProblem::NoRecord};
  const auto group = [&groups](std::size_t k) { return groups[k - 1]; };
  const std::string_view checksum_text = groups.back();
  const auto longitude = ReadCoordinate(group(kLongitudeGroup));
  const auto latitude = ReadCoordinate(group(kLatitudeGroup));
  if (!longitude || !latitude) return Diagnostic{.code = ReadProblem::CoordinateNotDigits};
  const auto checksum =
      checksum_text.size() == kChecksumLength ? HexValue(checksum_text) : std::nullopt;
  if (!checksum) {
    return Diagnostic{.code = ReadProblem::NoChecksum, .subject = std::string(checksum_text)};
  }
  const auto dms = DmsTextsOf(*longitude, *latitude, *checksum);
  if (!dms) return Diagnostic{.code = ReadProblem::ChecksumMismatch};
  const std::string_view name = group(kNameGroup);
  if (group(kNameLengthGroup) != TwoDigitText(static_cast<int>(CountCharacters(name)))) {
    return Diagnostic{.code = ReadProblem::NameLengthMismatch};
  }

  ImportedPoint point;
  point.where = number;
  point.kind = "line";
  point.cp932_texts = true;
  point.name = std::string(name);
  point.extra_text = std::string(group(kExtraTextGroup));
  point.digits = std::string(group(kDigitsGroup));
  point.longitude_dms = dms->longitude;
  point.latitude_dms = dms->latitude;
  point.icon = std::string(group(kIconGroup));
  point.sound = std::string(group(kVoiceCodeGroup));
  // On the Tokyo datum, as the file holds it: the texts above are what a point file is made of.
  point.position = {longitude->Degrees(), latitude->Degrees()};
  if (!(point.position.longitude <= 180.0 && point.position.latitude <= 90.0)) {
    result.notices.push_back(
        {.code = NoticeKind::NoPosition, .point = {"line", number}, .point_skipped = true});
    return std::nullopt;
  }
  result.Add(std::move(point));
  return std::nullopt;
}

// The lines of a point file as its pieces come, each without its line end; only the line being
// read and the rest of its piece are held.
class SourceLines {
 public:
  enum class Step {
    Line,  // the next line
    End,   // the file ended after a line end
    Cut,   // the file ends in a line that no line end closes
  };

  explicit SourceLines(ByteSource source) : source_(std::move(source)) {}

  // Whether the file's first `size` bytes are a start that `is_start` takes, which are then
  // taken; no more of the file is looked at.
  [[nodiscard]] bool TakeStart(std::size_t size, bool (*is_start)(std::string_view)) {
    while (text_.size() < size && Fill()) {
    }
    if (!is_start(std::string_view(text_).substr(0, size))) return false;
    position_ = size;
    searched_ = size;
    return true;
  }

  // The line stays valid until the next call.
  [[nodiscard]] Step Next(std::string_view& line) {
    for (;;) {
      const std::size_t end = text_.find(kLineEnd, searched_);
      if (end != std::string::npos) {
        line = std::string_view(text_).substr(position_, end - position_);
        position_ = end + kLineEnd.size();
        searched_ = position_;
        return Step::Line;
      }
      // A line end may start at the last byte, with its rest in the next piece.
      searched_ = std::max(position_, text_.size() - std::min(text_.size(), kLineEnd.size() - 1));
      if (!Fill()) return position_ == text_.size() ? Step::End : Step::Cut;
    }
  }

 private:
  // Drops what was read and appends the next piece; false once the file has ended.
  bool Fill() {
    text_.erase(0, position_);
    searched_ -= position_;
    position_ = 0;
    const std::size_t held = text_.size();
    text_.resize(held + kSourcePiece);
    const std::size_t size = source_(std::span(text_).subspan(held));
    text_.resize(held + size);
    return size > 0;
  }

  ByteSource source_;
  std::string text_;
  std::size_t position_ = 0;  // where the next line starts
  std::size_t searched_ = 0;  // no line end starts before this
};

}  // namespace

ImportResult ReadPointFile(std::string_view bytes, PointTaker taker) {
  return ReadPointFileFrom(SourceOf(bytes), std::move(taker));
}

ImportResult ReadPointFileFrom(ByteSource source, PointTaker taker) {
  SourceLines lines(std::move(source));
  if (!lines.TakeStart(PointFileHeaderLineSize(), StartsWithPointFileHeader)) {
    return FailedImport(ImportFailure::NotThisFormat,
                        {.code = ReadProblem::NoPointFileHeader,
                         .subject = std::string(kPointFileHeader.readable)});
  }
  ImportResult result;
  result.taker = std::move(taker);
  std::string_view line;
  for (int number = 2;; ++number) {
    switch (lines.Next(line)) {
      case SourceLines::Step::End:
        return result;
      case SourceLines::Step::Cut:
        return Damaged(number, {.code = ReadProblem::PointLineCut});
      case SourceLines::Step::Line:
        break;
    }
    if (auto failure = TakeRecord(line, number, result)) return Damaged(number, *failure);
  }
}

}  // namespace quorvane
