#include <optional>

#include "formats/kmz/zlib_functions.h"
#include "platform/posix_shared_library.h"

namespace quorvane {

namespace {

std::optional<ZlibFunctions> Load() {
  const std::optional<SharedLibrary> library = SharedLibrary::Load("libz.so.1");
  ZlibFunctions functions;
  if (!library || !library->Find("inflateInit2_", functions.inflate_init2) ||
      !library->Find("inflate", functions.inflate) ||
      !library->Find("inflateEnd", functions.inflate_end) ||
      !library->Find("crc32", functions.crc32)) {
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
