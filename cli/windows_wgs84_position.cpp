// Datum transformations on Windows: none, since the Windows build has no PROJ. Coordinates
// already in WGS 84 pass; others cannot be transformed.

#include "cli/wgs84_position.h"

namespace quorvane {

namespace {
constexpr std::string_view kNoTransformation =
    "the Windows version of quorvane-convert has no datum transformation";
}  // namespace

struct Wgs84Positions::Proj {};

std::string_view Wgs84Positions::HelpLines() {
  return "Dumps give WGS 84 decimal degrees, and the Windows version of quorvane-convert has\n"
         "no datum transformation: it dumps only with --datum wgs84.\n";
}

std::variant<Wgs84Positions, Wgs84Positions::Unavailable> Wgs84Positions::For(Datum datum) {
  if (datum == Datum::Wgs84) return Wgs84Positions(nullptr);
  return Unavailable{std::string(kNoTransformation), ""};
}

Wgs84Positions::Wgs84Positions(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}
Wgs84Positions::Wgs84Positions(Wgs84Positions&&) noexcept = default;
Wgs84Positions& Wgs84Positions::operator=(Wgs84Positions&&) noexcept = default;
Wgs84Positions::~Wgs84Positions() = default;

std::optional<GeoPosition> Wgs84Positions::Transformed(GeoPosition) const {
  return std::nullopt;
}

}  // namespace quorvane
