#include "cli/import_messages.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "cli/cli_texts.h"
#include "datum/tokyo_datum.h"
#include "pointfile/point_table.h"
#include "text/shown_subject.h"
#include "text/utf8.h"
#include "words/read_failure_words.h"

namespace quorvane {

namespace {

// Texts from the document may hold anything; a control character must not reach the terminal.
std::string Printable(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return text;
}

std::string CodePointName(char32_t code) {
  std::ostringstream name;
  name << "U+" << std::uppercase << std::hex << std::setw(4) << std::setfill('0')
       << static_cast<std::uint32_t>(code);
  return name.str();
}

// "U+1F600 "😀"", without the character where it cannot be shown.
std::string CharacterName(char32_t code) {
  const bool printable = code >= 0x20 && code != 0x7F && code != kReplacementCharacter;
  return CodePointName(code) + (printable ? " \"" + EncodeUtf8(code) + '"' : std::string());
}

std::string TextName(PointText text, CliLanguage language) {
  return std::string(
      Words(language, text == PointText::Name ? CliText::NameText : CliText::ExtraText));
}

std::string Degrees(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The readers' words for a point; one a reader may add later is a point.
CliText PointKindWord(std::string_view reader_word) {
  struct KindWord {
    std::string_view reader_word;
    CliText text;
  };
  constexpr KindWord kKindWords[] = {
      {"feature", CliText::FeatureWord},   {"placemark", CliText::PlacemarkWord},
      {"waypoint", CliText::WaypointWord}, {"route point", CliText::RoutePointWord},
      {"line", CliText::LineWord},
  };
  for (const KindWord& kind : kKindWords) {
    if (kind.reader_word == reader_word) return kind.text;
  }
  return CliText::PointWord;
}

// A reader's notice, worded from its kind.
std::string NoticeLine(const PointWarning& warning, CliLanguage language) {
  const std::string point = LabelLine(warning.point, language);
  const std::string subject = ShownSubject(warning.subject);
  switch (warning.notice) {
    case NoticeKind::NoPosition:
      return Worded(language, CliText::NoticeNoPosition, {point});
    case NoticeKind::NoGeometry:
      return Worded(language, CliText::NoticeNoGeometry, {point});
    case NoticeKind::NotAPoint:
      return Worded(language, CliText::NoticeNotAPoint, {point, subject});
    case NoticeKind::PartsNotPoints:
      return Worded(language, CliText::NoticePartsNotPoints, {point, subject});
    case NoticeKind::TracksPassedOver:
      if (warning.number == 1) return std::string(Words(language, CliText::NoticeOneTrack));
      return Worded(language, CliText::NoticeTracksPassedOver, {std::to_string(warning.number)});
    case NoticeKind::RoutePointsTaken:
      return Worded(language, CliText::NoticeRoutePointsTaken);
    case NoticeKind::NoSavedPosition:
      return Worded(language, CliText::NoticeNoSavedPosition, {point});
    case NoticeKind::LongitudeNotNumber:
      return Worded(language, CliText::NoticeLongitudeNotNumber, {point, subject});
    case NoticeKind::LatitudeNotNumber:
      return Worded(language, CliText::NoticeLatitudeNotNumber, {point, subject});
    case NoticeKind::WktNotAPosition:
      return Worded(language, CliText::NoticeWktNotAPosition, {point, subject});
    case NoticeKind::PartNoPosition:
      return Worded(language, CliText::NoticePartNoPosition, {point, subject});
  }
  return {};
}

}  // namespace

std::string PointCount(int count, CliLanguage language) {
  if (count == 1) return std::string(Words(language, CliText::OnePoint));
  return Worded(language, CliText::Points, {std::to_string(count)});
}

std::string LabelLine(const PointLabel& label, CliLanguage language) {
  const std::string word =
      std::string(Words(language, PointKindWord(label.kind))) + ' ' + std::to_string(label.where);
  if (label.name.empty()) return word;
  return Worded(language, CliText::NamedPoint, {word, ShownSubject(label.name)});
}

std::string PointWarningLine(const PointWarning& warning, CliLanguage language) {
  const std::string point = LabelLine(warning.point, language);
  const std::string text = TextName(warning.text, language);
  const auto warned = [language](std::string line) {
    return Worded(language, CliText::Warning, {line});
  };
  std::string line;
  switch (warning.kind) {
    case PointWarningKind::ReaderNotice:
    case PointWarningKind::SkippedByReader:
      line = NoticeLine(warning, language);
      break;
    case PointWarningKind::OutsideArea:
      line =
          Worded(language, CliText::OutsideArea,
                 {point, Degrees(TokyoDatum::kWestLongitude), Degrees(TokyoDatum::kEastLongitude),
                  Degrees(TokyoDatum::kSouthLatitude), Degrees(TokyoDatum::kNorthLatitude)});
      break;
    case PointWarningKind::NoTokyoPosition:
      line = Worded(language, CliText::NoTokyoPosition, {point});
      break;
    case PointWarningKind::CharacterRefused:
      line =
          Worded(language, CliText::CharacterRefused, {point, text, CharacterName(warning.code)});
      break;
    case PointWarningKind::CharacterReplaced:
      line = warned(
          Worded(language, CliText::CharacterReplaced,
                 {point, text, CharacterName(warning.code), std::string(1, kUnshownCharacter)}));
      break;
    case PointWarningKind::TextCut:
      line = warned(Worded(language, CliText::TextCut,
                           {point, text, std::to_string(PointTable::kTextLimit), warning.detail}));
      break;
    case PointWarningKind::DigitsLeftOut:
      line = warned(Worded(language, CliText::DigitsLeftOut,
                           {point, ShownSubject(warning.detail), std::to_string(kMostDigits)}));
      break;
    case PointWarningKind::UnknownIcon:
      line = warned(Worded(language, CliText::UnknownIcon,
                           {point, ShownSubject(warning.detail), std::to_string(kFirstIcon),
                            std::to_string(kLastIcon), std::to_string(warning.number)}));
      break;
    case PointWarningKind::UnknownSound:
      line = warned(Worded(language, CliText::UnknownSound, {point, ShownSubject(warning.detail)}));
      break;
    case PointWarningKind::NoName:
      line = warned(Worded(language, CliText::NoName, {point}));
      break;
    case PointWarningKind::EntriesAfterGap:
      line = warned(warning.number == 1 ? std::string(Words(language, CliText::OneEntryAfterGap))
                                        : Worded(language, CliText::EntriesAfterGap,
                                                 {std::to_string(warning.number)}));
      break;
  }
  return Printable(std::move(line));
}

std::string RefusedDocumentLine(const PreparedInput& input, CliLanguage language) {
  switch (input.status) {
    case PrepareStatus::Unreadable:
    case PrepareStatus::NotThisFormat:
      return Worded(
          language, CliText::NothingWritten,
          {Printable(input.problem ? ReadFailureWords(*input.problem, language) : std::string())});
    case PrepareStatus::NoInput:
      return std::string(Words(language, CliText::NoDocumentInput));
    case PrepareStatus::Prepared:
    case PrepareStatus::NotRead:
      break;
  }
  return Worded(language, CliText::NothingWritten, {Words(language, CliText::ReadFailed)});
}

}  // namespace quorvane
