#include "formats/gpx/gpx_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/xml_pull_reader.h"
#include "text/ascii_text.h"

namespace quorvane {

namespace {

// What Quorvane's own GPX dump names as its creator: there, cmt holds the digits.
constexpr std::string_view kOwnCreator = "quorvane-convert";

std::optional<double> Degrees(const std::optional<std::string>& attribute, double limit) {
  if (!attribute) return std::nullopt;
  std::string_view text = *attribute;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return DegreesFromText(text, limit);
}

// The text of the element whose start was the last event, its character data and CDATA
// sections, trimmed; the text of elements inside it is not part of it.
std::string ElementText(XmlPullReader& xml) {
  std::string text;
  while (true) {
    const XmlEvent event = xml.Next();
    if (Finished(event) || event == XmlEvent::EndElement) break;
    if (event == XmlEvent::Text) text += xml.Text();
    if (event == XmlEvent::StartElement) SkipElement(xml);
  }
  return std::string(Trimmed(text, kWhiteSpace));
}

// The texts of a waypoint or route point that become the point's.
struct PointTexts {
  std::string name, comment, description, symbol;
};

PointTexts ReadPointTexts(XmlPullReader& xml) {
  PointTexts texts;
  while (true) {
    const XmlEvent event = xml.Next();
    if (Finished(event) || event == XmlEvent::EndElement) break;
    if (event != XmlEvent::StartElement) continue;
    const std::string_view name = xml.LocalName();
    std::string* field = name == "name"   ? &texts.name
                         : name == "cmt"  ? &texts.comment
                         : name == "desc" ? &texts.description
                         : name == "sym"  ? &texts.symbol
                                          : nullptr;
    if (field) {
      *field = ElementText(xml);
    } else {
      SkipElement(xml);
    }
  }
  return texts;
}

// One wpt or rtept, whose start was the last event, into `result`: a point, or a notice of why
// it was skipped.
void TakePoint(XmlPullReader& xml, std::string_view kind, int where, bool own_dump,
               ImportResult& result) {
  const std::optional<std::string> latitude_text = xml.Attribute("lat");
  const std::optional<std::string> longitude_text = xml.Attribute("lon");
  const std::optional<double> latitude = Degrees(latitude_text, 90.0);
  const std::optional<double> longitude = Degrees(longitude_text, 180.0);
  PointTexts texts = ReadPointTexts(xml);
  ImportedPoint point;
  point.where = where;
  point.kind = kind;
  point.name = std::move(texts.name);
  if (!latitude || !longitude) {
    // A coordinate that is there but no number is named; one that is missing is no position.
    Diagnostic notice{.code = NoticeKind::NoPosition,
                      .point = {std::string(kind), where, point.name},
                      .point_skipped = true};
    if (!latitude && latitude_text) {
      notice.code = NoticeKind::LatitudeNotNumber;
      notice.subject = *latitude_text;
    } else if (!longitude && longitude_text && latitude) {
      notice.code = NoticeKind::LongitudeNotNumber;
      notice.subject = *longitude_text;
    }
    result.notices.push_back(std::move(notice));
    return;
  }
  point.position = {*longitude, *latitude};
  point.extra_text = std::move(texts.description);
  if (own_dump) {
    point.digits = std::move(texts.comment);
  } else if (point.extra_text.empty()) {
    point.extra_text = std::move(texts.comment);
  }
  // A symbol is an icon only as a number; the names other programs give ("Flag, Blue") are not.
  if (!texts.symbol.empty() && texts.symbol.find_first_not_of("0123456789") == std::string::npos) {
    point.icon = std::move(texts.symbol);
  }
  result.Add(std::move(point));
}

// What the children of the gpx element give: waypoints, and route points in their own result
// until it is known that the file has no waypoint. Track points, by far the most elements of a
// recorded GPX, are passed over as they are read.
class GpxContent {
 public:
  GpxContent(bool own_dump, PointTaker taker) : own_dump_(own_dump) {
    result_.taker = std::move(taker);
  }

  void Take(XmlPullReader& xml) {
    const std::string_view name = xml.LocalName();
    if (name == "wpt") {
      TakePoint(xml, "waypoint", ++waypoints_, own_dump_, result_);
      routes_ = {};
    } else if (name == "rte") {
      TakeRoute(xml);
    } else {
      if (name == "trk") ++tracks_;
      SkipElement(xml);
    }
  }

  ImportResult Result() && {
    if (tracks_ > 0) {
      result_.notices.push_back(
          {.code = NoticeKind::TracksPassedOver, .number = tracks_, .point = {.kind = "track"}});
    }
    if (waypoints_ > 0 || route_points_ == 0) return std::move(result_);
    for (ImportedPoint& point : routes_.points) result_.Add(std::move(point));
    for (Diagnostic& notice : routes_.notices) result_.notices.push_back(std::move(notice));
    result_.notices.push_back({.code = NoticeKind::RoutePointsTaken});
    return std::move(result_);
  }

 private:
  void TakeRoute(XmlPullReader& xml) {
    while (true) {
      const XmlEvent event = xml.Next();
      if (Finished(event) || event == XmlEvent::EndElement) return;
      if (event != XmlEvent::StartElement) continue;
      if (xml.LocalName() == "rtept") {
        ++route_points_;
        // Once the file has shown a waypoint, its route points are only counted.
        if (waypoints_ == 0) {
          TakePoint(xml, "route point", route_points_, own_dump_, routes_);
          continue;
        }
      }
      SkipElement(xml);
    }
  }

  bool own_dump_;
  int waypoints_ = 0;
  int route_points_ = 0;
  int tracks_ = 0;
  ImportResult result_;
  ImportResult routes_;  // held: they are the points only if no waypoint follows
};

}  // namespace

ImportResult ReadGpx(std::string_view text, PointTaker taker) {
  return ReadGpxFrom(SourceOf(text), std::move(taker));
}

ImportResult ReadGpxFrom(ByteSource source, PointTaker taker) {
  bool seen = false;
  XmlPullReader xml(NotingText(std::move(source), seen));
  XmlEvent event = xml.Next();
  while (event == XmlEvent::Text) event = xml.Next();
  if (!seen && Finished(event)) {
    return FailedImport(ImportFailure::NotThisFormat,
                        {.code = ReadProblem::Empty, .format = "GPX"});
  }
  if (event == XmlEvent::StartElement && xml.LocalName() != "gpx") {
    return FailedImport(
        ImportFailure::NotThisFormat,
        {.code = ReadProblem::WrongFirstElement, .subject = "gpx", .format = "GPX"});
  }
  std::optional<GpxContent> content;
  if (event == XmlEvent::StartElement) {
    const std::optional<std::string> creator = xml.Attribute("creator");
    content.emplace(creator == kOwnCreator, std::move(taker));
    while (true) {
      event = xml.Next();
      if (Finished(event) || event == XmlEvent::EndElement) break;
      if (event == XmlEvent::StartElement) content->Take(xml);
    }
    // Whatever follows the gpx element: only the parser's check that nothing does.
    while (!Finished(event)) event = xml.Next();
  }
  if (const XmlFailure* failure = xml.Failure()) {
    return FailedImport(ImportFailure::Unreadable, XmlReadFailure(*failure));
  }
  if (!content)
    return FailedImport(ImportFailure::NotThisFormat,
                        {.code = ReadProblem::NoElement, .format = "GPX"});
  return std::move(*content).Result();
}

}  // namespace quorvane
