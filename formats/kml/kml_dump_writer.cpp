/*
 * Writes all inputs as one KML document: Begin opens kml and Document, each Points call adds a
 * Folder of Placemarks, and End closes both, so the calls must come in that order. Every text
 * passes through XmlText.
 */
#include "formats/kml/kml_dump_writer.h"

#include <string>

#include "formats/xml_text.h"

namespace quorvane {

namespace {

// One ExtendedData entry; the name is written without escaping, so only the fixed names used here
// go through it.
void Data(std::ostream& stream, std::string_view name, std::string_view utf8) {
  stream << "          <Data name=\"" << name << "\"><value>" << XmlText(utf8)
         << "</value></Data>\n";
}

}  // namespace

void KmlDumpWriter::Begin() {
  stream_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
             "  <Document>\n";
}

void KmlDumpWriter::Points(std::string_view utf8_file, std::span<const DumpedPoint> points) {
  stream_ << "    <Folder>\n"
          << "      <name>" << XmlText(utf8_file) << "</name>\n";
  for (const DumpedPoint& point : points) {
    stream_ << "      <Placemark>\n"
            << "        <name>" << XmlText(point.name) << "</name>\n"
            << "        <description>" << XmlText(point.extra_text) << "</description>\n"
            << "        <ExtendedData>\n";
    Data(stream_, "file", utf8_file);
    Data(stream_, "index", std::to_string(point.index));
    Data(stream_, "digits", point.digits);
    Data(stream_, "longitude_dms", point.longitude_dms);
    Data(stream_, "latitude_dms", point.latitude_dms);
    if (point.position) Data(stream_, "method", PlacementName(point.position->method));
    stream_ << "        </ExtendedData>\n";
    // KML orders coordinates longitude first, then latitude, as in 139.7,35.6.
    if (point.position) {
      stream_ << "        <Point><coordinates>" << DecimalDegrees(point.position->longitude) << ','
              << DecimalDegrees(point.position->latitude) << "</coordinates></Point>\n";
    }
    stream_ << "      </Placemark>\n";
  }
  stream_ << "    </Folder>\n";
}

void KmlDumpWriter::End() {
  stream_ << "  </Document>\n"
             "</kml>\n";
}

}  // namespace quorvane
