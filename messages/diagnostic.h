#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// What every floor tells of a failure or of something done to a point, as one value: a code
// from its domain's enumeration, where it happened, and what it is about. Nothing here is a
// sentence; each face words a diagnostic in its own language (words/).
namespace quorvane {

// A file that could not be opened, read or written, and the conversion run's own reports.
enum class MessageCause {
  FileNotFound,
  AccessDenied,
  SharingViolation,
  DanglingLink,      // the name is a symbolic link to nothing
  UnrecognisedFile,  // not a memory-point file: its length is wrong
  ReadFailed,        // any other failure of reading the input
  WriteFailed,       // any other failure of writing the output
  InputNotRead,      // the run's own word after the reader's: the input was not converted
  ConversionDone,
};

// Why a document could not be read.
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

// What an XML parser found wrong with a document, in terms that every parser's codes map to: the
// `xml` of a MalformedXml.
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

// What a document's reader passed over.
enum class NoticeKind {
  NoPosition,          // coordinates that are no longitude and latitude: the point is skipped
  NoGeometry,          // a feature or placemark without a geometry: skipped
  NotAPoint,           // a geometry that is no point (`subject`: its type): passed over
  PartsNotPoints,      // the parts of a multi-geometry that are no points (`subject`): passed over
  TracksPassedOver,    // `number` tracks of a GPX: passed over
  RoutePointsTaken,    // a GPX without waypoints: its route points are taken instead
  NoSavedPosition,     // a saved place that its export gives no position (0,0): skipped
  LongitudeNotNumber,  // `subject`: the longitude as given, which is no number of degrees
  LatitudeNotNumber,   // `subject`: the latitude as given, as above
  WktNotAPosition,     // `subject`: a WKT text that is no point of longitude and latitude
  PartNoPosition,      // one position of a multi-point (`subject`: its type) is none: skipped
};

// Which text of a point a PointWarningKind is about.
enum class PointText { Name, ExtraText };

// What was done to a point on its way into a point file.
enum class PointWarningKind {
  OutsideArea,        // skipped: outside the Tokyo datum's area
  NoTokyoPosition,    // skipped: no transformation to the Tokyo datum there
  CharacterRefused,   // skipped (strict): `character` in `text` has no CP932 form
  CharacterReplaced,  // `character` in `text` has no CP932 form; a stand-in is written
  TextCut,            // `text` is longer than the point file's field; `subject`: what is shown
  DigitsLeftOut,      // `subject`: the digits as given, which are no telephone number
  UnknownIcon,        // `subject`: the value as given; icon `number` applies
  UnknownSound,       // `subject`: the value as given; the chosen sound applies
  NoName,             // the point has no name (or only blanks): it is written without one
  EntriesAfterGap,    // a memory-point file: `number` entries after its first blank one are left
};

// Keep in step with the last enumerators: the faces' tables of words are checked against them.
inline constexpr int kMessageCauseCount = static_cast<int>(MessageCause::ConversionDone) + 1;
inline constexpr int kReadProblemCount = static_cast<int>(ReadProblem::NameLengthMismatch) + 1;
inline constexpr int kXmlFaultCount = static_cast<int>(XmlFault::NoParser) + 1;
inline constexpr int kNoticeKindCount = static_cast<int>(NoticeKind::PartNoPosition) + 1;
inline constexpr int kPointWarningKindCount =
    static_cast<int>(PointWarningKind::EntriesAfterGap) + 1;

// One code of any domain. A face words each alternative; a new domain is a new alternative, and
// a face that does not word it does not compile.
using DiagnosticCode = std::variant<MessageCause, ReadProblem, NoticeKind, PointWarningKind>;

// The point of a document a diagnostic is about, as its document names it.
struct PointLabel {
  std::string kind{};  // the reader's word for it ("feature", "waypoint"); empty for no point
  int where = 0;       // counted from 1 within the document; 0 for the document as a whole
  std::string name{};  // UTF-8, as the document has it; may be empty

  bool operator==(const PointLabel&) const = default;
};

struct Diagnostic {
  DiagnosticCode code = ReadProblem::NoReader;
  // Where: the file (a native name, platform/native_path.h; empty for none or for the file the
  // caller is working on), the line in it (0: none), the archive's entry it is in, as shown
  // (KMZ), and the point.
  std::string file{};
  int line = 0;
  // What it is about: a count or a code, a limit, a text of the document (a field, a geometry's
  // type, a value as given), a character and the point's text it is in.
  std::int64_t number = 0;
  std::int64_t limit = 0;
  std::string subject{};
  std::string entry{};
  std::string_view format = {};  // the document's kind as users know it: "GPX", "KML"
  XmlFault xml = XmlFault::Unspecified;
  PointLabel point{};
  char32_t character = 0;
  PointText text = PointText::Name;
  // Whether the point it is about is not written.
  bool point_skipped = false;

  // Whether the code is `code`, of whichever domain.
  template <typename Code>
  [[nodiscard]] bool Is(Code expected) const {
    const Code* actual = std::get_if<Code>(&code);
    return actual != nullptr && *actual == expected;
  }
  // The code, when it is of the domain `Code`.
  template <typename Code>
  [[nodiscard]] std::optional<Code> CodeOf() const {
    if (const Code* actual = std::get_if<Code>(&code)) return *actual;
    return std::nullopt;
  }

  bool operator==(const Diagnostic&) const = default;
};

}  // namespace quorvane
