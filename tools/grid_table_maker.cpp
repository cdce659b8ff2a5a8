// Build-machine tool: reads GSI's TKY2JGD grid as a GeoTIFF (two Float32 bands, latitude and
// longitude offsets in arc-seconds) and writes the table of datum/grid_table_layout.h, which the
// library embeds as it is. Usage: grid_table_maker TKY2JGD.tif OUTPUT
//
// The table keeps only the nodes that carry a parameter (a node whose two offsets are both 0
// carries none), as exact integers of GSI's five decimals. Any value that the integers would not
// give back exactly as the file's Float32 stops the build.

#include <tiffio.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datum/grid_table_layout.h"

namespace {

using namespace quorvane::grid_table;

// GeoTIFF's tags and keys, which libtiff reads as anonymous fields.
constexpr ttag_t kModelPixelScaleTag = 33550;
// The tie point holds raster i, j, k, then model x, y, z; only 0, 1, 3 and 4 are used below.
constexpr ttag_t kModelTiepointTag = 33922;
constexpr ttag_t kGeoKeyDirectoryTag = 34735;
// Value 2 makes the tie point name a node itself; without the key, or with another value, the
// raster is read as areas.
constexpr std::uint16_t kGtRasterTypeGeoKey = 1025;
constexpr std::uint16_t kRasterPixelIsPoint = 2;

// Lets unique_ptr call TIFFClose on each way out of main.
struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Prints the message and yields false, so a bool function can end with return Fail(...).
bool Fail(const std::string& message) {
  std::fprintf(stderr, "grid_table_maker: %s\n", message.c_str());
  return false;
}

// Fetches an array tag as a count and a pointer from libtiff, failing when the tag is absent or
// has fewer than `least` elements, the number the caller indexes.
template <typename Value>
bool ReadArray(TIFF* tiff, ttag_t tag, std::uint32_t least, const Value*& values) {
  std::uint32_t count = 0;
  void* data = nullptr;
  if (TIFFGetField(tiff, tag, &count, &data) != 1 || count < least || data == nullptr) {
    return false;
  }
  values = static_cast<const Value*>(data);
  return true;
}

// west and north place node (0, 0), the steps space the nodes, and each band holds one offset per
// node in arc-seconds.
struct Grid {
  std::uint32_t columns = 0;
  std::uint32_t rows = 0;
  double west = 0, north = 0, column_step = 0, row_step = 0;
  std::vector<float> latitude, longitude;  // row-major, north row first
};

bool ReadGeometry(TIFF* tiff, Grid& grid) {
  const double* scale = nullptr;
  const double* tiepoint = nullptr;
  const std::uint16_t* keys = nullptr;
  if (!ReadArray(tiff, kModelPixelScaleTag, 3, scale) ||
      !ReadArray(tiff, kModelTiepointTag, 6, tiepoint) ||
      !ReadArray(tiff, kGeoKeyDirectoryTag, 4, keys)) {
    return Fail("the file has no GeoTIFF pixel scale, tie point or key directory");
  }
  // Key directory: a header of four shorts, then four shorts per key.
  bool pixel_is_point = false;
  // keys[3] is the number of keys; each key is its id, where its value lies (0: in the key's
  // fourth short), a count and the value.
  for (std::uint16_t k = 0; k < keys[3]; ++k) {
    const std::uint16_t* key = keys + 4 + 4 * k;
    if (key[0] == kGtRasterTypeGeoKey && key[1] == 0)
      pixel_is_point = key[3] == kRasterPixelIsPoint;
  }
  grid.column_step = scale[0];
  grid.row_step = scale[1];
  // The tie point names raster position (i, j); a raster of areas places the node of a pixel at
  // its centre.
  const double centre = pixel_is_point ? 0.0 : 0.5;
  // Example: raster (0, 0) tied at longitude 122.0 with a column step of 0.0125 gives, for areas,
  // west = 122.0 + 0.5 × 0.0125 = 122.00625; for points, 122.0.
  grid.west = tiepoint[3] + (centre - tiepoint[0]) * grid.column_step;
  // Rows run southward, so the half step is taken off the latitude rather than added.
  grid.north = tiepoint[4] - (centre - tiepoint[1]) * grid.row_step;
  return true;
}

bool ReadBands(TIFF* tiff, Grid& grid) {
  std::uint16_t samples = 0, bits = 0, format = 0, planar = 0;
  std::uint32_t tile_width = 0, tile_height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &grid.columns);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &grid.rows);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  if (samples != 2 || bits != 32 || format != SAMPLEFORMAT_IEEEFP ||
      planar != PLANARCONFIG_SEPARATE || !TIFFIsTiled(tiff)) {
    return Fail("expected two Float32 bands, tiled, one plane per band");
  }
  // Columns must fit the 16-bit column numbers that WriteTable stores in each GridRun.
  if (grid.columns > 0xFFFF || grid.rows == 0 || grid.columns == 0) {
    return Fail("unexpected grid size");
  }
  TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_width);
  TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_height);
  const std::size_t nodes = std::size_t{grid.columns} * grid.rows;
  grid.latitude.assign(nodes, 0.0f);
  grid.longitude.assign(nodes, 0.0f);
  // One tile-sized buffer, reused for every tile of both bands.
  std::vector<float> tile(TIFFTileSize(tiff) / sizeof(float));
  for (std::uint16_t band = 0; band < 2; ++band) {
    std::vector<float>& target = band == 0 ? grid.latitude : grid.longitude;
    // Tiles at the right and bottom edges can reach past the grid; the inner loops copy only the
    // cells inside it.
    for (std::uint32_t y = 0; y < grid.rows; y += tile_height) {
      for (std::uint32_t x = 0; x < grid.columns; x += tile_width) {
        // With one plane per band, the sample argument picks latitude (0) or longitude (1).
        if (TIFFReadTile(tiff, tile.data(), x, y, 0, band) < 0) return Fail("a tile is unreadable");
        for (std::uint32_t ty = 0; ty < tile_height && y + ty < grid.rows; ++ty) {
          for (std::uint32_t tx = 0; tx < tile_width && x + tx < grid.columns; ++tx) {
            target[std::size_t{y + ty} * grid.columns + x + tx] = tile[ty * tile_width + tx];
          }
        }
      }
    }
  }
  return true;
}

// Turns an offset into integer units; none when it is NaN, beyond kLargestOffsetUnits, or not
// given back as the same float by dividing the units again.
std::optional<std::int32_t> Units(float arc_seconds) {
  const double units = std::round(static_cast<double>(arc_seconds) * kUnitsPerArcSecond);
  // Negated so that NaN, for which every comparison is false, is refused too.
  if (!(std::fabs(units) <= kLargestOffsetUnits)) return std::nullopt;
  if (static_cast<float>(units / kUnitsPerArcSecond) != arc_seconds) return std::nullopt;
  return static_cast<std::int32_t>(units);
}

// Copies the value's bytes as they lie in memory; main's static_assert makes that little-endian.
template <typename Value>
void Append(std::vector<unsigned char>& bytes, const Value& value) {
  const auto* first = reinterpret_cast<const unsigned char*>(&value);
  bytes.insert(bytes.end(), first, first + sizeof(Value));
}

// Writes the low kOffsetBytes bytes of the two's complement value, least significant first.
void AppendOffset(std::vector<unsigned char>& bytes, std::int32_t units) {
  const auto bits = static_cast<std::uint32_t>(units);
  for (std::size_t i = 0; i < kOffsetBytes; ++i) bytes.push_back((bits >> (8 * i)) & 0xFF);
}

// Writes the header, rows + 1 first-run indices, the runs, then a latitude and a longitude offset
// per node with a parameter, in row order; row r's runs are those from row_first_run[r] up to
// row_first_run[r + 1].
bool WriteTable(const Grid& grid, const char* path) {
  std::vector<std::uint32_t> row_first_run;
  std::vector<GridRun> runs;
  std::vector<unsigned char> offsets;
  std::uint32_t nodes = 0;
  for (std::uint32_t row = 0; row < grid.rows; ++row) {
    row_first_run.push_back(static_cast<std::uint32_t>(runs.size()));
    bool in_run = false;
    for (std::uint32_t column = 0; column < grid.columns; ++column) {
      const std::size_t i = std::size_t{row} * grid.columns + column;
      // A node with both offsets 0 ends the current run.
      const bool present = grid.latitude[i] != 0.0f || grid.longitude[i] != 0.0f;
      if (!present) {
        in_run = false;
        continue;
      }
      const auto latitude = Units(grid.latitude[i]);
      const auto longitude = Units(grid.longitude[i]);
      if (!latitude || !longitude) {
        return Fail("node " + std::to_string(column) + "," + std::to_string(row) +
                    " is no exact five-decimal offset");
      }
      if (!in_run) {
        // Example: nodes at columns 3, 4, 5 and 9 of a row make runs {3, 6, n} and {9, 10, n + 3},
        // n being the nodes counted before; end_column is one past the last.
        runs.push_back(GridRun{static_cast<std::uint16_t>(column), 0, nodes});
        in_run = true;
      }
      runs.back().end_column = static_cast<std::uint16_t>(column + 1);
      AppendOffset(offsets, *latitude);
      AppendOffset(offsets, *longitude);
      ++nodes;
    }
  }
  // The closing entry lets the last row's runs end like every other row's.
  row_first_run.push_back(static_cast<std::uint32_t>(runs.size()));

  GridTableHeader header{};
  header.magic = kMagic;
  header.columns = grid.columns;
  header.rows = grid.rows;
  header.west_longitude = grid.west;
  header.north_latitude = grid.north;
  header.column_step = grid.column_step;
  header.row_step = grid.row_step;
  header.run_count = static_cast<std::uint32_t>(runs.size());
  header.node_count = nodes;

  std::vector<unsigned char> bytes;
  Append(bytes, header);
  for (std::uint32_t first : row_first_run) Append(bytes, first);
  for (const GridRun& run : runs) Append(bytes, run);
  bytes.insert(bytes.end(), offsets.begin(), offsets.end());

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Fail(std::string("cannot write ") + path);
  std::printf("grid table: %u x %u nodes, %u with a parameter in %zu runs, %zu bytes\n",
              grid.columns, grid.rows, nodes, runs.size(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  static_assert(std::endian::native == std::endian::little, "the table is written as it lies");
  if (argc != 3) {
    std::fprintf(stderr, "usage: grid_table_maker TKY2JGD.tif OUTPUT\n");
    return 2;
  }
  // libtiff warns about every GeoTIFF tag it does not know itself; they are read here anyway.
  TIFFSetWarningHandler(nullptr);
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(argv[1], "r"));
  // The comma operator prints the message, then returns 1.
  if (!tiff) return Fail(std::string("cannot open ") + argv[1]), 1;
  Grid grid;
  // The || stops at the first step that fails, which has already printed why.
  if (!ReadGeometry(tiff.get(), grid) || !ReadBands(tiff.get(), grid)) return 1;
  return WriteTable(grid, argv[2]) ? 0 : 1;
}
