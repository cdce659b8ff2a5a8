#pragma once

#include "datum/geo_point.h"

namespace quorvane {

// EPSG's 3-parameter transformation "Tokyo to WGS 84 (108)" (EPSG:15484): the Tokyo-datum
// position on the Bessel 1841 ellipsoid taken to earth-centred coordinates, moved by
// (-146.414, +507.337, +680.507) m and read back on the WGS 84 ellipsoid. Heights are 0 on both
// sides, as a memory-point file has none. About 9 m from GSI's grid on the main islands; it
// places what the grid does not cover.
[[nodiscard]] GeoPoint TokyoToWgs84ByTranslation(GeoPoint tokyo);

}  // namespace quorvane
