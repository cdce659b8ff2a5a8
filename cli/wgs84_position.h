#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/datum.h"

namespace quorvane {

// A place on the earth in WGS 84 decimal degrees, east and north positive.
struct GeoPosition {
  double longitude = 0.0;
  double latitude = 0.0;
};

// Turns the coordinate units of a memory-point file, read in a given datum, into WGS 84
// positions for maps. From the Tokyo datum the transformation is PROJ's, on Linux
// (posix_wgs84_position.cpp); the Windows build has none (windows_wgs84_position.cpp). WGS 84
// passes unchanged. Each object owns its own PROJ context, so objects never share state.
class Wgs84Positions {
 public:
  struct Unavailable {
    std::string reason;  // why the transformation cannot be had, for the user
    std::string remedy;  // what the user can do about it on this machine, if anything
  };
  // The transformation from `datum`, or why it is not available on this machine.
  [[nodiscard]] static std::variant<Wgs84Positions, Unavailable> For(Datum datum);
  // One line or two for --help on where the decimal degrees of a dump come from in this build,
  // each ended by a newline.
  [[nodiscard]] static std::string_view HelpLines();

  Wgs84Positions(Wgs84Positions&&) noexcept;
  Wgs84Positions& operator=(Wgs84Positions&&) noexcept;
  ~Wgs84Positions();

  // The WGS 84 position of a stored coordinate pair (1/256 arc-second units, east longitude
  // and north latitude), or std::nullopt when the pair is no place on the earth: a longitude
  // beyond 180 degrees or a latitude beyond 90, which only corrupt words give.
  [[nodiscard]] std::optional<GeoPosition> Position(std::uint32_t longitude_units,
                                                    std::uint32_t latitude_units) const;

 private:
  struct Proj;
  explicit Wgs84Positions(std::unique_ptr<Proj> proj);
  // A position on the earth moved by the transformation (proj_ is set).
  std::optional<GeoPosition> Transformed(GeoPosition stored) const;
  std::unique_ptr<Proj> proj_;  // null: the coordinates are WGS 84 already
};

// Coordinate units (1/256 arc-second) as degrees.
double UnitsToDegrees(std::uint32_t units);

}  // namespace quorvane
