/*
 * Builds the bytes of a ZIP archive in memory. Each member's data, raw-deflated or stored, follows
 * its local header in `archive`. Its central-directory entry is built in `directory` and appended
 * after all the members, followed by the end record that points to it. Both headers take one
 * shared block of fields, so they agree even when a test overrides the method or the declared
 * size.
 */
#include "support/zip_builder.h"

#include <zlib.h>

#include <vector>

namespace quorvane::test_support {

namespace {

// Little-endian, keeping only the low 16 bits. Put32 of 0x04034B50 gives the bytes 50 4B 03 04.
void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string RawDeflate(std::string_view bytes) {
  z_stream stream{};
  // Negative window bits select raw deflate, which has no zlib header or trailer.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound sizes the buffer so that a single Z_FINISH call can complete. total_out then
  // trims it to the real length.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string ZipBytes(std::span<const ZipMember> members) {
  std::string archive;
  std::string directory;
  for (const ZipMember& member : members) {
    const std::string data = member.deflated ? RawDeflate(member.bytes) : member.bytes;
    const std::uint16_t method = member.method.value_or(member.deflated ? 8 : 0);
    // The CRC always covers the uncompressed bytes, whether the member is deflated or stored.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(member.bytes.data()),
                                         static_cast<uInt>(member.bytes.size())));
    // Only the uncompressed-size field takes declared_size. The compressed-size field is always
    // the real length of `data`.
    const std::uint32_t size =
        member.declared_size.value_or(static_cast<std::uint32_t>(member.bytes.size()));
    // Where this member's local header starts, taken before it is written, for the central entry.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    // The fields that both headers share, from "version needed" to the extra field's length.
    std::string common;
    // Field order: version needed 20, flags, method, time and date, CRC, compressed size,
    // uncompressed size, name length, extra length 0.
    Put16(common, 20);
    Put16(common, member.flags);
    Put16(common, method);
    Put32(common, 0x5A210000);  // a time and date in 2025
    Put32(common, crc);
    Put32(common, static_cast<std::uint32_t>(data.size()));
    Put32(common, size);
    Put16(common, static_cast<std::uint32_t>(member.name.size()));
    Put16(common, 0);

    Put32(archive, 0x04034B50);
    archive += common;
    archive += member.name;
    archive += data;

    Put32(directory, 0x02014B50);
    Put16(directory, 0x0314);  // made on Unix
    directory += common;
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += member.name;
  }
  // The central directory starts right after the last member's data.
  const auto directory_offset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054B50);
  // Disk numbers 0. The entry count for this disk and the total are both members.size().
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<std::uint32_t>(members.size()));
  Put16(archive, static_cast<std::uint32_t>(members.size()));
  Put32(archive, static_cast<std::uint32_t>(directory.size()));
  Put32(archive, directory_offset);
  // Archive comment length 0.
  Put16(archive, 0);
  return archive;
}

}  // namespace quorvane::test_support
