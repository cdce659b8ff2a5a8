#include "dialog/points_window_warnings.h"

#include <cstdio>

#include "datum/tokyo_datum.h"
#include "platform/navigation_text.h"
#include "pointfile/point_table.h"
#include "text/cp932.h"
#include "text/japanese_text.h"
#include "text/shown_subject.h"

namespace quorvane {

namespace {

// %s: the name of the text (名称 or 補足), then a character's code and form.
constexpr JapaneseText kNameText = kJapanese<"名称">;
constexpr JapaneseText kExtraText = kJapanese<"補足">;
constexpr JapaneseText kOutsideArea =
    kJapanese<"日本の範囲 (経度 %1-%2、緯度 %3-%4) の外のため除外">;
constexpr JapaneseText kNoTokyoPosition = kJapanese<"日本測地系に変換できないため除外">;
constexpr JapaneseText kCharacterRefused =
    kJapanese<"%1の %2 は Shift_JIS (CP932) で表せないため除外">;
constexpr JapaneseText kCharacterReplaced =
    kJapanese<"%1の %2 は Shift_JIS (CP932) で表せないため「%3」に置換">;
constexpr JapaneseText kTextCut = kJapanese<"%1が %2 バイトを超えるため「%3」に短縮">;
constexpr JapaneseText kDigitsLeftOut = kJapanese<"電話番号でない数字「%1」は書き込まない">;
constexpr JapaneseText kUnknownIcon = kJapanese<"アイコン「%1」は使えないため %2 番を使用">;
constexpr JapaneseText kUnknownSound = kJapanese<"音声案内「%1」は不明のため選択した音声を使用">;
constexpr JapaneseText kNoName = kJapanese<"名称がないため、名称なしで書き込み">;
constexpr JapaneseText kEntriesAfterGap = kJapanese<"空き項目の後の %1 地点は変換されません">;
// A reader's notice: %1 names the point, as 地物 3「東京タワー」.
constexpr JapaneseText kNoPosition = kJapanese<"%1: 経度・緯度が読めないため除外">;
constexpr JapaneseText kNoGeometry = kJapanese<"%1: 位置がないため除外">;
constexpr JapaneseText kNotAPoint = kJapanese<"%1: 点でない %2 は読み飛ばし">;
constexpr JapaneseText kPartsNotPoints = kJapanese<"%1: %2 は読み飛ばし、点だけを変換">;
constexpr JapaneseText kTracksPassedOver =
    kJapanese<"トラック %1 本は読み飛ばし (ウェイポイントだけを変換)">;
constexpr JapaneseText kRoutePointsTaken = kJapanese<"ウェイポイントがないため、ルートの点を変換">;
constexpr JapaneseText kNoSavedPosition = kJapanese<"%1: 保存した場所に位置情報がないため除外">;
constexpr JapaneseText kLongitudeNotNumber = kJapanese<"%1: 経度「%2」が度の数値でないため除外">;
constexpr JapaneseText kLatitudeNotNumber = kJapanese<"%1: 緯度「%2」が度の数値でないため除外">;
constexpr JapaneseText kWktNotAPosition = kJapanese<"%1: WKT「%2」が経度・緯度の点でないため除外">;
constexpr JapaneseText kPartNoPosition =
    kJapanese<"%1: %2 の位置のうち経度・緯度が読めないものを除外">;

// The readers' words for a point, as the window names it.
struct PointKindName {
  std::string_view reader_word;
  JapaneseText shown;
};
constexpr PointKindName kPointKindNames[] = {
    {"feature", kJapanese<"地物">},
    {"placemark", kJapanese<"プレースマーク">},
    {"waypoint", kJapanese<"ウェイポイント">},
    {"route point", kJapanese<"ルートポイント">},
    {"line", kJapanese<"行">},
};
constexpr JapaneseText kPointWord = kJapanese<"地点">;
constexpr JapaneseText kNamed = kJapanese<"「%1」">;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// "U+1F600": the character itself has no CP932 form to show.
std::string CharacterText(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

std::string Format(JapaneseText format, std::initializer_list<std::string_view> arguments) {
  return FormatCp932Numbered(format.cp932, std::span(arguments.begin(), arguments.size()));
}

// A name, text or value from the document, cut as a line shows it, in CP932.
std::string Subject(std::string_view utf8) {
  return ShownCp932(ShownSubject(utf8));
}

// 地物 3「東京タワー」: the reader's word for the point in Japanese, its number and its name.
std::string PointName(const PointLabel& label) {
  std::string_view word = kPointWord.cp932;
  for (const PointKindName& kind : kPointKindNames) {
    if (kind.reader_word == label.kind) word = kind.shown.cp932;
  }
  std::string name = std::string(word) + ' ' + std::to_string(label.where);
  if (!label.name.empty()) name += Format(kNamed, {Subject(label.name)});
  return name;
}

std::string NoticeText(const PointWarning& warning) {
  switch (warning.notice) {
    case NoticeKind::NoPosition:
      return Format(kNoPosition, {PointName(warning.point)});
    case NoticeKind::NoGeometry:
      return Format(kNoGeometry, {PointName(warning.point)});
    case NoticeKind::NotAPoint:
      return Format(kNotAPoint, {PointName(warning.point), Subject(warning.subject)});
    case NoticeKind::PartsNotPoints:
      return Format(kPartsNotPoints, {PointName(warning.point), Subject(warning.subject)});
    case NoticeKind::TracksPassedOver:
      return Format(kTracksPassedOver, {std::to_string(warning.number)});
    case NoticeKind::RoutePointsTaken:
      return std::string(kRoutePointsTaken.cp932);
    case NoticeKind::NoSavedPosition:
      return Format(kNoSavedPosition, {PointName(warning.point)});
    case NoticeKind::LongitudeNotNumber:
      return Format(kLongitudeNotNumber, {PointName(warning.point), Subject(warning.subject)});
    case NoticeKind::LatitudeNotNumber:
      return Format(kLatitudeNotNumber, {PointName(warning.point), Subject(warning.subject)});
    case NoticeKind::WktNotAPosition:
      return Format(kWktNotAPosition, {PointName(warning.point), Subject(warning.subject)});
    case NoticeKind::PartNoPosition:
      return Format(kPartNoPosition, {PointName(warning.point), Subject(warning.subject)});
  }
  return {};
}

}  // namespace

std::string ShownCp932(std::string_view utf8) {
  return ShownInCp932(utf8);
}

std::string PointWarningText(const PointWarning& warning) {
  const std::string_view text =
      warning.text == PointText::Name ? kNameText.cp932 : kExtraText.cp932;
  switch (warning.kind) {
    case PointWarningKind::ReaderNotice:
    case PointWarningKind::SkippedByReader:
      return NoticeText(warning);
    case PointWarningKind::OutsideArea:
      return Format(kOutsideArea,
                    {Number(TokyoDatum::kWestLongitude), Number(TokyoDatum::kEastLongitude),
                     Number(TokyoDatum::kSouthLatitude), Number(TokyoDatum::kNorthLatitude)});
    case PointWarningKind::NoTokyoPosition:
      return std::string(kNoTokyoPosition.cp932);
    case PointWarningKind::CharacterRefused:
      return Format(kCharacterRefused, {text, CharacterText(warning.code)});
    case PointWarningKind::CharacterReplaced:
      return Format(kCharacterReplaced,
                    {text, CharacterText(warning.code), std::string(1, kUnshownCharacter)});
    case PointWarningKind::TextCut:
      return Format(kTextCut,
                    {text, std::to_string(PointTable::kTextLimit), Subject(warning.detail)});
    case PointWarningKind::DigitsLeftOut:
      return Format(kDigitsLeftOut, {Subject(warning.detail)});
    case PointWarningKind::UnknownIcon:
      return Format(kUnknownIcon, {Subject(warning.detail), std::to_string(warning.number)});
    case PointWarningKind::UnknownSound:
      return Format(kUnknownSound, {Subject(warning.detail)});
    case PointWarningKind::NoName:
      return std::string(kNoName.cp932);
    case PointWarningKind::EntriesAfterGap:
      return Format(kEntriesAfterGap, {std::to_string(warning.number)});
  }
  return {};
}

}  // namespace quorvane
