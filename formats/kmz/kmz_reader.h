#pragma once

#include <string_view>

#include "formats/byte_source.h"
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
// The same from an archive read again from its start as often as it needs, a piece at a time:
// neither the archive nor its KML is ever held whole. A point may reach the taker before the
// entry turns out to be broken further on; the result is then the entry's failure.
[[nodiscard]] ImportResult ReadKmzFrom(const DocumentSource& archive, PointTaker taker = {});

}  // namespace quorvane
