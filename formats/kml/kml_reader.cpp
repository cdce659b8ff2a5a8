#include "formats/kml/kml_reader.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/xml_pull_reader.h"
#include "text/ascii_text.h"
#include "text/decimal_text.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

// ---- A description as plain text -------------------------------------------------------------
// A KML description is HTML (Google Earth shows it so, and My Maps writes it so, often in a CDATA
// section): its tags go, line breaks and blocks become blanks, its character references become
// the characters, and runs of white space one blank. What looks like no tag ("a < b", "x<y") is
// text.

// The character that a named or numeric reference at `text` stands for, and its length; none
// when it is no reference that HTML descriptions use.
std::optional<std::pair<std::string, std::size_t>> CharacterReference(std::string_view text) {
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end > 10) return std::nullopt;
  const std::string_view name = text.substr(1, end - 1);
  constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& [entity, character] : kNamed) {
    if (name == entity) return std::pair{std::string(character), end + 1};
  }
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [rest, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() ||
      code == 0 || code > kLastCodePoint || IsHighSurrogate(code) || IsLowSurrogate(code)) {
    return std::nullopt;
  }
  std::string character;
  AppendUtf8(character, code);
  return std::pair{std::move(character), end + 1};
}

bool IsAsciiLetterOrDigit(char c) {
  c = AsciiLower(c);
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A tag's name in lower case ("br" of "<BR/>", "td" of "</td>"); empty for "<!...>" and for
// anything that is no tag ("< b", "<1").
std::string TagName(std::string_view rest) {
  std::size_t at = rest.size() > 1 && rest[1] == '/' ? 2 : 1;
  std::string name;
  if (at >= rest.size() || !IsAsciiLetterOrDigit(rest[at]) ||
      (rest[at] >= '0' && rest[at] <= '9')) {
    return name;
  }
  for (; at < rest.size() && IsAsciiLetterOrDigit(rest[at]); ++at) name += AsciiLower(rest[at]);
  return name;
}

// How many bytes the markup at the start of `rest` takes (a comment, a tag, or a script or style
// element with what it holds, which is no text of the page) and whether it breaks the text as a
// line or a block does; a length of 0 when it is no markup.
std::pair<std::size_t, bool> Markup(std::string_view rest) {
  if (rest.starts_with("<!--")) {
    const std::size_t end = rest.find("-->", 4);
    return {end == std::string_view::npos ? rest.size() : end + 3, false};
  }
  const std::string name = TagName(rest);
  const std::size_t end = rest.find('>');
  if ((name.empty() && !rest.starts_with("<!")) || end == std::string_view::npos) return {0, false};
  if ((name == "script" || name == "style") && rest[1] != '/') {
    for (std::size_t k = rest.find("</", end); k != std::string_view::npos;
         k = rest.find("</", k + 2)) {
      if (TagName(rest.substr(k)) == name) {
        const std::size_t closing = rest.find('>', k);
        return {closing == std::string_view::npos ? rest.size() : closing + 1, true};
      }
    }
    return {rest.size(), true};
  }
  // Inline tags (b, a, span, font) stand inside words, which Japanese text has no blanks between.
  constexpr std::string_view kBreaking[] = {
      "br", "p",  "div", "li", "ul", "ol", "tr", "td", "th",         "table", "h1", "h2",
      "h3", "h4", "h5",  "h6", "hr", "dt", "dd", "dl", "blockquote", "pre",   "img"};
  bool breaking = false;
  for (const std::string_view tag : kBreaking) breaking = breaking || name == tag;
  return {end + 1, breaking};
}

std::string PlainText(std::string_view html) {
  std::string text;
  bool blank = false;  // a blank is due before the next character
  const auto append = [&](std::string_view part) {
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += part;
  };
  for (std::size_t at = 0; at < html.size();) {
    const std::string_view rest = html.substr(at);
    if (rest.front() == '<') {
      if (const auto [length, breaking] = Markup(rest); length > 0) {
        blank = blank || breaking;
        at += length;
        continue;
      }
    }
    if (rest.front() == '&') {
      if (const auto reference = CharacterReference(rest)) {
        if (reference->first == " ") {
          blank = true;
        } else {
          append(reference->first);
        }
        at += reference->second;
        continue;
      }
    }
    if (kWhiteSpace.find(rest.front()) != std::string_view::npos) {
      blank = true;
    } else {
      append(rest.substr(0, 1));
    }
    ++at;
  }
  return text;
}

// ---- Walking the document --------------------------------------------------------------------

// All the text inside the element whose start was the last event, also that of elements in it
// (a description of raw HTML elements, not escaped as KML wants, is still its text).
std::string ElementText(XmlPullReader& xml) {
  std::string text;
  for (int depth = 1; depth > 0;) {
    const XmlEvent event = xml.Next();
    if (Finished(event)) break;
    if (event == XmlEvent::Text) text += xml.Text();
    if (event == XmlEvent::StartElement) ++depth;
    if (event == XmlEvent::EndElement) --depth;
  }
  return text;
}

// "lon,lat[,alt]", with white space around the whole and around the commas; none unless both
// are numbers on the earth and nothing else follows.
std::optional<GeoPoint> Coordinates(std::string_view text) {
  text = Trimmed(text, kWhiteSpace);
  const auto skip_blanks = [&] {
    while (!text.empty() && kWhiteSpace.find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
    }
  };
  const auto number = [&]() -> std::optional<double> {
    const std::optional<LeadingDecimal> leading = ParseLeadingDecimal(text);
    if (!leading) return std::nullopt;
    text.remove_prefix(leading->length);
    return leading->value;
  };
  const auto comma = [&] {
    skip_blanks();
    if (text.empty() || text.front() != ',') return false;
    text.remove_prefix(1);
    skip_blanks();
    return true;
  };
  const std::optional<double> longitude = number();
  if (!longitude || !comma()) return std::nullopt;
  const std::optional<double> latitude = number();
  if (!latitude) return std::nullopt;
  if (!text.empty() && (!comma() || !number() || !text.empty())) return std::nullopt;
  if (!(*longitude >= -180.0 && *longitude <= 180.0 && *latitude >= -90.0 && *latitude <= 90.0)) {
    return std::nullopt;
  }
  return GeoPoint{*longitude, *latitude};
}

bool IsOtherGeometry(std::string_view name) {
  for (const std::string_view geometry :
       {"LineString", "LinearRing", "Polygon", "Model", "Track", "MultiTrack"}) {
    if (name == geometry) return true;
  }
  return false;
}

// What one Placemark holds that a point can be made of.
struct Placemark {
  std::string name;
  std::optional<std::string> description;
  std::string phone;  // KML's own phoneNumber
  // ExtendedData: each Data's name and value, each SimpleData's name and text (GDAL's).
  std::vector<std::pair<std::string, std::string>> data;
  std::vector<std::optional<GeoPoint>> positions;  // of each Point, none where it has no position
  bool multi_geometry = false;
  std::string other_geometry;  // the first geometry that is no point

  // The first of these ExtendedData names (in any case) that the placemark has.
  std::optional<std::string> Field(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
      for (const auto& [key, value] : data) {
        if (EqualsIgnoringAsciiCase(Trimmed(key, kWhiteSpace), name)) return value;
      }
    }
    return std::nullopt;
  }
};

class PlacemarkReader {
 public:
  explicit PlacemarkReader(XmlPullReader& xml) : xml_(xml) {}

  // The Placemark whose start was the last event, to its end.
  Placemark Read() {
    while (const std::optional<std::string_view> child = NextChild()) {
      if (*child == "name") {
        placemark_.name = ElementText(xml_);
      } else if (*child == "description") {
        placemark_.description = ElementText(xml_);
      } else if (*child == "phoneNumber") {
        placemark_.phone = std::string(Trimmed(ElementText(xml_), kWhiteSpace));
      } else if (*child == "ExtendedData") {
        ReadExtendedData();
      } else {
        ReadGeometry(*child);
      }
    }
    return std::move(placemark_);
  }

 private:
  // The local name of the next child element of the element being read; none at its end.
  std::optional<std::string_view> NextChild() {
    while (true) {
      const XmlEvent event = xml_.Next();
      if (Finished(event) || event == XmlEvent::EndElement) return std::nullopt;
      if (event == XmlEvent::StartElement) return xml_.LocalName();
    }
  }

  void ReadExtendedData() {
    while (const std::optional<std::string_view> child = NextChild()) {
      if (*child == "Data") {
        std::string name = xml_.Attribute("name").value_or(std::string());
        std::string value;
        while (const std::optional<std::string_view> part = NextChild()) {
          if (*part == "value") {
            value = ElementText(xml_);
          } else {
            SkipElement(xml_);
          }
        }
        placemark_.data.emplace_back(std::move(name), std::move(value));
      } else if (*child == "SchemaData") {
        while (const std::optional<std::string_view> part = NextChild()) {
          if (*part == "SimpleData") {
            std::string name = xml_.Attribute("name").value_or(std::string());
            placemark_.data.emplace_back(std::move(name), ElementText(xml_));
          } else {
            SkipElement(xml_);
          }
        }
      } else {
        SkipElement(xml_);
      }
    }
  }

  // A geometry element, or any other element of the placemark, which is passed over.
  void ReadGeometry(std::string_view name) {
    if (name == "Point") {
      std::optional<GeoPoint> position;
      while (const std::optional<std::string_view> child = NextChild()) {
        if (*child == "coordinates") {
          position = Coordinates(ElementText(xml_));
        } else {
          SkipElement(xml_);
        }
      }
      placemark_.positions.push_back(position);
    } else if (name == "MultiGeometry") {
      placemark_.multi_geometry = true;
      while (const std::optional<std::string_view> child = NextChild()) {
        if (*child == "Point" || *child == "MultiGeometry") {
          ReadGeometry(*child);
        } else {
          if (placemark_.other_geometry.empty()) placemark_.other_geometry = std::string(*child);
          SkipElement(xml_);
        }
      }
    } else {
      if (IsOtherGeometry(name) && placemark_.other_geometry.empty()) {
        placemark_.other_geometry = std::string(name);
      }
      SkipElement(xml_);
    }
  }

  XmlPullReader& xml_;
  Placemark placemark_;
};

// The point or points of a placemark into `result`, or a notice of why there are none.
void TakePlacemark(Placemark placemark, int where, ImportResult& result) {
  ImportedPoint point;
  point.where = where;
  point.kind = "placemark";
  point.longitude_dms = placemark.Field({"longitude_dms"});
  point.latitude_dms = placemark.Field({"latitude_dms"});
  // Quorvane's own dump carries the point file's Tokyo-datum texts; its name and description
  // are the point's texts as they are, plain text that is no HTML.
  const bool own_dump = point.longitude_dms && point.latitude_dms &&
                        IsDmsText(*point.longitude_dms) && IsDmsText(*point.latitude_dms);
  if (!own_dump) {
    point.longitude_dms.reset();
    point.latitude_dms.reset();
  }
  point.name = own_dump ? placemark.name : std::string(Trimmed(placemark.name, kWhiteSpace));
  if (point.name.empty())
    point.name = std::string(Trimmed(placemark.Field({"name"}).value_or(""), kWhiteSpace));
  if (auto extra = placemark.Field({"extra_text"})) {
    point.extra_text = std::move(*extra);
  } else if (placemark.description) {
    point.extra_text = own_dump ? *placemark.description : PlainText(*placemark.description);
  } else if (auto description = placemark.Field({"description"})) {
    point.extra_text = PlainText(*description);
  }
  point.digits = placemark.Field({"digits", "phone", "tel"}).value_or(placemark.phone);
  point.icon = placemark.Field({"icon"});
  point.sound = placemark.Field({"sound"});

  if (placemark.positions.empty()) {
    if (placemark.other_geometry.empty()) {
      result.notices.push_back({.code = NoticeKind::NoGeometry,
                                .point = {"placemark", where, point.name},
                                .point_skipped = true});
    } else {
      result.notices.push_back({.code = NoticeKind::NotAPoint,
                                .subject = placemark.other_geometry,
                                .point = {"placemark", where, point.name}});
    }
    return;
  }
  // One point per Point of a MultiGeometry; a dump's texts belong to a single point.
  if (placemark.multi_geometry) {
    point.longitude_dms.reset();
    point.latitude_dms.reset();
    if (!placemark.other_geometry.empty()) {
      result.notices.push_back({.code = NoticeKind::PartsNotPoints,
                                .subject = placemark.other_geometry,
                                .point = {"placemark", where, point.name}});
    }
  }
  for (const std::optional<GeoPoint>& position : placemark.positions) {
    if (!position) {
      result.notices.push_back({.code = NoticeKind::NoPosition,
                                .point = {"placemark", where, point.name},
                                .point_skipped = true});
      continue;
    }
    ImportedPoint one = point;
    one.position = *position;
    result.Add(std::move(one));
  }
}

}  // namespace

ImportResult ReadKml(std::string_view text, PointTaker taker) {
  return ReadKmlFrom(SourceOf(text), std::move(taker));
}

ImportResult ReadKmlFrom(ByteSource source, PointTaker taker) {
  bool seen = false;
  XmlPullReader xml(NotingText(std::move(source), seen));
  XmlEvent event = xml.Next();
  while (event == XmlEvent::Text) event = xml.Next();
  if (!seen && Finished(event)) {
    return FailedImport(ImportFailure::NotThisFormat,
                        {.code = ReadProblem::Empty, .format = "KML"});
  }
  if (event == XmlEvent::StartElement && xml.LocalName() != "kml") {
    return FailedImport(
        ImportFailure::NotThisFormat,
        {.code = ReadProblem::WrongFirstElement, .subject = "kml", .format = "KML"});
  }
  const bool has_root = event == XmlEvent::StartElement;
  // Placemarks lie in any Document or Folder, at any depth.
  ImportResult result;
  result.taker = std::move(taker);
  int placemarks = 0;
  while (!Finished(event)) {
    event = xml.Next();
    if (event == XmlEvent::StartElement && xml.LocalName() == "Placemark") {
      TakePlacemark(PlacemarkReader(xml).Read(), ++placemarks, result);
    }
  }
  if (const XmlFailure* failure = xml.Failure()) {
    return FailedImport(ImportFailure::Unreadable, XmlReadFailure(*failure));
  }
  if (!has_root)
    return FailedImport(ImportFailure::NotThisFormat,
                        {.code = ReadProblem::NoElement, .format = "KML"});
  return result;
}

}  // namespace quorvane
