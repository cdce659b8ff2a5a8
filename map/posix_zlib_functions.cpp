#include <dlfcn.h>

#include <optional>

#include "map/zlib_functions.h"

namespace quorvane {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

std::optional<ZlibFunctions> Load() {
  // Kept loaded for the rest of the program: its functions are used by every archive after.
  void* library = ::dlopen("libz.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  ZlibFunctions functions;
  if (!Find(library, "inflateInit2_", functions.inflate_init2) ||
      !Find(library, "inflate", functions.inflate) ||
      !Find(library, "inflateEnd", functions.inflate_end) ||
      !Find(library, "crc32", functions.crc32)) {
    ::dlclose(library);
    return std::nullopt;
  }
  return functions;
}

}  // namespace

const ZlibFunctions* Zlib() {
  // Loaded once, by whichever thread reads the first archive, and never changed after.
  static const std::optional<ZlibFunctions> loaded = Load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorvane
