#include "import/prepared_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Points whose texts the compact store could run together or lose: empty ones, a CP932 text
// with a zero-like and a backslash-like second byte, a text as long as a record's field.
std::vector<PreparedPoint> Awkward() {
  return {
      {"", "", "", "", "", 1, 0},
      {"\x83\x5C\x81\x40", "a", "0312345678", "139.45.30.500", " 35.39.29.123", 31, 64},
      {std::string(64, 'n'), std::string(64, 'x'), std::string(22, '9'), "139.00.00.000",
       " 35.00.00.000", 7, 3},
      {"b", "", "1", "", "", 2, 1},
  };
}

TEST(PreparedPoints, GiveBackEveryPointAsItWasStored) {
  const std::vector<PreparedPoint> points = Awkward();
  PreparedPoints stored;
  for (const PreparedPoint& point : points) stored.push_back(point);
  ASSERT_EQ(stored.size(), points.size());
  for (std::size_t k = 0; k < points.size(); ++k) EXPECT_EQ(stored[k], points[k]) << k;
  EXPECT_EQ(stored.Slice(0, points.size()), points);
  EXPECT_EQ(stored.Slice(1, 2), std::vector<PreparedPoint>(points.begin() + 1, points.begin() + 3));
  EXPECT_EQ(stored.Slice(3, 200).size(), 1u) << "a slice ends with the points";
}

TEST(PreparedPoints, AppendKeepsBothInOrder) {
  const std::vector<PreparedPoint> points = Awkward();
  PreparedPoints first{points[0], points[1]};
  const PreparedPoints second{points[2], points[3]};
  first.Append(PreparedPoints(second));
  EXPECT_EQ(first, (PreparedPoints{points[0], points[1], points[2], points[3]}));
  EXPECT_NE(first, second);
  // Into an empty store, the points come as they are.
  PreparedPoints empty;
  empty.Append(PreparedPoints(second));
  EXPECT_EQ(empty, second);
}

}  // namespace
}  // namespace quorvane
