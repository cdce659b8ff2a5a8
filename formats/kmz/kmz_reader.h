#pragma once

#include <string_view>

#include "formats/imported_point.h"

namespace quorvane {

// The type of the files ReadKmz reads, without its dot.
inline constexpr std::string_view kKmzExtension = "kmz";

// The points of a KMZ, the zipped KML that Google My Maps and Google Earth save: the KML that
// the archive holds at its root (doc.kml, else the first .kml there, as Google Earth takes it),
// read as ReadKml reads a KML; images and other files beside it are passed over. The archive is
// read by formats/kmz/zip_archive.h, with its bounds on what an entry may unpack to.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadKmz(std::string_view archive, PointTaker taker = {});

}  // namespace quorvane
