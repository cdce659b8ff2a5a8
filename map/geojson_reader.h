#pragma once

#include <string_view>

#include "map/imported_point.h"

namespace quorvane {

// The types of the files ReadGeoJson reads, without their dots.
inline constexpr std::string_view kGeoJsonExtension = "geojson";
inline constexpr std::string_view kJsonExtension = "json";

// The points of a GeoJSON document (RFC 7946): each Point feature, each position of a
// MultiPoint; other geometries are passed over with a notice. Properties: name, extra_text
// (else description), digits (else phone, else tel), icon, sound, and the Tokyo-datum texts
// longitude_dms and latitude_dms of Quorvane's own dumps. The document is read one feature at a
// time, never held as a whole tree.
// A document that is a list is read as Quorvane's own JSON dump (--dump --format json): each
// point's texts, Tokyo-datum texts and WGS 84 position.
[[nodiscard]] ImportResult ReadGeoJson(std::string_view text);

}  // namespace quorvane
