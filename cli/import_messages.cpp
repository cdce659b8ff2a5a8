#include "cli/import_messages.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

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

std::string TextName(PointText text) {
  return text == PointText::Name ? "name" : "second text";
}

std::string Degrees(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

std::string PointCount(int count) {
  return std::to_string(count) + (count == 1 ? " point" : " points");
}

std::string LabelLine(const PointLabel& label) {
  return label.kind + ' ' + std::to_string(label.where) +
         (label.name.empty() ? std::string() : " \"" + ShownSubject(label.name) + '"');
}

std::string PointWarningLine(const PointWarning& warning) {
  const std::string point = LabelLine(warning.point) + ": ";
  std::string line;
  switch (warning.kind) {
    case PointWarningKind::ReaderNotice:
    case PointWarningKind::SkippedByReader:
      line = warning.detail;
      break;
    case PointWarningKind::OutsideArea:
      line = point + "skipped, it lies outside Japan's area (longitude " +
             Degrees(TokyoDatum::kWestLongitude) + '-' + Degrees(TokyoDatum::kEastLongitude) +
             ", latitude " + Degrees(TokyoDatum::kSouthLatitude) + '-' +
             Degrees(TokyoDatum::kNorthLatitude) + ')';
      break;
    case PointWarningKind::NoTokyoPosition:
      line = point + "skipped, it cannot be taken to the Tokyo datum there";
      break;
    case PointWarningKind::CharacterRefused:
      line = point + "skipped, its " + TextName(warning.text) + " holds " +
             CharacterName(warning.code) + ", which has no CP932 form (--strict)";
      break;
    case PointWarningKind::CharacterReplaced:
      line = "warning: " + point + TextName(warning.text) + ": " + CharacterName(warning.code) +
             " has no CP932 form; \"" + kUnshownCharacter + "\" is written in its place";
      break;
    case PointWarningKind::TextCut:
      line = "warning: " + point + TextName(warning.text) + " is longer than " +
             std::to_string(PointTable::kTextLimit) + " bytes; the navigation shows \"" +
             warning.detail + '"';
      break;
    case PointWarningKind::DigitsLeftOut:
      line = "warning: " + point + "digits \"" + ShownSubject(warning.detail) +
             "\" are left out: at most " + std::to_string(kMostDigits) + " digits are kept";
      break;
    case PointWarningKind::UnknownIcon:
      line = "warning: " + point + "icon \"" + ShownSubject(warning.detail) +
             "\" is no icon number " + std::to_string(kFirstIcon) + '-' +
             std::to_string(kLastIcon) + "; icon " + std::to_string(warning.number) + " applies";
      break;
    case PointWarningKind::UnknownSound:
      line = "warning: " + point + "sound \"" + ShownSubject(warning.detail) +
             "\" is in no row of the sound list; the chosen sound applies";
      break;
    case PointWarningKind::NoName:
      line = "warning: " + point + "has no name; it is written without one";
      break;
    case PointWarningKind::EntriesAfterGap:
      line = "warning: " + PointCount(warning.number) + " after the first blank entry " +
             (warning.number == 1 ? "was" : "were") + " not converted";
      break;
  }
  return Printable(std::move(line));
}

std::string RefusedDocumentLine(const PreparedInput& input) {
  switch (input.status) {
    case PrepareStatus::Unreadable:
    case PrepareStatus::NotThisFormat:
      return Printable(input.problem ? ReadFailureWords(*input.problem, Language::English)
                                     : std::string()) +
             "; nothing was written";
    case PrepareStatus::NoInput:
      return "no memory-point file and no document points are brought in from; nothing was "
             "written";
    case PrepareStatus::Prepared:
    case PrepareStatus::NotRead:
      break;
  }
  return "could not be read; nothing was written";
}

}  // namespace quorvane
