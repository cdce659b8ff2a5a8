#include "formats/kmz/zip_archive.h"

#include <algorithm>

#include "formats/kmz/zlib_functions.h"
#include "text/utf8.h"

namespace quorvane {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kDirectorySignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;

constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kStrongEncryptionFlag = 0x0040;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kAesEncrypted = 99;  // WinZip's AES, a method of its own

// A field that holds all ones says that the real value is in a ZIP64 record.
constexpr std::uint16_t kZip64Count = 0xFFFF;
constexpr std::uint32_t kZip64Value = 0xFFFFFFFF;

std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2))
                                                          << 16;
}

ZipDirectory Refused(Diagnostic failure) {
  ZipDirectory directory;
  directory.failure = std::move(failure);
  return directory;
}

// The end record's position: the last signature whose comment reaches exactly to the end.
std::optional<std::size_t> EndRecord(std::string_view archive) {
  if (archive.size() < kEndSize) return std::nullopt;
  const std::size_t last = archive.size() - kEndSize;
  const std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
  for (std::size_t at = last + 1; at-- > first;) {
    if (U32(archive, at) == kEndSignature &&
        at + kEndSize + U16(archive, at + 20) == archive.size()) {
      return at;
    }
  }
  // A comment that runs past the end: the archive was cut inside it.
  for (std::size_t at = last + 1; at-- > first;) {
    if (U32(archive, at) == kEndSignature) return at;
  }
  return std::nullopt;
}

Diagnostic EntryFailure(const ZipEntry& entry, ReadProblem problem) {
  return {.code = problem, .entry = ShownEntryName(entry.name)};
}

// Inflates raw deflate data into at most `most` bytes; none when it is broken or would give
// more, which `too_much` then tells.
std::optional<std::string> Inflate(const ZlibFunctions& zlib, std::string_view data,
                                   std::uint64_t most, bool& too_much) {
  z_stream stream{};
  if (zlib.inflate_init2(&stream, -MAX_WBITS, ZLIB_VERSION, static_cast<int>(sizeof stream)) !=
      Z_OK) {
    return std::nullopt;
  }
  std::string out;
  // All that may be held, at once: growing as the data comes would hold up to twice as much.
  out.reserve(static_cast<std::size_t>(most) + 1);
  constexpr std::size_t kChunk = 64 * 1024;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (status == Z_OK) {
    // One byte more than allowed is room enough to see that the entry is longer.
    const std::uint64_t room = most + 1 - out.size();
    const std::size_t grow = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, room));
    const std::size_t before = out.size();
    out.resize(before + grow);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    stream.avail_out = static_cast<uInt>(grow);
    status = zlib.inflate(&stream, Z_NO_FLUSH);
    out.resize(before + grow - stream.avail_out);
    if (out.size() > most) {
      too_much = true;
      zlib.inflate_end(&stream);
      return std::nullopt;
    }
    // No progress with input left means the data is cut short.
    if (status == Z_OK && stream.avail_out != 0 && stream.avail_in == 0) status = Z_BUF_ERROR;
  }
  zlib.inflate_end(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::uint32_t Crc32(const ZlibFunctions& zlib, std::string_view bytes) {
  uLong crc = zlib.crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t part = std::min<std::size_t>(bytes.size() - at, 1U << 30);
    crc =
        zlib.crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(part));
    at += part;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

std::string ShownEntryName(std::string_view name) {
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    const Utf8Character character = DecodeUtf8At(name, at);
    const bool control = character.valid && (character.code < 0x20 || character.code == 0x7F);
    if (character.valid && !control) {
      shown.append(name.substr(at, character.length));
      at += character.length;
    } else {
      shown += '?';
      at += character.valid ? character.length : 1;
    }
  }
  return shown;
}

ZipDirectory ReadZipDirectory(std::string_view archive) {
  const std::optional<std::size_t> end = EndRecord(archive);
  if (!end) {
    return Refused(
        {.code = archive.starts_with("PK") ? ReadProblem::ZipEndMissing : ReadProblem::NotZip});
  }
  if (*end + kEndSize + U16(archive, *end + 20) > archive.size()) {
    return Refused({.code = ReadProblem::ZipCommentCut});
  }
  if (*end >= kZip64LocatorSize &&
      U32(archive, *end - kZip64LocatorSize) == kZip64LocatorSignature) {
    return Refused({.code = ReadProblem::Zip64});
  }
  const std::uint16_t disk = U16(archive, *end + 4);
  const std::uint16_t directory_disk = U16(archive, *end + 6);
  const std::uint16_t entries_here = U16(archive, *end + 8);
  const std::uint16_t entries = U16(archive, *end + 10);
  const std::uint32_t directory_size = U32(archive, *end + 12);
  const std::uint32_t directory_offset = U32(archive, *end + 16);
  if (entries == kZip64Count || entries_here == kZip64Count || directory_size == kZip64Value ||
      directory_offset == kZip64Value) {
    return Refused({.code = ReadProblem::Zip64});
  }
  if (disk != 0 || directory_disk != 0 || entries_here != entries) {
    return Refused({.code = ReadProblem::ZipMultiPart});
  }
  if (static_cast<std::uint64_t>(directory_offset) + directory_size > *end) {
    return Refused({.code = ReadProblem::ZipDirectoryBeyond});
  }

  ZipDirectory directory;
  directory.entries.reserve(entries);
  std::size_t at = directory_offset;
  const std::size_t directory_end = std::size_t{directory_offset} + directory_size;
  for (int k = 1; k <= entries; ++k) {
    if (at + kDirectoryHeaderSize > directory_end || U32(archive, at) != kDirectorySignature) {
      return Refused({.code = ReadProblem::ZipDirectoryDamaged, .number = k});
    }
    const std::size_t name_length = U16(archive, at + 28);
    const std::size_t record_length =
        kDirectoryHeaderSize + name_length + U16(archive, at + 30) + U16(archive, at + 32);
    if (at + record_length > directory_end) {
      return Refused({.code = ReadProblem::ZipDirectoryCut, .number = k});
    }
    ZipEntry entry;
    entry.name = std::string(archive.substr(at + kDirectoryHeaderSize, name_length));
    entry.flags = U16(archive, at + 8);
    entry.method = U16(archive, at + 10);
    entry.crc = U32(archive, at + 16);
    entry.compressed_size = U32(archive, at + 20);
    entry.size = U32(archive, at + 24);
    entry.local_header_offset = U32(archive, at + 42);
    if (entry.compressed_size == kZip64Value || entry.size == kZip64Value ||
        entry.local_header_offset == kZip64Value) {
      return Refused(EntryFailure(entry, ReadProblem::ZipEntryZip64));
    }
    if (U16(archive, at + 34) != 0) {
      return Refused(EntryFailure(entry, ReadProblem::ZipEntryOnOtherPart));
    }
    directory.entries.push_back(std::move(entry));
    at += record_length;
  }
  return directory;
}

ZipContent ReadZipEntry(std::string_view archive, const ZipEntry& entry, const ZipLimits& limits) {
  ZipContent content;
  const auto fail = [&](ReadProblem problem, std::int64_t number = 0, std::int64_t limit = 0) {
    content.failure = EntryFailure(entry, problem);
    content.failure->number = number;
    content.failure->limit = limit;
    return content;
  };
  if ((entry.flags & (kEncryptedFlag | kStrongEncryptionFlag)) != 0 ||
      entry.method == kAesEncrypted) {
    return fail(ReadProblem::ZipEntryEncrypted);
  }
  if (entry.method != kStored && entry.method != kDeflated) {
    return fail(ReadProblem::ZipEntryMethod, entry.method);
  }
  // The declared sizes first, so that a bomb is refused before a byte of it is inflated.
  if (entry.size > limits.most_bytes) {
    return fail(ReadProblem::ZipEntryTooLarge, static_cast<std::int64_t>(entry.size),
                static_cast<std::int64_t>(limits.most_bytes));
  }
  const std::uint64_t most_for_ratio =
      std::max<std::uint64_t>(entry.compressed_size, 1) * limits.most_ratio;
  if (entry.size > most_for_ratio) {
    return fail(ReadProblem::ZipEntryRatio, 0, static_cast<std::int64_t>(limits.most_ratio));
  }
  const std::size_t header = entry.local_header_offset;
  if (header + kLocalHeaderSize > archive.size() || U32(archive, header) != kLocalSignature) {
    return fail(ReadProblem::ZipEntryMissing);
  }
  if ((U16(archive, header + 6) & (kEncryptedFlag | kStrongEncryptionFlag)) != 0) {
    return fail(ReadProblem::ZipEntryEncrypted);
  }
  const std::size_t data_start =
      header + kLocalHeaderSize + U16(archive, header + 26) + U16(archive, header + 28);
  if (data_start > archive.size() || archive.size() - data_start < entry.compressed_size) {
    return fail(ReadProblem::ZipEntryCut);
  }
  const std::string_view data = archive.substr(data_start, entry.compressed_size);
  const ZlibFunctions* zlib = Zlib();
  if (zlib == nullptr) {
    content.failure = Diagnostic{.code = ReadProblem::NoZlib};
    return content;
  }

  if (entry.method == kStored) {
    if (entry.size != entry.compressed_size) return fail(ReadProblem::ZipEntrySizesDiffer);
    content.bytes = std::string(data);
  } else {
    // A header may understate the size: the data is held to the size declared, which is within
    // the bounds, so that a lying archive costs no more than an honest one of that size.
    bool too_much = false;
    content.bytes = Inflate(*zlib, data, entry.size, too_much);
    if (too_much) return fail(ReadProblem::ZipEntryInflatesMore);
    if (!content.bytes) return fail(ReadProblem::ZipEntryUndeflatable);
    if (content.bytes->size() != entry.size) {
      content.bytes.reset();
      return fail(ReadProblem::ZipEntryWrongSize);
    }
  }
  if (Crc32(*zlib, *content.bytes) != entry.crc) {
    content.bytes.reset();
    return fail(ReadProblem::ZipEntryChecksum);
  }
  return content;
}

}  // namespace quorvane
