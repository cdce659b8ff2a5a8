/*
 * Gives the functions of the zlib linked into the program, so Zlib here never returns null.
 */
#include "formats/kmz/zlib_functions.h"

namespace quorvane {

const ZlibFunctions* Zlib() {
  static const ZlibFunctions kLinked{&::inflateInit2_, &::inflate, &::inflateEnd, &::crc32};
  return &kLinked;
}

}  // namespace quorvane
