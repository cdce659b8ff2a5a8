#pragma once

#include <zlib.h>

namespace quorvane {

// The functions of zlib that reading a ZIP archive needs. On Linux the system's libz.so.1 is
// loaded when the first archive is read, not when the program starts: a conversion that reads
// no KMZ loads no compression library, and the program carries no copy of zlib, as Debian wants.
// On Windows the static zlib is linked into the program, which then needs no DLL beside it.
struct ZlibFunctions {
  decltype(&::inflateInit2_) inflate_init2 = nullptr;
  decltype(&::inflate) inflate = nullptr;
  decltype(&::inflateEnd) inflate_end = nullptr;
  decltype(&::crc32) crc32 = nullptr;
};

// zlib's functions; none when the library cannot be loaded.
[[nodiscard]] const ZlibFunctions* Zlib();

}  // namespace quorvane
