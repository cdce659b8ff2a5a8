// Positions as users copy them from a map, a link or a point file.
#include "formats/typed_position.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvane {
namespace {

constexpr std::uint32_t Units(unsigned degrees, unsigned minutes, unsigned seconds,
                              unsigned fraction256) {
  return ((degrees * 60 + minutes) * 60 + seconds) * 256 + fraction256;
}

TEST(ReadTypedPosition, TakesTheFormsUsersCopy) {
  struct Case {
    std::string_view text;
    TypedPosition position;
  };
  const TokyoUnits tokyo{Units(139, 45, 30, 128), Units(35, 39, 29, 32)};
  const Case cases[] = {
      // Google Maps: latitude first.
      {"35.681236, 139.767125", GeoPoint{139.767125, 35.681236}},
      {"  35.681236,139.767125\r\n", GeoPoint{139.767125, 35.681236}},
      {"35.681236 139.767125", GeoPoint{139.767125, 35.681236}},
      {"-33.5\t-70.25", GeoPoint{-70.25, -33.5}},
      // RFC 5870, with an altitude and parameters.
      {"geo:35.681236,139.767125", GeoPoint{139.767125, 35.681236}},
      {"GEO:35.681236,139.767125,40;u=30", GeoPoint{139.767125, 35.681236}},
      {"geo:35.5,139.5;crs=WGS84;u=10", GeoPoint{139.5, 35.5}},
      // A point file's DMS pair, in its order or the other, taken as Tokyo units.
      {"139.45.30.500  35.39.29.125", tokyo},
      {" 35.39.29.125\t139.45.30.500", tokyo},
      {"139.45.30.500, 35.39.29.125", tokyo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<TypedPosition> read = ReadTypedPosition(c.text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->index(), c.position.index());
    if (const auto* point = std::get_if<GeoPoint>(&c.position)) {
      EXPECT_DOUBLE_EQ(std::get<GeoPoint>(*read).longitude, point->longitude);
      EXPECT_DOUBLE_EQ(std::get<GeoPoint>(*read).latitude, point->latitude);
    } else {
      EXPECT_EQ(std::get<TokyoUnits>(*read), std::get<TokyoUnits>(c.position));
    }
  }
}

TEST(ReadTypedPosition, RefusesWhatIsNoPosition) {
  for (const std::string_view text : {
           "", "35.681236", "Tokyo Station",
           "91, 139",          // no latitude
           "35, 181",          // no longitude
           "35.6, 139.7, 12",  // three numbers
           "35.6 139.7 12", "35.6,", "geo:35.6",
           "geo:35.6,139.7;crs=jgd2011",  // another datum
           "geo:35.6,139.7,high",
           "139.45.30.500",               // one DMS text
           "139.45.30.500 35.39.61.000",  // 61 seconds
           "139.45.30.500 35.6",          // a DMS text and degrees
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadTypedPosition(text));
  }
}

}  // namespace
}  // namespace quorvane
