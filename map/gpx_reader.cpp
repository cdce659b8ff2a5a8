/*
 * Reads GPX text into an ImportResult with rapidxml. ReadGpx copies the text into a NUL-ended
 * buffer; ReadDocument parses it in place, refuses any DOCTYPE, and needs the first element to be
 * gpx. Each wpt directly under gpx goes through TakePoint, and tracks are only counted for a
 * notice. The rtept of every rte are taken only when there is no wpt at all. TakePoint checks lat
 * and lon with Degrees, then maps name, desc, cmt and sym onto the point, reading cmt as digits
 * when the creator marks the program's own dump.
 */
#include "map/gpx_reader.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

namespace quorvane {

namespace {

// What Quorvane's own GPX dump names as its creator: there, cmt holds the digits.
constexpr std::string_view kOwnCreator = "quorvane-convert";

// Comments and processing instructions are skipped; the DOCTYPE is kept as a node only so that
// its presence can be refused. rapidxml expands only the five predefined entities and character
// references, never one a DOCTYPE declares.
constexpr int kParseFlags = rapidxml::parse_doctype_node | rapidxml::parse_validate_closing_tags;

// rapidxml gives names and values as a pointer and a size into the parsed buffer; these views are
// valid only while that buffer lives.
std::string_view NameOf(const rapidxml::xml_base<char>* node) {
  return {node->name(), node->name_size()};
}

std::string_view ValueOf(const rapidxml::xml_base<char>* node) {
  return {node->value(), node->value_size()};
}

// The element's name without a namespace prefix ("gpx:wpt" is a wpt).
std::string_view LocalName(const rapidxml::xml_node<char>* node) {
  const std::string_view name = NameOf(node);
  // Only the first colon splits, so "a:b:wpt" gives "b:wpt".
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const rapidxml::xml_node<char>* Child(const rapidxml::xml_node<char>* parent,
                                      std::string_view name) {
  // Only direct children are searched, and the first element with that local name wins, whatever
  // its prefix.
  for (auto* child = parent->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element && LocalName(child) == name) return child;
  }
  return nullptr;
}

// The text of a child element (its character data and CDATA sections), trimmed.
std::string ChildText(const rapidxml::xml_node<char>* parent, std::string_view name) {
  const auto* child = Child(parent, name);
  if (!child) return {};
  std::string text;
  // Only data and CDATA parts directly inside the child are joined; text inside nested elements is
  // left out. <name> A <![CDATA[B]]> </name> gives "A B".
  for (auto* part = child->first_node(); part; part = part->next_sibling()) {
    if (part->type() == rapidxml::node_data || part->type() == rapidxml::node_cdata) {
      text += ValueOf(part);
    }
  }
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text that is only whitespace gives an empty string.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::optional<double> Degrees(const rapidxml::xml_node<char>* node, std::string_view name,
                              double limit) {
  // The attribute name is matched in full, including any prefix.
  const auto* attribute = node->first_attribute(name.data(), name.size());
  if (!attribute) return std::nullopt;
  std::string_view text = ValueOf(attribute);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only spaces are trimmed, and one leading '+' is dropped because from_chars does not accept it;
  // " +35.5 " gives 35.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters refuse the value: "35.5N" gives none.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // The bounds are inclusive, and the negated form also refuses the "nan" that from_chars accepts;
  // "inf" fails the upper bound.
  if (!(value >= -limit && value <= limit)) return std::nullopt;
  return value;
}

std::string PointLabel(std::string_view kind, int where) {
  return std::string(kind) + ' ' + std::to_string(where);
}

int LineOf(const std::vector<char>& buffer, const char* at) {
  const char* begin = buffer.data();
  if (at < begin || at > begin + buffer.size()) return 0;
  return 1 + static_cast<int>(std::count(begin, at, '\n'));
}

// One wpt or rtept into `result`: a point, or a notice of why it was skipped.
void TakePoint(const rapidxml::xml_node<char>* node, std::string_view kind, int where,
               bool own_dump, ImportResult& result) {
  // Both are parsed before either is checked, so the notice can name the one that failed; when
  // both are missing, it names lat.
  const std::optional<double> latitude = Degrees(node, "lat", 90.0);
  const std::optional<double> longitude = Degrees(node, "lon", 180.0);
  ImportedPoint point;
  point.where = where;
  point.kind = kind;
  point.name = ChildText(node, "name");
  if (!latitude || !longitude) {
    result.notices.push_back(
        {where,
         PointLabel(kind, where) + (point.name.empty() ? "" : " \"" + point.name + '"') +
             ": skipped, " + (latitude ? "lon" : "lat") + " is missing or no number of degrees",
         true});
    return;
  }
  // The position is stored longitude first.
  point.position = {*longitude, *latitude};
  const std::string comment = ChildText(node, "cmt");
  point.extra_text = ChildText(node, "desc");
  // In the program's own dump, cmt holds the digits and desc alone is the extra text. Elsewhere,
  // cmt fills the extra text only when desc is empty.
  if (own_dump) {
    point.digits = comment;
  } else if (point.extra_text.empty()) {
    point.extra_text = comment;
  }
  // A symbol is an icon only as a number; the names other programs give ("Flag, Blue") are not.
  if (std::string symbol = ChildText(node, "sym");
      !symbol.empty() && symbol.find_first_not_of("0123456789") == std::string::npos) {
    point.icon = std::move(symbol);
  }
  result.points.push_back(std::move(point));
}

// parse rewrites the buffer in place and the nodes point into it, so the buffer must outlive the
// document. Every text reaches the result as a copied std::string.
ImportResult ReadDocument(std::vector<char>& buffer) {
  ImportResult result;
  rapidxml::xml_document<char> document;
  try {
    // A malformed document throws parse_error; the error is turned into Unreadable with the line
    // where parsing stopped.
    document.parse<kParseFlags>(buffer.data());
  } catch (const rapidxml::parse_error& error) {
    result.failure = ImportFailure::Unreadable;
    result.failure_text = "line " + std::to_string(LineOf(buffer, error.where<char>())) +
                          ": no well-formed XML (" + error.what() + ')';
    return result;
  }
  const rapidxml::xml_node<char>* root = nullptr;
  // All top-level nodes are scanned, so a DOCTYPE is refused even when it comes after the root;
  // root is the first element found.
  for (auto* node = document.first_node(); node; node = node->next_sibling()) {
    if (node->type() == rapidxml::node_doctype) {
      result.failure = ImportFailure::Unreadable;
      result.failure_text = "a DOCTYPE declaration is refused (its entities are never expanded)";
      return result;
    }
    if (node->type() == rapidxml::node_element && !root) root = node;
  }
  // The local name is compared, so a prefixed gpx:gpx root is accepted.
  if (!root || LocalName(root) != "gpx") {
    result.failure = ImportFailure::NotThisFormat;
    result.failure_text = "no GPX document (its first element is not gpx)";
    return result;
  }
  const auto* creator = root->first_attribute("creator");
  // The creator must match exactly, case included.
  const bool own_dump = creator && ValueOf(creator) == kOwnCreator;

  int waypoints = 0;
  int tracks = 0;
  for (auto* node = root->first_node(); node; node = node->next_sibling()) {
    if (node->type() != rapidxml::node_element) continue;
    if (LocalName(node) == "wpt") {
      // Waypoints are numbered from 1 in document order, counting those that end up skipped.
      TakePoint(node, "waypoint", ++waypoints, own_dump, result);
    } else if (LocalName(node) == "trk") {
      ++tracks;
    }
  }
  if (tracks > 0) {
    // The notice has position 0 because it belongs to no point: "1 track was" or "3 tracks were".
    result.notices.push_back({0,
                              std::to_string(tracks) +
                                  (tracks == 1 ? " track was" : " tracks were") +
                                  " passed over: only waypoints become points",
                              false});
  }
  // Counts wpt elements, not points taken, so a file whose waypoints were all skipped does not
  // fall back to its routes.
  if (waypoints > 0) return result;

  // Numbering runs across all routes: two routes of 3 and 2 points give route points 1 to 5.
  int route_points = 0;
  for (auto* route = root->first_node(); route; route = route->next_sibling()) {
    if (route->type() != rapidxml::node_element || LocalName(route) != "rte") continue;
    for (auto* node = route->first_node(); node; node = node->next_sibling()) {
      if (node->type() == rapidxml::node_element && LocalName(node) == "rtept") {
        TakePoint(node, "route point", ++route_points, own_dump, result);
      }
    }
  }
  // The fallback notice appears only when at least one rtept was found.
  if (route_points > 0) {
    result.notices.push_back(
        {0, "the file has no waypoint: its route points were taken instead", false});
  }
  return result;
}

}  // namespace

ImportResult ReadGpx(std::string_view text) {
  // rapidxml parses in place and needs the text ended by a NUL.
  std::vector<char> buffer(text.begin(), text.end());
  // The terminating NUL makes the buffer one byte longer than the text.
  buffer.push_back('\0');
  return ReadDocument(buffer);
}

}  // namespace quorvane
