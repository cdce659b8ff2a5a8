#include "formats/kmz/zip_archive.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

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
// The end record lies in these last bytes whatever its comment, and a ZIP64 locator before it.
constexpr std::size_t kTailSize = kZip64LocatorSize + kLongestComment + kEndSize;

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

// An archive's bytes from where a reading of it has got to, forward only.
class ForwardReading {
 public:
  explicit ForwardReading(ByteSource source) : source_(std::move(source)) {}

  // Fills `buffer` unless the archive ends first; how many bytes it filled.
  std::size_t ReadUpTo(std::span<char> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size() && !ended_) {
      const std::size_t given = source_(buffer.subspan(filled));
      ended_ = given == 0;
      filled += given;
    }
    return filled;
  }

  [[nodiscard]] bool ReadExactly(std::span<char> buffer) {
    return ReadUpTo(buffer) == buffer.size();
  }

  // Passes over `count` bytes by reading them, which for a local file comes from the page cache;
  // false when the archive ends first.
  [[nodiscard]] bool Skip(std::uint64_t count) {
    if (count != 0 && scratch_.empty()) scratch_.resize(kSourcePiece);
    while (count != 0) {
      const std::size_t part =
          static_cast<std::size_t>(std::min<std::uint64_t>(count, kSourcePiece));
      if (!ReadExactly(std::span(scratch_).first(part))) return false;
      count -= part;
    }
    return true;
  }

 private:
  ByteSource source_;
  bool ended_ = false;
  std::vector<char> scratch_;
};

// What finding the central directory needs of an archive, read through once: its length, whether
// it starts as a ZIP archive does, and its last bytes.
struct ArchiveTail {
  std::uint64_t size = 0;
  bool starts_with_pk = false;
  std::string bytes;  // the last kTailSize bytes, or all of a shorter archive
};

ArchiveTail ReadTail(const DocumentSource& archive) {
  ArchiveTail tail;
  if (const std::optional<std::uint64_t> length = archive.Length()) {
    // Its first two bytes and its last ones, and nothing between them.
    std::array<char, 2> head{};
    ForwardReading start(archive());
    tail.starts_with_pk = start.ReadUpTo(head) == head.size() && head == std::array{'P', 'K'};
    if (!tail.starts_with_pk) return tail;
    const std::uint64_t from = *length - std::min<std::uint64_t>(*length, kTailSize);
    tail.bytes.resize(static_cast<std::size_t>(*length - from));
    ForwardReading end(archive.From(from));
    tail.bytes.resize(end.ReadUpTo(tail.bytes));
    tail.size = from + tail.bytes.size();
    return tail;
  }
  const ByteSource source = archive();
  std::string head;
  // Twice the tail, so that keeping the last of it moves it only once each kTailSize bytes.
  std::string window(2 * kTailSize, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == window.size()) {
      std::copy(window.end() - kTailSize, window.end(), window.begin());
      filled = kTailSize;
    }
    const std::size_t given = source(std::span(window).subspan(filled));
    if (given == 0) break;
    if (head.size() < 2) {
      head.append(window, filled, std::min<std::size_t>(given, 2 - head.size()));
    }
    filled += given;
    tail.size += given;
    // A file that does not start as an archive is refused from its first bytes, not read
    // through to its end (a file of zeros, an image named .kmz).
    if (head.size() == 2 && head != "PK") return tail;
  }
  tail.starts_with_pk = head == "PK";
  const std::size_t kept = std::min(filled, kTailSize);
  tail.bytes.assign(window, filled - kept, kept);
  return tail;
}

// The end record's position in `tail`: the last signature whose comment reaches exactly to the
// end.
std::optional<std::size_t> EndRecord(std::string_view tail) {
  if (tail.size() < kEndSize) return std::nullopt;
  const std::size_t last = tail.size() - kEndSize;
  const std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
  for (std::size_t at = last + 1; at-- > first;) {
    if (U32(tail, at) == kEndSignature && at + kEndSize + U16(tail, at + 20) == tail.size()) {
      return at;
    }
  }
  // A comment that runs past the end: the archive was cut inside it.
  for (std::size_t at = last + 1; at-- > first;) {
    if (U32(tail, at) == kEndSignature) return at;
  }
  return std::nullopt;
}

// Where the central directory lies, as the end record tells, or why it cannot be read.
struct DirectoryPlace {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint16_t entries = 0;
  std::optional<Diagnostic> failure;
};

DirectoryPlace Refused(Diagnostic failure) {
  DirectoryPlace place;
  place.failure = std::move(failure);
  return place;
}

DirectoryPlace FindDirectory(const ArchiveTail& archive) {
  const std::string_view tail = archive.bytes;
  const std::optional<std::size_t> end =
      archive.starts_with_pk ? EndRecord(tail) : std::optional<std::size_t>();
  if (!end) {
    return Refused(
        {.code = archive.starts_with_pk ? ReadProblem::ZipEndMissing : ReadProblem::NotZip});
  }
  if (*end + kEndSize + U16(tail, *end + 20) > tail.size()) {
    return Refused({.code = ReadProblem::ZipCommentCut});
  }
  if (*end >= kZip64LocatorSize && U32(tail, *end - kZip64LocatorSize) == kZip64LocatorSignature) {
    return Refused({.code = ReadProblem::Zip64});
  }
  const std::uint16_t disk = U16(tail, *end + 4);
  const std::uint16_t directory_disk = U16(tail, *end + 6);
  const std::uint16_t entries_here = U16(tail, *end + 8);
  DirectoryPlace place;
  place.entries = U16(tail, *end + 10);
  place.size = U32(tail, *end + 12);
  place.offset = U32(tail, *end + 16);
  if (place.entries == kZip64Count || entries_here == kZip64Count || place.size == kZip64Value ||
      place.offset == kZip64Value) {
    return Refused({.code = ReadProblem::Zip64});
  }
  if (disk != 0 || directory_disk != 0 || entries_here != place.entries) {
    return Refused({.code = ReadProblem::ZipMultiPart});
  }
  const std::uint64_t end_offset = archive.size - tail.size() + *end;
  if (std::uint64_t{place.offset} + place.size > end_offset) {
    return Refused({.code = ReadProblem::ZipDirectoryBeyond});
  }
  return place;
}

Diagnostic EntryFailure(const ZipEntry& entry, ReadProblem problem) {
  return {.code = problem, .entry = ShownEntryName(entry.name)};
}

// The directory's records one at a time from `reading`, which stands at its first: only the
// record being read is held, so that no size the end record claims needs a bound.
std::optional<Diagnostic> ReadRecords(ForwardReading& reading, const DirectoryPlace& place,
                                      const ZipEntryTaker& take) {
  std::array<char, kDirectoryHeaderSize> bytes{};
  const std::string_view header(bytes.data(), bytes.size());
  std::uint64_t at = place.offset;
  const std::uint64_t directory_end = std::uint64_t{place.offset} + place.size;
  for (int k = 1; k <= place.entries; ++k) {
    if (at + kDirectoryHeaderSize > directory_end || !reading.ReadExactly(bytes) ||
        U32(header, 0) != kDirectorySignature) {
      return Diagnostic{.code = ReadProblem::ZipDirectoryDamaged, .number = k};
    }
    const std::size_t name_length = U16(header, 28);
    const std::size_t rest_length = std::size_t{U16(header, 30)} + U16(header, 32);
    const std::uint64_t record_length = kDirectoryHeaderSize + name_length + rest_length;
    ZipEntry entry;
    entry.name.resize(name_length);
    if (at + record_length > directory_end || !reading.ReadExactly(entry.name)) {
      return Diagnostic{.code = ReadProblem::ZipDirectoryCut, .number = k};
    }
    entry.flags = U16(header, 8);
    entry.method = U16(header, 10);
    entry.crc = U32(header, 16);
    entry.compressed_size = U32(header, 20);
    entry.size = U32(header, 24);
    entry.local_header_offset = U32(header, 42);
    if (entry.compressed_size == kZip64Value || entry.size == kZip64Value ||
        entry.local_header_offset == kZip64Value) {
      return EntryFailure(entry, ReadProblem::ZipEntryZip64);
    }
    if (U16(header, 34) != 0) return EntryFailure(entry, ReadProblem::ZipEntryOnOtherPart);
    // A next record that the archive no longer holds is told as that record's damage.
    static_cast<void>(reading.Skip(rest_length));
    take(std::move(entry));
    at += record_length;
  }
  return std::nullopt;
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

ZipListing ListZipDirectory(const DocumentSource& archive, const ZipEntryTaker& take) {
  const ArchiveTail tail = ReadTail(archive);
  ZipListing listing;
  listing.archive_size = tail.size;
  const DirectoryPlace place = FindDirectory(tail);
  if (place.failure) {
    listing.failure = place.failure;
    return listing;
  }
  // The directory of most archives lies in the tail already read; one that begins before it is
  // read again from the archive.
  const std::uint64_t tail_start = tail.size - tail.bytes.size();
  const bool in_tail = place.offset >= tail_start;
  ForwardReading reading(
      in_tail ? SourceOf(std::string_view(tail.bytes).substr(place.offset - tail_start, place.size))
              : archive.From(place.offset));
  listing.failure = ReadRecords(reading, place, take);
  return listing;
}

ZipDirectory ReadZipDirectory(std::string_view archive) {
  ZipDirectory directory;
  const ZipListing listing = ListZipDirectory(DocumentOf(archive), [&directory](ZipEntry&& entry) {
    directory.entries.push_back(std::move(entry));
  });
  if (!listing.Read()) {
    directory.entries.clear();
    directory.failure = listing.failure;
  }
  return directory;
}

struct ZipEntryReader::Unpacking {
  Unpacking(ForwardReading&& archive, const ZlibFunctions& zlib)
      : archive(std::move(archive)), zlib(zlib), crc(zlib.crc32(0L, Z_NULL, 0)) {}
  ~Unpacking() {
    if (inflating) zlib.inflate_end(&stream);
  }
  Unpacking(const Unpacking&) = delete;
  Unpacking& operator=(const Unpacking&) = delete;

  // Counts bytes given out, into the size and the checksum.
  void Count(std::span<const char> given) {
    produced += given.size();
    while (!given.empty()) {
      const std::size_t part = std::min<std::size_t>(given.size(), 1U << 30);
      crc = zlib.crc32(crc, reinterpret_cast<const Bytef*>(given.data()), static_cast<uInt>(part));
      given = given.subspan(part);
    }
  }

  ForwardReading archive;
  const ZlibFunctions& zlib;
  uLong crc;
  std::uint64_t produced = 0;     // the entry's bytes given out
  std::uint64_t packed_left = 0;  // its data not yet read from the archive
  z_stream stream{};
  bool inflating = false;
  std::vector<char> input;  // deflated data read and not yet inflated
};

ZipEntryReader::ZipEntryReader(const DocumentSource& archive, std::uint64_t archive_size,
                               const ZipEntry& entry, const ZipLimits& limits)
    : entry_(entry) {
  if ((entry.flags & (kEncryptedFlag | kStrongEncryptionFlag)) != 0 ||
      entry.method == kAesEncrypted) {
    Fail(ReadProblem::ZipEntryEncrypted);
    return;
  }
  if (entry.method != kStored && entry.method != kDeflated) {
    Fail(ReadProblem::ZipEntryMethod, entry.method);
    return;
  }
  // The declared sizes first, so that a bomb is refused before a byte of it is inflated.
  if (entry.size > limits.most_bytes) {
    Fail(ReadProblem::ZipEntryTooLarge, static_cast<std::int64_t>(entry.size),
         static_cast<std::int64_t>(limits.most_bytes));
    return;
  }
  const std::uint64_t most_for_ratio =
      std::max<std::uint64_t>(entry.compressed_size, 1) * limits.most_ratio;
  if (entry.size > most_for_ratio) {
    Fail(ReadProblem::ZipEntryRatio, 0, static_cast<std::int64_t>(limits.most_ratio));
    return;
  }
  ForwardReading reading(archive.From(entry.local_header_offset));
  std::array<char, kLocalHeaderSize> bytes{};
  const std::string_view header(bytes.data(), bytes.size());
  if (!reading.ReadExactly(bytes) || U32(header, 0) != kLocalSignature) {
    Fail(ReadProblem::ZipEntryMissing);
    return;
  }
  if ((U16(header, 6) & (kEncryptedFlag | kStrongEncryptionFlag)) != 0) {
    Fail(ReadProblem::ZipEntryEncrypted);
    return;
  }
  const std::uint64_t names_length = std::uint64_t{U16(header, 26)} + U16(header, 28);
  const std::uint64_t data_start = entry.local_header_offset + kLocalHeaderSize + names_length;
  if (data_start > archive_size || archive_size - data_start < entry.compressed_size) {
    Fail(ReadProblem::ZipEntryCut);
    return;
  }
  const ZlibFunctions* zlib = Zlib();
  if (zlib == nullptr) {
    failure_ = Diagnostic{.code = ReadProblem::NoZlib};
    return;
  }
  if (entry.method == kStored && entry.size != entry.compressed_size) {
    Fail(ReadProblem::ZipEntrySizesDiffer);
    return;
  }
  if (!reading.Skip(names_length)) {
    Fail(ReadProblem::ZipEntryCut);
    return;
  }
  unpacking_ = std::make_unique<Unpacking>(std::move(reading), *zlib);
  unpacking_->packed_left = entry.compressed_size;
  if (entry.method == kDeflated) {
    z_stream& stream = unpacking_->stream;
    if (zlib->inflate_init2(&stream, -MAX_WBITS, ZLIB_VERSION, static_cast<int>(sizeof stream)) !=
        Z_OK) {
      Fail(ReadProblem::ZipEntryUndeflatable);
      return;
    }
    unpacking_->inflating = true;
    unpacking_->input.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(entry.compressed_size, kSourcePiece)));
  }
}

ZipEntryReader::~ZipEntryReader() = default;

void ZipEntryReader::Fail(ReadProblem problem, std::int64_t number, std::int64_t limit) {
  failure_ = EntryFailure(entry_, problem);
  failure_->number = number;
  failure_->limit = limit;
}

std::size_t ZipEntryReader::Read(std::span<char> buffer) {
  if (!unpacking_ || failure_ || ended_) return 0;
  const std::size_t given = entry_.method == kStored ? ReadStored(buffer) : ReadDeflated(buffer);
  if (failure_) return 0;
  unpacking_->Count(buffer.first(given));
  if (ended_) CheckWhole();
  return failure_ ? 0 : given;
}

std::size_t ZipEntryReader::ReadStored(std::span<char> buffer) {
  Unpacking& unpacking = *unpacking_;
  const std::size_t asked =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), unpacking.packed_left));
  const std::size_t given = unpacking.archive.ReadUpTo(buffer.first(asked));
  unpacking.packed_left -= given;
  if (given < asked) Fail(ReadProblem::ZipEntryCut);
  ended_ = unpacking.packed_left == 0;
  return given;
}

std::size_t ZipEntryReader::ReadDeflated(std::span<char> buffer) {
  Unpacking& unpacking = *unpacking_;
  z_stream& stream = unpacking.stream;
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    if (stream.avail_in == 0 && unpacking.packed_left != 0) {
      const std::size_t asked = static_cast<std::size_t>(
          std::min<std::uint64_t>(unpacking.packed_left, unpacking.input.size()));
      const std::size_t given = unpacking.archive.ReadUpTo(std::span(unpacking.input).first(asked));
      // An archive that ends early leaves the data cut short, which zlib then finds.
      unpacking.packed_left = given < asked ? 0 : unpacking.packed_left - given;
      stream.next_in = reinterpret_cast<Bytef*>(unpacking.input.data());
      stream.avail_in = static_cast<uInt>(given);
    }
    // The declared size is all that goes out; a byte more, inflated aside, shows an entry that
    // goes on beyond it.
    const std::uint64_t room = entry_.size - (unpacking.produced + filled);
    char beyond = 0;
    const std::span<char> out =
        room == 0 ? std::span(&beyond, 1)
                  : buffer.subspan(filled).first(static_cast<std::size_t>(std::min<std::uint64_t>(
                        {buffer.size() - filled, room, std::numeric_limits<uInt>::max()})));
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = unpacking.zlib.inflate(&stream, Z_NO_FLUSH);
    const std::size_t made = out.size() - stream.avail_out;
    if (room == 0 && made != 0) {
      Fail(ReadProblem::ZipEntryInflatesMore);
      return 0;
    }
    filled += room == 0 ? 0 : made;
    if (status == Z_STREAM_END) {
      ended_ = true;
      break;
    }
    // No progress with no input left means the data is cut short.
    if (status == Z_OK && stream.avail_out != 0 && stream.avail_in == 0 &&
        unpacking.packed_left == 0) {
      status = Z_BUF_ERROR;
    }
    if (status != Z_OK) {
      Fail(ReadProblem::ZipEntryUndeflatable);
      return 0;
    }
  }
  return filled;
}

void ZipEntryReader::CheckWhole() {
  if (unpacking_->produced != entry_.size) {
    Fail(ReadProblem::ZipEntryWrongSize);
  } else if (static_cast<std::uint32_t>(unpacking_->crc) != entry_.crc) {
    Fail(ReadProblem::ZipEntryChecksum);
  }
}

std::optional<Diagnostic> ZipEntryReader::Finish() {
  if (unpacking_ && !failure_ && !ended_) {
    std::vector<char> rest(kSourcePiece);
    while (Read(rest) != 0) {
    }
  }
  return failure_;
}

ZipContent ReadZipEntry(std::string_view archive, const ZipEntry& entry, const ZipLimits& limits) {
  ZipEntryReader reader(DocumentOf(archive), archive.size(), entry, limits);
  ZipContent content;
  if (!reader.Failure()) {
    // All that may be held, at once, and within the limits: growing as the data comes would hold
    // up to twice as much.
    std::string bytes(entry.size, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const std::size_t given = reader.Read(std::span(bytes).subspan(filled));
      if (given == 0) break;
      filled += given;
    }
    if (!reader.Finish()) content.bytes = std::move(bytes);
  }
  if (!content.bytes) content.failure = reader.Failure();
  return content;
}

}  // namespace quorvane
