#include "cli/wgs84_position.h"

#include <proj.h>

#include <cmath>

namespace quorvane {

namespace {

struct ContextDeleter {
  void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};
struct TransformationDeleter {
  void operator()(PJ* transformation) const { proj_destroy(transformation); }
};
using ContextPointer = std::unique_ptr<PJ_CONTEXT, ContextDeleter>;
using TransformationPointer = std::unique_ptr<PJ, TransformationDeleter>;

// PROJ's own words for the first failure say more than its error codes and than the failures
// that follow from it; they are kept here instead of being written to standard error.
void KeepFirstMessage(void* first_message, int level, const char* message) {
  auto& kept = *static_cast<std::string*>(first_message);
  if (level == PJ_LOG_ERROR && message != nullptr && kept.empty()) kept = message;
}

void IgnoreMessage(void*, int, const char*) {}

std::string Reason(PJ_CONTEXT* context, const std::string& first_message) {
  if (!first_message.empty()) return first_message;
  const int error = proj_context_errno(context);
  const char* text = error != 0 ? proj_context_errno_string(context, error) : nullptr;
  return text != nullptr ? text : "no transformation found";
}

}  // namespace

struct Wgs84Positions::Proj {
  // Declared first, destroyed last: the transformation holds on to its context.
  ContextPointer context;
  TransformationPointer transformation;
};

double UnitsToDegrees(std::uint32_t units) {
  constexpr double kUnitsPerDegree = 256.0 * 3600.0;
  return units / kUnitsPerDegree;
}

std::variant<Wgs84Positions, Wgs84Positions::Unavailable> Wgs84Positions::For(Datum datum) {
  if (datum == Datum::Wgs84) return Wgs84Positions(nullptr);

  // Declared before the context, so that it outlives the context that logs into it.
  std::string first_message;
  ContextPointer context(proj_context_create());
  if (!context) return Unavailable{"PROJ could not be started"};
  proj_log_func(context.get(), &first_message, KeepFirstMessage);
  proj_log_level(context.get(), PJ_LOG_ERROR);
  // Only what is installed counts: a dump must not depend on a download.
  proj_context_set_enable_network(context.get(), 0);

  // Without its database PROJ knows no EPSG code; its own log says so only at debug level.
  if (proj_context_get_database_path(context.get()) == nullptr) {
    return Unavailable{"PROJ's database proj.db was not found"};
  }
  const std::string source(DatumCrs(datum));
  const std::string target(DatumCrs(Datum::Wgs84));
  TransformationPointer raw(
      proj_create_crs_to_crs(context.get(), source.c_str(), target.c_str(), nullptr));
  if (!raw) return Unavailable{Reason(context.get(), first_message)};
  // EPSG's geographic systems are latitude first; the positions here are longitude first.
  TransformationPointer transformation(proj_normalize_for_visualization(context.get(), raw.get()));
  if (!transformation) return Unavailable{Reason(context.get(), first_message)};
  raw.reset();

  // The message buffer ends here; positions that are no place on earth never reach PROJ, and a
  // failure of one point is reported by the caller.
  proj_log_func(context.get(), nullptr, IgnoreMessage);
  proj_log_level(context.get(), PJ_LOG_NONE);
  auto proj = std::make_unique<Proj>();
  proj->context = std::move(context);
  proj->transformation = std::move(transformation);
  return Wgs84Positions(std::move(proj));
}

Wgs84Positions::Wgs84Positions(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}
Wgs84Positions::Wgs84Positions(Wgs84Positions&&) noexcept = default;
Wgs84Positions& Wgs84Positions::operator=(Wgs84Positions&&) noexcept = default;
Wgs84Positions::~Wgs84Positions() = default;

std::optional<GeoPosition> Wgs84Positions::Position(std::uint32_t longitude_units,
                                                    std::uint32_t latitude_units) const {
  const GeoPosition stored{UnitsToDegrees(longitude_units), UnitsToDegrees(latitude_units)};
  if (stored.longitude > 180.0 || stored.latitude > 90.0) return std::nullopt;
  if (!proj_) return stored;

  PJ* transformation = proj_->transformation.get();
  proj_errno_reset(transformation);
  const PJ_COORD moved =
      proj_trans(transformation, PJ_FWD, proj_coord(stored.longitude, stored.latitude, 0.0, 0.0));
  if (proj_errno(transformation) != 0 || !std::isfinite(moved.lp.lam) ||
      !std::isfinite(moved.lp.phi)) {
    return std::nullopt;
  }
  return GeoPosition{moved.lp.lam, moved.lp.phi};
}

}  // namespace quorvane
