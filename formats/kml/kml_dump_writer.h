#pragma once

#include <ostream>

#include "formats/dump_writer.h"

namespace quorvane {

// One KML 2.2 document for all inputs, a Folder per input named after its file (so a file
// without points is still there, empty): a Placemark per point with the name, the second text
// as description and the file, index, digits and stored coordinate texts as ExtendedData. A
// point without a position is a Placemark without a Point.
class KmlDumpWriter : public DumpWriter {
 public:
  explicit KmlDumpWriter(std::ostream& stream) : stream_(stream) {}
  void Begin() override;
  void Points(std::string_view utf8_file, std::span<const DumpedPoint> points) override;
  void End() override;

 private:
  std::ostream& stream_;
};

}  // namespace quorvane
