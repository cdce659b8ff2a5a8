#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why a document could not be read, as a value: what went wrong, where, and about what. The
// faces word it, each in its own language (words/read_failure_words.h); nothing here is a
// sentence.
namespace quorvane {

enum class ReadProblem {
  // Any document.
  NoReader,    // no reader takes the file's extension
  BinaryData,  // a zero byte among its first bytes: no text document
  Empty,       // nothing but blanks (`format`)
  // XML (GPX, KML).
  WrongFirstElement,  // `format`'s document starts with another element; `subject`: the one
                      // expected
  NoElement,          // no element at all (`format`)
  MalformedXml,  // at `line` (0: unknown); `xml`: what the parser found; `number`: its own code
  Doctype,       // a DOCTYPE declaration, refused whatever it declares
  // JSON (GeoJSON).
  MalformedJson,
  NotAnObject,          // the JSON is no object
  NoFeatureCollection,  // no FeatureCollection or Feature
  NoFeatures,           // a FeatureCollection without features
  NoGeometryAnywhere,   // no feature has a geometry: `number` features, the first is `line`
                        // (its feature number) with the name `subject`
  // Tables (CSV, TSV).
  Utf16Broken,  // no UTF-16 text after its byte order mark; `subject`: "UTF-16LE" or "UTF-16BE"
  NotUtf8AfterMark,  // `line` is no UTF-8 text though the table starts with UTF-8's mark
  NoKnownEncoding,   // `line` is no UTF-8, and the table no CP932 or UTF-16 either
  NoHeaderRow,
  UnclosedQuote,      // at `line`
  NoNameColumn,       // `subject`: the header row's fields, joined
  NoPositionColumns,  // no longitude and latitude and no WKT column; `subject` as above
  // ZIP archives (KMZ).
  NotZip,
  ZipEndMissing,  // truncated: the end of its central directory is missing
  ZipCommentCut,
  Zip64,                // a ZIP64 archive, which is not read
  ZipMultiPart,         // one part of a multi-part archive
  ZipDirectoryBeyond,   // the central directory lies beyond the data left
  ZipDirectoryDamaged,  // directory entry `number` is missing or damaged
  ZipDirectoryCut,      // directory entry `number` is cut short
  ZipEntryZip64,        // `entry` has ZIP64 sizes
  ZipEntryOnOtherPart,  // `entry` lies on another part of a multi-part archive
  NoKmlInArchive,       // no KML at the archive's root: no KMZ
  ZipEntryEncrypted,
  ZipEntryMethod,    // compressed by method `number`
  ZipEntryTooLarge,  // unpacks to `number` bytes, more than `limit` (a ZIP bomb)
  ZipEntryRatio,     // unpacks to more than `limit` times its packed size (a ZIP bomb)
  ZipEntryMissing,
  ZipEntryCut,
  ZipEntrySizesDiffer,   // stored, with two sizes
  ZipEntryInflatesMore,  // unpacks to more than its header says (a ZIP bomb)
  ZipEntryUndeflatable,
  ZipEntryWrongSize,  // unpacks to another size than its header says
  ZipEntryChecksum,   // its CRC-32 does not match
  NoZlib,             // the compression library cannot be loaded
  // Point files read back.
  NoPointFileHeader,    // its first line is not the point file's header (`subject`)
  PointLineCut,         // at `line`
  NoRecord,             // `line` is no record of 24 groups and a checksum
  CoordinateNotDigits,  // at `line`
  NoChecksum,           // at `line`; `subject`: the text where the checksum should be
  ChecksumMismatch,     // at `line`
  NameLengthMismatch,   // at `line`
};

// What an XML parser found wrong with a document, in terms that every parser's codes map to.
enum class XmlFault {
  Unspecified,         // none of the below; the parser's own code is the failure's `number`
  EndsEarly,           // the document ends before its elements or a token are closed
  NoRootElement,       // the document holds no element
  InvalidToken,        // characters that XML has nowhere in that place
  TagMismatch,         // an end tag that is not its start tag's
  DuplicateAttribute,  // one attribute twice in an element
  AfterRootElement,    // something after the root element: a second root, text
  UndeclaredEntity,    // a reference to an entity that is not declared
  BadCharacter,        // a character that is not in the document's encoding, or not in XML
  NoParser,            // the XML library cannot be loaded or started (`subject`: its file)
};

// Keep in step with the last enumerator: the faces' tables of words are checked against it.
inline constexpr int kReadProblemCount = static_cast<int>(ReadProblem::NameLengthMismatch) + 1;
inline constexpr int kXmlFaultCount = static_cast<int>(XmlFault::NoParser) + 1;

struct ReadFailure {
  ReadProblem problem = ReadProblem::NoReader;
  int line = 0;
  std::int64_t number = 0;
  std::int64_t limit = 0;
  std::string subject{};
  std::string entry{};           // the archive's entry it is in (KMZ), as shown; empty otherwise
  std::string_view format = {};  // the document's kind as users know it: "GPX", "KML"
  XmlFault xml = XmlFault::Unspecified;
};

}  // namespace quorvane
