#pragma once

#include <ostream>

#include "formats/dump_writer.h"

namespace quorvane {

// One RFC 7946 FeatureCollection for all inputs: a Point feature per point, WGS 84 longitude
// and latitude, the file name and the point's texts as properties. A point without a position
// is a feature whose geometry is null, as RFC 7946 allows.
class GeoJsonDumpWriter : public DumpWriter {
 public:
  explicit GeoJsonDumpWriter(std::ostream& stream) : stream_(stream) {}
  void Begin() override;
  void Points(std::string_view utf8_file, std::span<const DumpedPoint> points) override;
  void End() override;

 private:
  std::ostream& stream_;
  bool first_ = true;
};

}  // namespace quorvane
