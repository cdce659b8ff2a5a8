// The forward transformation against PROJ: hgridshift over the same grid file where all four
// nodes carry a parameter, EPSG:15484 from PROJ's database elsewhere.

#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datum/japan_points.h"
#include "datum/tokyo_datum.h"

namespace quorvane {
namespace {

struct ContextDeleter {
  void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};
struct OperationDeleter {
  void operator()(PJ* operation) const { proj_destroy(operation); }
};
using Operation = std::unique_ptr<PJ, OperationDeleter>;

class ProjOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    proj_context_set_enable_network(context_.get(), 0);
    const std::string grid_shift =
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
        "+step +proj=hgridshift +grids=" QUORVANE_GRID_TIFF
        " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
    grid_.reset(proj_create(context_.get(), grid_shift.c_str()));
    ASSERT_TRUE(grid_) << proj_context_errno_string(context_.get(),
                                                    proj_context_errno(context_.get()));
    // EPSG's own definition of the transformation, not a pipeline written here: its parameters
    // come from the database. Its coordinates are EPSG's, latitude first.
    translation_.reset(proj_create(context_.get(), "urn:ogc:def:coordinateOperation:EPSG::15484"));
    ASSERT_TRUE(translation_) << "is proj-data installed?";
    ASSERT_STREQ(proj_get_name(translation_.get()), "Tokyo to WGS 84 (108)");
  }

  GeoPoint ByGrid(GeoPoint tokyo) const {
    const PJ_COORD out =
        proj_trans(grid_.get(), PJ_FWD, proj_coord(tokyo.longitude, tokyo.latitude, 0, 0));
    return GeoPoint{out.lp.lam, out.lp.phi};
  }
  GeoPoint ByTranslation(GeoPoint tokyo) const {
    const PJ_COORD out =
        proj_trans(translation_.get(), PJ_FWD, proj_coord(tokyo.latitude, tokyo.longitude, 0, 0));
    return GeoPoint{out.v[1], out.v[0]};
  }

  std::unique_ptr<PJ_CONTEXT, ContextDeleter> context_{proj_context_create()};
  Operation grid_;
  Operation translation_;
};

// Whether the four nodes around a point all carry a parameter, counted from the nodes' positions.
bool AllFourNodesCarryParameter(const Tky2JgdGrid& grid, GeoPoint point) {
  const GeoPoint corner = grid.NodePosition(0, 0);
  const GeoPoint far = grid.NodePosition(1, 1);
  const auto column = static_cast<std::size_t>(
      std::floor((point.longitude - corner.longitude) / (far.longitude - corner.longitude)));
  const auto row = static_cast<std::size_t>(
      std::floor((corner.latitude - point.latitude) / (corner.latitude - far.latitude)));
  return grid.Node(column, row) && grid.Node(column + 1, row) && grid.Node(column, row + 1) &&
         grid.Node(column + 1, row + 1);
}

double Difference(GeoPoint a, GeoPoint b) {
  return std::max(std::fabs(a.longitude - b.longitude), std::fabs(a.latitude - b.latitude));
}

TEST_F(ProjOracle, TenThousandPointsOverJapanAgreeWithProjByTheirMethod) {
  const Tky2JgdGrid grid = Tky2JgdGrid::Embedded();
  const TokyoDatum datum(grid);
  double worst_grid = 0, worst_translation = 0;
  int by_grid = 0, by_translation = 0;
  std::vector<GeoPoint> points = test::PointsAroundGridNodes(grid, 10'000, 20240215);
  // PROJ keeps few of the file's compressed 256-node tiles at a time: points in the order of the
  // tiles take seconds less.
  const auto tile = [](GeoPoint p) {
    return std::pair{std::floor(p.latitude / 2.0), std::floor(p.longitude / 3.0)};
  };
  std::sort(points.begin(), points.end(),
            [&tile](GeoPoint a, GeoPoint b) { return tile(a) < tile(b); });
  for (const GeoPoint& tokyo : points) {
    const DatumResult ours = datum.ToJgd2000(tokyo);
    SCOPED_TRACE(testing::Message()
                 << std::setprecision(12) << tokyo.longitude << " " << tokyo.latitude);
    ASSERT_NE(ours.method, DatumMethod::Outside);
    // A cell with a node without parameter is never interpolated: PROJ's hgridshift would pull
    // the point hundreds of metres towards the zero offset there, so it is no oracle in it.
    EXPECT_EQ(ours.method == DatumMethod::Grid, AllFourNodesCarryParameter(grid, tokyo));
    if (ours.method == DatumMethod::Grid) {
      ++by_grid;
      const double difference = Difference(ours.position, ByGrid(tokyo));
      worst_grid = std::max(worst_grid, difference);
      EXPECT_LT(difference, 1e-8);
    } else {
      ++by_translation;
      const double difference = Difference(ours.position, ByTranslation(tokyo));
      worst_translation = std::max(worst_translation, difference);
      EXPECT_LT(difference, 1e-8);
    }
  }
  // Both paths are exercised by many points, or the test proves little.
  EXPECT_GT(by_grid, 5'000);
  EXPECT_GT(by_translation, 100);
  RecordProperty("grid_points", by_grid);
  RecordProperty("translation_points", by_translation);
  std::printf("grid: %d points, largest difference %.3g deg; EPSG:15484: %d points, %.3g deg\n",
              by_grid, worst_grid, by_translation, worst_translation);
}

}  // namespace
}  // namespace quorvane
