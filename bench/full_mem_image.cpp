/*
 * Builds the bytes of a memory-point file with every entry slot filled, and writes them to disk
 * for the benches. FullMemImage starts from an all-zero image of kFileSize bytes and fills each
 * entry at its offset after the header; WriteFullMemFile only streams that image out in one write.
 */
#include "bench/full_mem_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "memfile/mem_file.h"

namespace quorvane::bench {

std::vector<char> FullMemImage(int seed) {
  std::vector<char> image(MemFile::kFileSize, 0);
  for (int i = 0; i < MemFile::kEntryCapacity; ++i) {
    // Entry i starts at kHeaderSize + kSize * i; any byte not set below keeps the zero from the
    // vector's fill.
    char* entry = image.data() + MemFile::kHeaderSize + MemEntryLayout::kSize * i;
    entry[MemEntryLayout::kPresent] = 1;
    // The cast wraps modulo 256: i = 99 with seed = 200 gives 299, so low is 43 and the latitude's
    // last byte is 255 - 43 = 212.
    const auto low = static_cast<unsigned char>(i + seed);
    const unsigned char longitude[] = {0x1E, 0xB5, 0x68, low};
    const unsigned char latitude[] = {0x07, 0xD6, 0x54, static_cast<unsigned char>(255 - low)};
    std::copy(std::begin(longitude), std::end(longitude), entry + MemEntryLayout::kLongitude);
    std::copy(std::begin(latitude), std::end(latitude), entry + MemEntryLayout::kLatitude);
    const std::string name = "\x93\x8C\x8B\x9E\x83\x5E\x83\x8F\x81\x5B" + std::to_string(i);
    // Only the string's characters are copied; whatever follows in the name field stays zero from
    // the initial fill.
    std::copy(name.begin(), name.end(), entry + MemEntryLayout::kName);
    std::fill_n(entry + MemEntryLayout::kDigits, MemEntryLayout::kDigitBytes, '\x12');
  }
  return image;
}

bool WriteFullMemFile(const std::string& path, int seed) {
  const std::vector<char> image = FullMemImage(seed);
  std::ofstream file(path, std::ios::binary);
  file.write(image.data(), static_cast<std::streamsize>(image.size()));
  file.close();
  // The stream is checked only after close(), so a failed open, a short write and a failed close
  // all return false.
  return !file.fail();
}

}  // namespace quorvane::bench
