// 地図で開く hands the desktop a KML that a real map reader takes: GDAL's ogrinfo (gdal-bin, a
// Linux program that scripts/install-deps.sh installs) finds every point in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dialog/points_window_behaviour.h"
#include "recording_points_face.h"
#include "support/scripted_file_system.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {
namespace {

// ogrinfo's summary of every layer of `path`.
std::string OgrSummary(const std::string& path) {
  const std::string command = "ogrinfo -ro -al -so '" + path + "' 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    if (::pclose(pipe) != 0) output += "\n(ogrinfo failed)";
  }
  return output;
}

TEST(PointsWindowOgrinfo, TheOpenedKmlHoldsEveryPoint) {
  TempFolder folder;
  TempFolder temporary;
  MemImageBuilder image = TokyoTowerImage();
  // Two more points at the worked example's place, the last with a tab and an ampersand that
  // the KML must escape.
  for (int i = 1; i < 3; ++i) {
    image.Present(i)
        .Name(i, i == 1 ? "A&B" : "<x>\t")
        .Longitude(i, {0x1E, 0xB1, 0xA8, 65})
        .Latitude(i, {0x07, 0xD5, 0xC4, 32});
  }
  const std::string input = NativeName(image.WriteTo(folder / "three.mem"));

  RecordingPointsFace face;
  face.temporary_folder = NativeName(temporary.Path());
  ScriptedFileSystem files;
  PointsWindowBehaviour behaviour(face, files);
  behaviour.Start();
  behaviour.Refresh({quorvane::NativeName(input), 1, 0});
  behaviour.OnOpenOnMap();
  ASSERT_EQ(face.opened.size(), 1u);

  const std::string summary = OgrSummary(face.opened[0]);
  ASSERT_EQ(summary.find("ogrinfo: not found"), std::string::npos)
      << "ogrinfo is not installed (gdal-bin; scripts/install-deps.sh installs it)";
  EXPECT_NE(summary.find("Feature Count: 3"), std::string::npos) << summary;
  // In WGS 84, where the window's table puts the worked example.
  EXPECT_NE(summary.find("Extent: (139.688511, 35.661328)"), std::string::npos) << summary;
}

}  // namespace
}  // namespace quorvane::test_support
