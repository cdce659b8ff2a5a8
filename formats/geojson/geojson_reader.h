#pragma once

#include <string_view>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// The types of the files ReadGeoJson reads, without their dots.
inline constexpr std::string_view kGeoJsonExtension = "geojson";
inline constexpr std::string_view kJsonExtension = "json";

// The points of a GeoJSON document (RFC 7946): each Point feature, each position of a
// MultiPoint; other geometries are passed over with a notice, and a document none of whose
// features has a geometry is refused. Properties: name (else title, Title, or the name a saved
// place of Google's export keeps in location.name or Location's "Business Name"), extra_text
// (else description, else the saved place's location.address or Location's "Address"), digits
// (else phone, else tel), icon, sound, and the Tokyo-datum texts longitude_dms and latitude_dms
// of Quorvane's own dumps. A saved place at 0,0, the export's mark of one without a position, is
// skipped with a notice. The document is read one feature at a time, never held as a whole tree.
// A document that is a list is read as Quorvane's own JSON dump (--dump --format json): each
// point's texts, Tokyo-datum texts and WGS 84 position.
// With a `taker`, each point goes to it as it is read (ImportResult::taker).
[[nodiscard]] ImportResult ReadGeoJson(std::string_view text, PointTaker taker = {});
// The same from its bytes as they come, never held whole. A GeoJSON document is read twice: a
// member named twice counts last, so a first reading finds which member named "features" holds
// the points, and the second gives them.
[[nodiscard]] ImportResult ReadGeoJsonFrom(const DocumentSource& document, PointTaker taker = {});

}  // namespace quorvane
