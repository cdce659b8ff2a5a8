// Datum transformations on Linux: PROJ, loaded when a dump needs it.

#include <dlfcn.h>
#include <proj.h>

#include <cmath>
#include <string_view>

#include "cli/wgs84_position.h"

#ifndef QUORVANE_PROJ_LIBRARY
#error "QUORVANE_PROJ_LIBRARY must name PROJ's shared library"
#endif

namespace quorvane {

namespace {

// PROJ and the forty libraries it pulls in are loaded only by a dump from another datum, not by
// every start of quorvane-convert: their loading cost more than a whole conversion.
struct ProjLibrary {
  decltype(&::proj_context_create) proj_context_create = nullptr;
  decltype(&::proj_context_destroy) proj_context_destroy = nullptr;
  decltype(&::proj_context_errno) proj_context_errno = nullptr;
  decltype(&::proj_context_errno_string) proj_context_errno_string = nullptr;
  decltype(&::proj_context_get_database_path) proj_context_get_database_path = nullptr;
  decltype(&::proj_context_set_enable_network) proj_context_set_enable_network = nullptr;
  decltype(&::proj_log_func) proj_log_func = nullptr;
  decltype(&::proj_log_level) proj_log_level = nullptr;
  decltype(&::proj_create_crs_to_crs) proj_create_crs_to_crs = nullptr;
  decltype(&::proj_normalize_for_visualization) proj_normalize_for_visualization = nullptr;
  decltype(&::proj_destroy) proj_destroy = nullptr;
  decltype(&::proj_errno) proj_errno = nullptr;
  decltype(&::proj_errno_reset) proj_errno_reset = nullptr;
  decltype(&::proj_trans) proj_trans = nullptr;
  std::string failure;  // empty when every function was found
};

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

ProjLibrary LoadProj() {
  ProjLibrary proj;
  // Loaded once and kept for the life of the process, as a linked library would be.
  void* handle = ::dlopen(QUORVANE_PROJ_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    proj.failure = std::string("PROJ could not be loaded: ") + (error != nullptr ? error : "");
    return proj;
  }
  const bool found =
      Find(handle, "proj_context_create", proj.proj_context_create) &&
      Find(handle, "proj_context_destroy", proj.proj_context_destroy) &&
      Find(handle, "proj_context_errno", proj.proj_context_errno) &&
      Find(handle, "proj_context_errno_string", proj.proj_context_errno_string) &&
      Find(handle, "proj_context_get_database_path", proj.proj_context_get_database_path) &&
      Find(handle, "proj_context_set_enable_network", proj.proj_context_set_enable_network) &&
      Find(handle, "proj_log_func", proj.proj_log_func) &&
      Find(handle, "proj_log_level", proj.proj_log_level) &&
      Find(handle, "proj_create_crs_to_crs", proj.proj_create_crs_to_crs) &&
      Find(handle, "proj_normalize_for_visualization", proj.proj_normalize_for_visualization) &&
      Find(handle, "proj_destroy", proj.proj_destroy) &&
      Find(handle, "proj_errno", proj.proj_errno) &&
      Find(handle, "proj_errno_reset", proj.proj_errno_reset) &&
      Find(handle, "proj_trans", proj.proj_trans);
  if (!found)
    proj.failure = "PROJ " QUORVANE_PROJ_LIBRARY " lacks a function quorvane-convert uses";
  return proj;
}

const ProjLibrary& Library() {
  static const ProjLibrary library = LoadProj();
  return library;
}

struct ContextDeleter {
  void operator()(PJ_CONTEXT* context) const { Library().proj_context_destroy(context); }
};
struct TransformationDeleter {
  void operator()(PJ* transformation) const { Library().proj_destroy(transformation); }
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
  const int error = Library().proj_context_errno(context);
  const char* text = error != 0 ? Library().proj_context_errno_string(context, error) : nullptr;
  return text != nullptr ? text : "no transformation found";
}

}  // namespace

struct Wgs84Positions::Proj {
  // Declared first, destroyed last: the transformation holds on to its context.
  ContextPointer context;
  TransformationPointer transformation;
};

std::string_view Wgs84Positions::HelpLines() {
  return "Dumps give WGS 84 decimal degrees, transformed with PROJ from the Tokyo datum.\n";
}

std::variant<Wgs84Positions, Wgs84Positions::Unavailable> Wgs84Positions::For(Datum datum) {
  if (datum == Datum::Wgs84) return Wgs84Positions(nullptr);
  // PROJ and its EPSG database come with Debian's packages.
  constexpr std::string_view kInstallProj = "is the proj-data package installed?";
  if (!Library().failure.empty()) return Unavailable{Library().failure, std::string(kInstallProj)};

  // Declared before the context, so that it outlives the context that logs into it.
  std::string first_message;
  ContextPointer context(Library().proj_context_create());
  if (!context) return Unavailable{"PROJ could not be started", std::string(kInstallProj)};
  Library().proj_log_func(context.get(), &first_message, KeepFirstMessage);
  Library().proj_log_level(context.get(), PJ_LOG_ERROR);
  // Only what is installed counts: a dump must not depend on a download.
  Library().proj_context_set_enable_network(context.get(), 0);

  // Without its database PROJ knows no EPSG code; its own log says so only at debug level.
  if (Library().proj_context_get_database_path(context.get()) == nullptr) {
    return Unavailable{"PROJ's database proj.db was not found", std::string(kInstallProj)};
  }
  const std::string source(DatumCrs(datum));
  const std::string target(DatumCrs(Datum::Wgs84));
  TransformationPointer raw(
      Library().proj_create_crs_to_crs(context.get(), source.c_str(), target.c_str(), nullptr));
  if (!raw) return Unavailable{Reason(context.get(), first_message), std::string(kInstallProj)};
  // EPSG's geographic systems are latitude first; the positions here are longitude first.
  TransformationPointer transformation(
      Library().proj_normalize_for_visualization(context.get(), raw.get()));
  if (!transformation) {
    return Unavailable{Reason(context.get(), first_message), std::string(kInstallProj)};
  }
  raw.reset();

  // The message buffer ends here; positions that are no place on earth never reach PROJ, and a
  // failure of one point is reported by the caller.
  Library().proj_log_func(context.get(), nullptr, IgnoreMessage);
  Library().proj_log_level(context.get(), PJ_LOG_NONE);
  auto proj = std::make_unique<Proj>();
  proj->context = std::move(context);
  proj->transformation = std::move(transformation);
  return Wgs84Positions(std::move(proj));
}

Wgs84Positions::Wgs84Positions(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}
Wgs84Positions::Wgs84Positions(Wgs84Positions&&) noexcept = default;
Wgs84Positions& Wgs84Positions::operator=(Wgs84Positions&&) noexcept = default;
Wgs84Positions::~Wgs84Positions() = default;

std::optional<GeoPosition> Wgs84Positions::Transformed(GeoPosition stored) const {
  PJ* transformation = proj_->transformation.get();
  Library().proj_errno_reset(transformation);
  const PJ_COORD moved = Library().proj_trans(
      transformation, PJ_FWD, PJ_COORD{{stored.longitude, stored.latitude, 0.0, 0.0}});
  if (Library().proj_errno(transformation) != 0 || !std::isfinite(moved.lp.lam) ||
      !std::isfinite(moved.lp.phi)) {
    return std::nullopt;
  }
  return GeoPosition{moved.lp.lam, moved.lp.phi};
}

}  // namespace quorvane
