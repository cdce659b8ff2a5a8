#include "formats/gpx/gpx_dump_writer.h"

#include <string>

#include "formats/xml_text.h"

namespace quorvane {

namespace {

void Element(std::ostream& stream, std::string_view name, std::string_view utf8) {
  if (utf8.empty()) return;
  stream << "    <" << name << '>' << XmlText(utf8) << "</" << name << ">\n";
}

}  // namespace

void GpxDumpWriter::Begin() {
  stream_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<gpx version=\"1.1\" creator=\"quorvane-convert\" "
             "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
}

void GpxDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  for (const DumpedPoint& point : points) {
    if (!point.position) continue;
    stream_ << "  <wpt lat=\"" << DecimalDegrees(point.position->latitude) << "\" lon=\""
            << DecimalDegrees(point.position->longitude) << "\">\n";
    // The order GPX 1.1 prescribes: name, cmt, desc, src, sym. The source of the data names the
    // file and, as GPX means src to tell how far the position can be trusted, the method that
    // placed it: "points.mem (TKY2JGD grid)".
    Element(stream_, "name", point.name);
    Element(stream_, "cmt", point.digits);
    Element(stream_, "desc", point.extra_text);
    Element(
        stream_, "src",
        std::string(utf8_file) + " (" + std::string(PlacementName(point.position->method)) + ')');
    Element(stream_, "sym", symbol_);
    stream_ << "  </wpt>\n";
  }
}

void GpxDumpWriter::End() {
  stream_ << "</gpx>\n";
}

}  // namespace quorvane
