#include "datum/tokyo_datum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <numbers>

#include "datum/japan_points.h"

namespace quorvane {
namespace {

GeoPoint Dms(int longitude_degrees, int longitude_minutes, double longitude_seconds,
             int latitude_degrees, int latitude_minutes, double latitude_seconds) {
  return GeoPoint{longitude_degrees + longitude_minutes / 60.0 + longitude_seconds / 3600.0,
                  latitude_degrees + latitude_minutes / 60.0 + latitude_seconds / 3600.0};
}

// The distance between two nearby positions in metres, on a sphere of the earth's largest
// radius of curvature, which overstates it slightly.
double Metres(GeoPoint a, GeoPoint b) {
  constexpr double kMetresPerDegree = 6'400'000.0 * std::numbers::pi / 180.0;
  const double north = (a.latitude - b.latitude) * kMetresPerDegree;
  const double east = (a.longitude - b.longitude) * kMetresPerDegree *
                      std::cos(a.latitude * std::numbers::pi / 180.0);
  return std::hypot(north, east);
}

// On the shore of Tokyo Bay at Kasai, Edogawa: a cell picked from the table among those whose
// four nodes include some with a parameter and some without (checked below).
constexpr GeoPoint kTokyoBayShore{139.8563, 35.6208};

TEST(TokyoDatum, NamedPlacesAreTakenByTheirMethod) {
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  struct Case {
    const char* place;
    GeoPoint tokyo;
    DatumMethod method;
  };
  const Case cases[] = {
      {"the Tokyo datum's origin", Dms(139, 44, 40.5020, 35, 39, 17.5148), DatumMethod::Grid},
      {"Sapporo", {141.3544, 43.0621}, DatumMethod::Grid},
      {"Osaka", {135.5023, 34.6937}, DatumMethod::Grid},
      {"Fukuoka", {130.4017, 33.5904}, DatumMethod::Grid},
      {"Naha", {127.6809, 26.2124}, DatumMethod::Grid},
      {"Tokyo Bay shore", kTokyoBayShore, DatumMethod::ThreeParameter},
      {"the Pacific off Boso", {141.5, 34.5}, DatumMethod::ThreeParameter},
      // Minamitorishima lies east of the grid, in EPSG:15484's area.
      {"Minamitorishima", {153.9811, 24.2867}, DatumMethod::ThreeParameter},
      {"Guam, south of the area", {144.7937, 13.4443}, DatumMethod::Outside},
      {"west of the area", {121.5, 25.0}, DatumMethod::Outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const DatumResult result = datum.ToJgd2000(c.tokyo);
    EXPECT_EQ(result.method, c.method);
    if (c.method == DatumMethod::Outside) {
      EXPECT_EQ(result.position.longitude, c.tokyo.longitude);
      EXPECT_EQ(result.position.latitude, c.tokyo.latitude);
    } else {
      // Tokyo-datum positions in Japan move some 400-500 m to the north-west.
      const double moved = Metres(result.position, c.tokyo);
      EXPECT_GT(moved, 300.0);
      EXPECT_LT(moved, 700.0);
      EXPECT_LT(result.position.longitude, c.tokyo.longitude);
      EXPECT_GT(result.position.latitude, c.tokyo.latitude);
    }
  }
}

TEST(TokyoDatum, TheTokyoBayPointLiesInACellWithAndWithoutParameters) {
  const Tky2JgdGrid grid = Tky2JgdGrid::Embedded();
  const GeoPoint corner = grid.NodePosition(0, 0);
  const GeoPoint far = grid.NodePosition(1, 1);
  const auto column = static_cast<std::size_t>((kTokyoBayShore.longitude - corner.longitude) /
                                               (far.longitude - corner.longitude));
  const auto row = static_cast<std::size_t>((corner.latitude - kTokyoBayShore.latitude) /
                                            (corner.latitude - far.latitude));
  int with_parameter = 0;
  for (std::size_t dy = 0; dy < 2; ++dy) {
    for (std::size_t dx = 0; dx < 2; ++dx)
      with_parameter += grid.Node(column + dx, row + dy) ? 1 : 0;
  }
  EXPECT_GT(with_parameter, 0);
  EXPECT_LT(with_parameter, 4);
}

// GSI gives the origin's position on JGD2000 as 139°44′28.8869″E 35°39′29.1572″N; the grid puts
// it 0.7 m from there. A check independent of PROJ, for the Windows build too: a wrong sign or
// unit of the offsets would be off by hundreds of metres.
TEST(TokyoDatum, OriginLandsOnItsJgd2000Position) {
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  const DatumResult result = datum.ToJgd2000(Dms(139, 44, 40.5020, 35, 39, 17.5148));
  EXPECT_LT(Metres(result.position, Dms(139, 44, 28.8869, 35, 39, 29.1572)), 1.0);
}

// Where the grid ends the forward transformation jumps by metres (by hundreds of metres at some
// remote islands, whose Tokyo-datum positions were far off): in a strip as wide as the jump, two
// Tokyo positions can give the same JGD2000 position (the inverse gives the grid's), and some
// JGD2000 positions have none (the inverse gives EPSG:15484's). Everywhere else the round trips
// return to the millimetre, and the inverse's answer is always placed by the method it names.
TEST(TokyoDatum, RoundTripsReturnWithinAMillimetre) {
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  double worst_there_and_back = 0, worst_back_and_there = 0;
  int by_grid = 0, folds = 0, gaps = 0;
  for (const GeoPoint& point :
       test::PointsAroundGridNodes(Tky2JgdGrid::Embedded(), 10'000, 20240216)) {
    SCOPED_TRACE(testing::Message()
                 << std::setprecision(12) << point.longitude << " " << point.latitude);
    // The point as a Tokyo-datum position, there and back.
    const DatumResult there = datum.ToJgd2000(point);
    ASSERT_NE(there.method, DatumMethod::Outside);
    by_grid += there.method == DatumMethod::Grid ? 1 : 0;
    const DatumResult back = datum.FromJgd2000(there.position);
    const DatumResult again = datum.ToJgd2000(back.position);
    EXPECT_EQ(again.method, back.method);
    EXPECT_LT(Metres(again.position, there.position), 0.001) << "no Tokyo position of it";
    const double there_and_back = Metres(back.position, point);
    if (there_and_back >= 0.001 && back.method == DatumMethod::Grid &&
        there.method == DatumMethod::ThreeParameter) {
      ++folds;
    } else {
      EXPECT_EQ(back.method, there.method);
      EXPECT_LT(there_and_back, 0.001);
      worst_there_and_back = std::max(worst_there_and_back, there_and_back);
    }

    // The point as a JGD2000 position, back and there again.
    const DatumResult from = datum.FromJgd2000(point);
    ASSERT_NE(from.method, DatumMethod::Outside);
    const DatumResult to = datum.ToJgd2000(from.position);
    if (to.method != from.method) {
      EXPECT_EQ(from.method, DatumMethod::ThreeParameter);
      ++gaps;
      continue;
    }
    const double back_and_there = Metres(to.position, point);
    EXPECT_LT(back_and_there, 0.001);
    worst_back_and_there = std::max(worst_back_and_there, back_and_there);
  }
  EXPECT_GT(by_grid, 5'000);
  EXPECT_LT(folds, 50);
  EXPECT_LT(gaps, 50);
  std::printf(
      "round trips: worst %.3g m (Tokyo and back), %.3g m (JGD2000 and back); %d folds, %d gaps\n",
      worst_there_and_back, worst_back_and_there, folds, gaps);
}

TEST(TokyoDatum, InverseRefusesPositionsOutsideTheArea) {
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  for (const GeoPoint outside : {GeoPoint{144.79, 13.44}, GeoPoint{121.99, 30.0},
                                 GeoPoint{154.01, 30.0}, GeoPoint{140.0, 46.01}}) {
    const DatumResult result = datum.FromJgd2000(outside);
    EXPECT_EQ(result.method, DatumMethod::Outside);
    EXPECT_EQ(result.position.longitude, outside.longitude);
    EXPECT_EQ(result.position.latitude, outside.latitude);
  }
}

}  // namespace
}  // namespace quorvane
