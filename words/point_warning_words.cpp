/*
 * Words point warnings and readers' notices in English or Japanese, with an optional label that
 * names the point first. Each PointWarningWords overload picks the builder for its language.
 * AboutOnePoint then decides whether the line concerns a single point and may start with
 * PointLabelWords. A notice about one point always starts with the label, while a warning does so
 * only when the style asks. Helpers quote a document's text in each language's quote marks, name a
 * character by its code point, and print the degree bounds of the Tokyo datum's area.
 */
#include "words/point_warning_words.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "conversion/point_building.h"
#include "datum/tokyo_datum.h"
#include "import/point_import.h"
#include "platform/navigation_text.h"
#include "pointfile/point_table.h"
#include "text/shown_subject.h"
#include "text/utf8.h"
#include "words/line_words.h"

namespace quorvane {
namespace {

using line_words::kJa;
using line_words::Number;

// Copies a view into a string so the + chains below start from a std::string, since two
// string_views have no operator+.
std::string S(std::string_view text) {
  return std::string(text);
}

// Default stream formatting gives six significant digits without trailing zeros: 122.0 prints as
// 122 and 45.5 as 45.5.
std::string Degrees(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A text from the document, in the quotes of the language.
std::string EnglishQuoted(std::string_view text) {
  return '"' + ShownSubject(text) + '"';
}

std::string JapaneseQuoted(std::string_view text) {
  return S(kJa<"「">) + ShownSubject(text) + S(kJa<"」">);
}

// The readers' words for a point (ImportedPoint::kind); one that a reader may add later is a
// point.
struct KindWords {
  std::string_view reader_word;
  std::string_view english;
  std::string_view japanese;
};
// Looked up by exact reader word. A word missing from this table falls to the general point word
// in KindWord.
constexpr KindWords kKindWords[] = {
    {"feature", "feature", kJa<"地物">},
    {"placemark", "placemark", kJa<"プレースマーク">},
    {"waypoint", "waypoint", kJa<"ウェイポイント">},
    {"route point", "route point", kJa<"ルートポイント">},
    {"line", "line", kJa<"行">},
};

std::string_view KindWord(std::string_view reader_word, Language language) {
  for (const KindWords& kind : kKindWords) {
    if (kind.reader_word == reader_word) {
      return language == Language::English ? kind.english : kind.japanese;
    }
  }
  return language == Language::English ? "point" : kJa<"地点">;
}

// "U+1F600", and where it can be shown, the character: "U+1F600 "😀"".
std::string CharacterName(char32_t code, bool shown, Language language) {
  // Room for U+, up to eight hex digits and the null, more than any char32_t value needs.
  char name[16];
  // %04X pads to four digits, so 0x41 reads U+0041 while U+1F600 keeps all five.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  // Control characters, DEL and the replacement character are named by code only, as is every
  // character when the style turns showing off.
  const bool printable = code >= 0x20 && code != 0x7F && code != kReplacementCharacter;
  if (!shown || !printable) return name;
  const std::string character = EncodeUtf8(code);
  // English gives U+00E9 "é"; Japanese puts 「é」 straight after the code with no blank.
  if (language == Language::English) return S(name) + " \"" + character + '"';
  return S(name) + S(kJa<"「">) + character + S(kJa<"」">);
}

std::string TextName(PointText text, Language language) {
  if (language == Language::English) return text == PointText::Name ? "name" : "second text";
  return S(text == PointText::Name ? kJa<"名称"> : kJa<"補足">);
}

// A reader's notice, after the point's label where it has one.
std::string EnglishNotice(const Diagnostic& w, NoticeKind notice) {
  // subject is the document's text in quotes; type is the same text unquoted, used where it names
  // a geometry.
  const std::string subject = EnglishQuoted(w.subject);
  const std::string type = ShownSubject(w.subject);
  switch (notice) {
    case NoticeKind::NoPosition:
      return "skipped, its coordinates are no longitude and latitude";
    case NoticeKind::NoGeometry:
      return "skipped, it has no geometry";
    case NoticeKind::NotAPoint:
      return "passed over, its geometry is " + type + ", not a point";
    case NoticeKind::PartsNotPoints:
      return "its " + type + " is passed over, only its points are taken";
    case NoticeKind::TracksPassedOver:
      // The count picks the number: 1 gives "1 track was passed over", 3 gives "3 tracks were
      // passed over".
      return w.number == 1
                 ? "1 track was passed over: only waypoints become points"
                 : Number(w.number) + " tracks were passed over: only waypoints become points";
    case NoticeKind::RoutePointsTaken:
      return "the file has no waypoint: its route points were taken instead";
    case NoticeKind::NoSavedPosition:
      return "skipped, the saved place has no position (0,0)";
    case NoticeKind::LongitudeNotNumber:
      return "skipped, its longitude " + subject + " is no number of degrees";
    case NoticeKind::LatitudeNotNumber:
      return "skipped, its latitude " + subject + " is no number of degrees";
    case NoticeKind::WktNotAPosition:
      return "skipped, its WKT " + subject + " is no point of longitude and latitude";
    case NoticeKind::PartNoPosition:
      return "a position of its " + type + " is skipped, no longitude and latitude";
  }
  return {};
}

std::string JapaneseNotice(const Diagnostic& w, NoticeKind notice) {
  const std::string subject = JapaneseQuoted(w.subject);
  const std::string type = ShownSubject(w.subject);
  switch (notice) {
    case NoticeKind::NoPosition:
      return S(kJa<"経度・緯度が読めないため除外">);
    case NoticeKind::NoGeometry:
      return S(kJa<"位置がないため除外">);
    case NoticeKind::NotAPoint:
      return S(kJa<"点でない ">) + type + S(kJa<" は読み飛ばし">);
    case NoticeKind::PartsNotPoints:
      return type + S(kJa<" は読み飛ばし、点だけを変換">);
    case NoticeKind::TracksPassedOver:
      // Japanese has no plural, so every count takes the same words.
      return S(kJa<"トラック ">) + Number(w.number) +
             S(kJa<" 本は読み飛ばし (ウェイポイントだけを変換)">);
    case NoticeKind::RoutePointsTaken:
      return S(kJa<"ウェイポイントがないため、ルートの点を変換">);
    case NoticeKind::NoSavedPosition:
      return S(kJa<"保存した場所に位置情報がないため除外">);
    case NoticeKind::LongitudeNotNumber:
      return S(kJa<"経度">) + subject + S(kJa<"が度の数値でないため除外">);
    case NoticeKind::LatitudeNotNumber:
      return S(kJa<"緯度">) + subject + S(kJa<"が度の数値でないため除外">);
    case NoticeKind::WktNotAPosition:
      return S(kJa<"WKT">) + subject + S(kJa<"が経度・緯度の点でないため除外">);
    case NoticeKind::PartNoPosition:
      return type + S(kJa<" の位置のうち経度・緯度が読めないものを除外">);
  }
  return {};
}

std::string English(const Diagnostic& w, PointWarningKind kind, const PointWordsStyle& style) {
  const std::string text = TextName(w.text, Language::English);
  const std::string character = CharacterName(w.character, style.show_character, Language::English);
  switch (kind) {
    case PointWarningKind::OutsideArea:
      // The bounds are read from TokyoDatum's constants, longitude west to east, then latitude
      // south to north.
      return "skipped, it lies outside Japan's area (longitude " +
             Degrees(TokyoDatum::kWestLongitude) + '-' + Degrees(TokyoDatum::kEastLongitude) +
             ", latitude " + Degrees(TokyoDatum::kSouthLatitude) + '-' +
             Degrees(TokyoDatum::kNorthLatitude) + ')';
    case PointWarningKind::NoTokyoPosition:
      return "skipped, it cannot be taken to the Tokyo datum there";
    case PointWarningKind::CharacterRefused:
      return "skipped, its " + text + " holds " + character + ", which has no CP932 form";
    case PointWarningKind::CharacterReplaced:
      // kUnshownCharacter is the text written in the character's place; English quotes it with
      // ASCII quotes, Japanese with 「」.
      return text + ": " + character + " has no CP932 form; \"" + kUnshownCharacter +
             "\" is written in its place";
    case PointWarningKind::TextCut:
      // The subject here is the text as the navigation shows it after cutting, not as it was
      // given.
      return text + " is longer than " + Number(PointTable::kTextLimit) +
             " bytes; the navigation shows " + EnglishQuoted(w.subject);
    case PointWarningKind::DigitsLeftOut:
      return "digits " + EnglishQuoted(w.subject) + " are left out: at most " +
             Number(kMostDigits) + " digits are kept";
    case PointWarningKind::UnknownIcon:
      // w.number carries the icon used instead, and kFirstIcon and kLastIcon give the range of
      // accepted numbers.
      return "icon " + EnglishQuoted(w.subject) + " is no icon number " + Number(kFirstIcon) + '-' +
             Number(kLastIcon) + "; icon " + Number(w.number) + " applies";
    case PointWarningKind::UnknownSound:
      return "sound " + EnglishQuoted(w.subject) +
             " is in no row of the sound list; the chosen sound applies";
    case PointWarningKind::NoName:
      return "has no name; it is written without one";
    case PointWarningKind::EntriesAfterGap:
      // As with tracks, a count of 1 takes the singular and any other count the plural.
      return w.number == 1
                 ? "1 point after the first blank entry was not converted"
                 : Number(w.number) + " points after the first blank entry were not converted";
  }
  return {};
}

std::string Japanese(const Diagnostic& w, PointWarningKind kind, const PointWordsStyle& style) {
  const std::string text = TextName(w.text, Language::Japanese);
  const std::string character =
      CharacterName(w.character, style.show_character, Language::Japanese);
  switch (kind) {
    case PointWarningKind::OutsideArea:
      return S(kJa<"日本の範囲 (経度 ">) + Degrees(TokyoDatum::kWestLongitude) + '-' +
             Degrees(TokyoDatum::kEastLongitude) + S(kJa<"、緯度 ">) +
             Degrees(TokyoDatum::kSouthLatitude) + '-' + Degrees(TokyoDatum::kNorthLatitude) +
             S(kJa<") の外のため除外">);
    case PointWarningKind::NoTokyoPosition:
      return S(kJa<"日本測地系に変換できないため除外">);
    case PointWarningKind::CharacterRefused:
      return text + S(kJa<"の ">) + character + S(kJa<" は Shift_JIS (CP932) で表せないため除外">);
    case PointWarningKind::CharacterReplaced:
      return text + S(kJa<"の ">) + character + S(kJa<" は Shift_JIS (CP932) で表せないため「">) +
             kUnshownCharacter + S(kJa<"」に置換">);
    case PointWarningKind::TextCut:
      return text + S(kJa<"が ">) + Number(PointTable::kTextLimit) + S(kJa<" バイトを超えるため">) +
             JapaneseQuoted(w.subject) + S(kJa<"に短縮">);
    case PointWarningKind::DigitsLeftOut:
      return S(kJa<"数字">) + JapaneseQuoted(w.subject) + S(kJa<"は書き込まない (数字は ">) +
             Number(kMostDigits) + S(kJa<" 桁まで)">);
    case PointWarningKind::UnknownIcon:
      return S(kJa<"アイコン">) + JapaneseQuoted(w.subject) + S(kJa<"は ">) + Number(kFirstIcon) +
             '-' + Number(kLastIcon) + S(kJa<" の番号でないため ">) + Number(w.number) +
             S(kJa<" 番を使用">);
    case PointWarningKind::UnknownSound:
      return S(kJa<"音声案内">) + JapaneseQuoted(w.subject) +
             S(kJa<"は不明のため選択した音声を使用">);
    case PointWarningKind::NoName:
      return S(kJa<"名称がないため、名称なしで書き込み">);
    case PointWarningKind::EntriesAfterGap:
      return S(kJa<"空き項目の後の ">) + Number(w.number) + S(kJa<" 地点は変換されません">);
  }
  return {};
}

// Whether the words are about one point of the document, which a line can name.
bool AboutOnePoint(const Diagnostic& w) {
  // Among notices and point warnings, only TracksPassedOver, RoutePointsTaken and EntriesAfterGap
  // concern the whole file; every other code names one point.
  if (const auto notice = w.CodeOf<NoticeKind>()) {
    return *notice != NoticeKind::TracksPassedOver && *notice != NoticeKind::RoutePointsTaken;
  }
  return !w.Is(PointWarningKind::EntriesAfterGap);
}

}  // namespace

std::string PointLabelWords(const PointLabel& label, Language language) {
  // Kind "waypoint" at 12 named Home gives waypoint 12 "Home" in English. An unknown kind takes
  // the point word.
  const std::string word = S(KindWord(label.kind, language)) + ' ' + Number(label.where);
  if (label.name.empty()) return word;
  return word + (language == Language::English ? ' ' + EnglishQuoted(label.name)
                                               : JapaneseQuoted(label.name));
}

// Unlike the warning overload below, this takes no style, so a notice about one point gets its
// label whatever the face asks.
std::string PointWarningWords(const Diagnostic& warning, NoticeKind notice, Language language) {
  const std::string words = language == Language::English ? EnglishNotice(warning, notice)
                                                          : JapaneseNotice(warning, notice);
  // A reader's notice always names its point, which may be one that is not listed.
  if (!AboutOnePoint(warning)) return words;
  return PointLabelWords(warning.point, language) + ": " + words;
}

std::string PointWarningWords(const Diagnostic& warning, PointWarningKind kind, Language language,
                              PointWordsStyle style) {
  std::string words = language == Language::English ? English(warning, kind, style)
                                                    : Japanese(warning, kind, style);
  // The label comes first only when the line is about one point and the style's name_point is set.
  // That gives, for example, waypoint 12 "Home": has no name; it is written without one.
  if (AboutOnePoint(warning) && style.name_point) {
    words = PointLabelWords(warning.point, language) + ": " + words;
  }
  return words;
}

}  // namespace quorvane
