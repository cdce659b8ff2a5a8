/*
 * Turns a failed read's diagnostic and its ReadProblem code into one line of English or Japanese.
 * English and Japanese each switch on the problem and fill the text from the diagnostic's fields:
 * format, subject, line, number, limit and, for XML faults, xml. ReadFailureWords picks the
 * language and then adds the archive entry, if any, that the words are about. Problems about one
 * entry of an archive have words that start with a verb, such as "is encrypted". For those, the
 * entry's name becomes the subject of the sentence rather than a prefix.
 */
#include "words/read_failure_words.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "text/shown_subject.h"
#include "words/line_words.h"

namespace quorvane {
namespace {

using line_words::kJa;
using line_words::Number;

// Shifting right by 20 divides by 1,048,576 and drops the remainder, so 1,572,864 bytes (1.5 MiB)
// is shown as "1 MiB".
std::string MebiBytes(std::int64_t bytes) {
  return Number(bytes >> 20) + " MiB";
}

// Used where the English words begin with or name the line; the Japanese form puts the number
// before its counter word instead.
std::string EnglishLine(int line) {
  return "line " + Number(line);
}

std::string JapaneseLine(int line) {
  return Number(line) + std::string(kJa<" 行目">);
}

// These are the problems whose English words start with a verb and need a subject.
// ReadFailureWords puts "entry "name"" before them rather than "name: ". Problems about the whole
// archive, NoKmlInArchive among them, are not listed and fall to the default.
bool IsEntryProblem(ReadProblem problem) {
  switch (problem) {
    case ReadProblem::ZipEntryZip64:
    case ReadProblem::ZipEntryOnOtherPart:
    case ReadProblem::ZipEntryEncrypted:
    case ReadProblem::ZipEntryMethod:
    case ReadProblem::ZipEntryTooLarge:
    case ReadProblem::ZipEntryRatio:
    case ReadProblem::ZipEntryMissing:
    case ReadProblem::ZipEntryCut:
    case ReadProblem::ZipEntrySizesDiffer:
    case ReadProblem::ZipEntryInflatesMore:
    case ReadProblem::ZipEntryUndeflatable:
    case ReadProblem::ZipEntryWrongSize:
    case ReadProblem::ZipEntryChecksum:
      return true;
    default:
      return false;
  }
}

// Digits are built from the lowest up, each inserted at the front. The do-while writes at least
// one digit, so 0 gives "0x0" and 255 gives "0xFF". The cast to unsigned makes a negative value
// show as its 16-digit two's-complement form.
std::string Hex(std::int64_t n) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  auto u = static_cast<std::uint64_t>(n);
  do {
    text.insert(text.begin(), kDigits[u % 16]);
    u /= 16;
  } while (u != 0);
  return "0x" + text;
}

// What the XML parser found, in the parentheses after "no well-formed XML".
std::string EnglishXmlFault(const Diagnostic& f) {
  // Each named XmlFault has its own case and there is no default. A value outside them reaches the
  // final return and gives an empty text inside the parentheses.
  switch (f.xml) {
    case XmlFault::Unspecified:
      // Only the unclassified fault shows the parser's own code, taken from the number field.
      return "the parser's error " + Hex(f.number);
    case XmlFault::EndsEarly:
      return "the document ends before its elements are closed";
    case XmlFault::NoRootElement:
      return "it has no element";
    case XmlFault::InvalidToken:
      return "characters that XML does not allow there";
    case XmlFault::TagMismatch:
      return "an end tag does not match its start tag";
    case XmlFault::DuplicateAttribute:
      return "an attribute given twice";
    case XmlFault::AfterRootElement:
      return "something follows the root element";
    case XmlFault::UndeclaredEntity:
      return "a reference to an entity that is not declared";
    case XmlFault::BadCharacter:
      return "a character that is not in the document's encoding";
    case XmlFault::NoParser:
      // The subject field carries the parser's name here. With no name, the words say the parser
      // cannot start rather than that a named one cannot be loaded.
      return f.subject.empty() ? "the XML parser cannot be started"
                               : "the XML parser (" + f.subject + ") cannot be loaded";
  }
  return {};
}

// This is the same mapping as EnglishXmlFault, case for case, so a new XmlFault needs a case in
// both.
std::string JapaneseXmlFault(const Diagnostic& f) {
  switch (f.xml) {
    case XmlFault::Unspecified:
      return std::string(kJa<"解析器のエラー ">) + Hex(f.number);
    case XmlFault::EndsEarly:
      return std::string(kJa<"要素が閉じる前に文書が終わっています">);
    case XmlFault::NoRootElement:
      return std::string(kJa<"要素がありません">);
    case XmlFault::InvalidToken:
      return std::string(kJa<"XML でその位置に書けない文字があります">);
    case XmlFault::TagMismatch:
      return std::string(kJa<"終了タグが開始タグと合いません">);
    case XmlFault::DuplicateAttribute:
      return std::string(kJa<"同じ属性が二度あります">);
    case XmlFault::AfterRootElement:
      return std::string(kJa<"ルート要素の後に続きがあります">);
    case XmlFault::UndeclaredEntity:
      return std::string(kJa<"宣言されていない実体を参照しています">);
    case XmlFault::BadCharacter:
      return std::string(kJa<"文書の文字コードにない文字があります">);
    case XmlFault::NoParser:
      return f.subject.empty() ? std::string(kJa<"XML の解析器を起動できません">)
                               : std::string(kJa<"XML の解析器 (">) + f.subject +
                                     std::string(kJa<") を読み込めません">);
  }
  return {};
}

// The returned words leave out the file's name. Entry-level cases give only a predicate and rely
// on ReadFailureWords to prefix the entry.
std::string English(const Diagnostic& f, ReadProblem problem) {
  // The format is copied into a std::string once, so the "no " + format + ... cases can
  // concatenate it.
  const std::string format(f.format);
  // The two suffixes begin with "; " because they are joined directly to a finished clause.
  const std::string damaged = "; the point file is damaged";
  const std::string save_utf8 = "; save the table as \"CSV UTF-8\"";
  switch (problem) {
    case ReadProblem::NoReader:
      return "no document points are brought in from";
    case ReadProblem::BinaryData:
      return "binary data (a zero byte among its first bytes), no text document";
    case ReadProblem::Empty:
      return "no " + format + " document (the file is empty)";
    case ReadProblem::WrongFirstElement:
      return "no " + format + " document (its first element is not " + f.subject + ')';
    case ReadProblem::NoElement:
      return "no " + format + " document (it has no element)";
    case ReadProblem::MalformedXml:
      return (f.line > 0 ? EnglishLine(f.line) + ": " : std::string()) + "no well-formed XML (" +
             EnglishXmlFault(f) + ')';
    case ReadProblem::Doctype:
      return "a DOCTYPE declaration is refused (its entities are never expanded)";
    case ReadProblem::MalformedJson:
      return "no well-formed JSON";
    case ReadProblem::NotAnObject:
      return "no GeoJSON document (not a JSON object)";
    case ReadProblem::NoFeatureCollection:
      return "no GeoJSON document (no FeatureCollection or Feature)";
    case ReadProblem::NoFeatures:
      return "no GeoJSON document (its FeatureCollection has no features)";
    case ReadProblem::NoGeometryAnywhere:
      return "feature " + Number(f.line) +
             (f.subject.empty() ? std::string() : " \"" + ShownSubject(f.subject) + '"') +
             (f.number == 1 ? "" : " and every other") +
             " has no geometry, so the document holds no position (" + Number(f.number) +
             (f.number == 1 ? " feature)" : " features)");
    case ReadProblem::Utf16Broken:
      // The subject names the encoding that the byte order mark announced.
      return "no " + f.subject + " text after its byte order mark";
    case ReadProblem::NotUtf8AfterMark:
      return EnglishLine(f.line) + " is no UTF-8 text after its byte order mark" + save_utf8;
    case ReadProblem::NoKnownEncoding:
      return EnglishLine(f.line) +
             " is no UTF-8 text, and the table is no CP932 (Shift_JIS) or UTF-16 text either" +
             save_utf8;
    case ReadProblem::NoHeaderRow:
      return "no header row";
    case ReadProblem::UnclosedQuote:
      return EnglishLine(f.line) + ": a quoted field is never closed";
    case ReadProblem::NoNameColumn:
      // The subject holds the header row's names as given, so the reader sees which columns were
      // found.
      return "no name column; the header row has: " + f.subject;
    case ReadProblem::NoPositionColumns:
      return "no longitude and latitude columns and no WKT column; the header row has: " +
             f.subject;
    case ReadProblem::NotZip:
      return "no ZIP archive";
    case ReadProblem::ZipEndMissing:
      return "truncated ZIP archive: the end of its central directory is missing";
    case ReadProblem::ZipCommentCut:
      return "truncated ZIP archive: its comment is cut short";
    case ReadProblem::Zip64:
      return "a ZIP64 archive, which is not read; save it as a plain ZIP (below 4 GiB)";
    case ReadProblem::ZipMultiPart:
      return "one part of a multi-part ZIP archive, which is not read; join the parts first";
    case ReadProblem::ZipDirectoryBeyond:
      return "truncated ZIP archive: its central directory lies beyond the data left";
    case ReadProblem::ZipDirectoryDamaged:
      // The number field is the entry's position in the central directory.
      return "broken ZIP archive: entry " + Number(f.number) +
             " of its central directory is missing or damaged";
    case ReadProblem::ZipDirectoryCut:
      return "broken ZIP archive: entry " + Number(f.number) +
             " of its central directory is cut short";
    case ReadProblem::ZipEntryZip64:
      return "has ZIP64 sizes, which are not read; save the archive as a plain ZIP (below 4 GiB)";
    case ReadProblem::ZipEntryOnOtherPart:
      return "lies on another part of a multi-part ZIP archive, which is not read; join the parts "
             "first";
    case ReadProblem::NoKmlInArchive:
      return "the ZIP archive holds no KML at its root (doc.kml), so it is no KMZ";
    case ReadProblem::ZipEntryEncrypted:
      return "is encrypted, which is not read; save the archive without a password";
    case ReadProblem::ZipEntryMethod:
      // The number field is the compression method code stored for the entry.
      return "is compressed by method " + Number(f.number) +
             ", which is not read; only stored and deflated entries are";
    case ReadProblem::ZipEntryTooLarge:
      // Both the unpacked size (number) and the cap (limit) are bytes, each shown as whole MiB
      // rounded down.
      return "unpacks to " + MebiBytes(f.number) + ", more than " + MebiBytes(f.limit) +
             " (refused as a ZIP bomb)";
    case ReadProblem::ZipEntryRatio:
      // The limit here is a ratio, not a byte count, so it is shown as a plain number.
      return "unpacks to more than " + Number(f.limit) +
             " times its packed size (refused as a ZIP bomb)";
    case ReadProblem::ZipEntryMissing:
      return "is missing: the archive is truncated or broken";
    case ReadProblem::ZipEntryCut:
      return "is cut short: the archive is truncated";
    case ReadProblem::ZipEntrySizesDiffer:
      return "is broken: its sizes differ";
    case ReadProblem::ZipEntryInflatesMore:
      return "unpacks to more than its header says (refused as a ZIP bomb)";
    case ReadProblem::ZipEntryUndeflatable:
      return "is broken: its deflated data cannot be unpacked";
    case ReadProblem::ZipEntryWrongSize:
      return "is broken: it unpacks to another size than its header says";
    case ReadProblem::ZipEntryChecksum:
      return "is broken: its checksum (CRC-32) does not match";
    case ReadProblem::NoZlib:
      return "zlib (libz.so.1), which unpacks a ZIP archive, cannot be loaded";
    case ReadProblem::NoPointFileHeader:
      // The subject is the header line that a point file must start with.
      return "no point file: its first line is not \"" + f.subject + '"';
    case ReadProblem::PointLineCut:
      return EnglishLine(f.line) + ": the line is cut short" + damaged;
    case ReadProblem::NoRecord:
      return EnglishLine(f.line) + ": no record of 24 groups and a checksum" + damaged;
    case ReadProblem::CoordinateNotDigits:
      return EnglishLine(f.line) + ": a coordinate is not eight digits" + damaged;
    case ReadProblem::NoChecksum:
      return EnglishLine(f.line) + ": its checksum \"" + f.subject + "\" is no checksum" + damaged;
    case ReadProblem::ChecksumMismatch:
      return EnglishLine(f.line) + ": its checksum does not match its coordinates" + damaged;
    case ReadProblem::NameLengthMismatch:
      return EnglishLine(f.line) + ": the length of its name does not match the name" + damaged;
  }
  // This is reached only for a ReadProblem value that no case names, and it gives empty words.
  return {};
}

// The Japanese switch mirrors English case for case. Its entry-level texts likewise begin with a
// particle, so that ReadFailureWords can put the entry's name before them.
std::string Japanese(const Diagnostic& f, ReadProblem problem) {
  const std::string format(f.format);
  // The subject goes through ShownSubject and is wrapped in corner brackets. Only
  // NoGeometryAnywhere, NoPointFileHeader and NoChecksum use it.
  const std::string quoted =
      std::string(kJa<"「">) + ShownSubject(f.subject) + std::string(kJa<"」">);
  const std::string save_utf8(kJa<"表を「CSV UTF-8」で保存してください">);
  const std::string damaged(kJa<"ポイントファイルが壊れています">);
  // The line prefix is built before the switch, whatever the problem. Cases with no line ignore
  // it, and MalformedXml uses it only when the line is positive.
  const std::string line = JapaneseLine(f.line) + ": ";
  switch (problem) {
    case ReadProblem::NoReader:
      return std::string(kJa<"点を取り込める文書ではありません">);
    case ReadProblem::BinaryData:
      return std::string(
          kJa<"テキストの文書ではなく、バイナリデータです（先頭にゼロのバイトがあります）">);
    case ReadProblem::Empty:
      return format + std::string(kJa<" の文書ではありません（ファイルが空です）">);
    case ReadProblem::WrongFirstElement:
      return format + std::string(kJa<" の文書ではありません（最初の要素が ">) + f.subject +
             std::string(kJa<" ではありません）">);
    case ReadProblem::NoElement:
      return format + std::string(kJa<" の文書ではありません（要素がありません）">);
    case ReadProblem::MalformedXml:
      return (f.line > 0 ? line : std::string()) +
             std::string(kJa<"XML の形式が正しくありません（">) + JapaneseXmlFault(f) +
             std::string(kJa<"）">);
    case ReadProblem::Doctype:
      return std::string(kJa<"文書型宣言は受け付けません（その実体は展開しません）">);
    case ReadProblem::MalformedJson:
      return std::string(kJa<"JSON の形式が正しくありません">);
    case ReadProblem::NotAnObject:
      return std::string(kJa<"GeoJSON の文書ではありません（JSON のオブジェクトではありません）">);
    case ReadProblem::NoFeatureCollection:
      return std::string(kJa<"GeoJSON の文書ではありません（地物の集まりも地物もありません）">);
    case ReadProblem::NoFeatures:
      return std::string(kJa<"GeoJSON の文書ではありません（地物の集まりに地物がありません）">);
    case ReadProblem::NoGeometryAnywhere:
      // The count is always followed by the same counter, so, unlike the English, only the middle
      // clause changes with number == 1.
      return std::string(kJa<"地物 ">) + Number(f.line) +
             (f.subject.empty() ? std::string() : quoted) +
             std::string(f.number == 1 ? kJa<"に形状がなく">
                                       : kJa<"をはじめ、どの地物にも形状がなく">) +
             std::string(kJa<"、文書に位置がありません（地物 ">) + Number(f.number) +
             std::string(kJa<" 件）">);
    case ReadProblem::Utf16Broken:
      return std::string(kJa<"バイト順マークの後が ">) + f.subject +
             std::string(kJa<" のテキストではありません">);
    case ReadProblem::NotUtf8AfterMark:
      // The line number is followed directly by a particle, not by ": ", because the line itself
      // is the sentence's subject.
      return JapaneseLine(f.line) +
             std::string(kJa<"が UTF-8 のテキストではありません（先頭に UTF-8 "
                             "のバイト順マークがあります）。">) +
             save_utf8;
    case ReadProblem::NoKnownEncoding:
      return JapaneseLine(f.line) +
             std::string(kJa<"が UTF-8 のテキストではなく、表は CP932（Shift_JIS）や UTF-16 "
                             "のテキストでもありません。">) +
             save_utf8;
    case ReadProblem::NoHeaderRow:
      return std::string(kJa<"見出しの行がありません">);
    case ReadProblem::UnclosedQuote:
      return line + std::string(kJa<"引用符で始まる欄が閉じられていません">);
    case ReadProblem::NoNameColumn:
      return std::string(kJa<"名称の列がありません。見出しの行: ">) + f.subject;
    case ReadProblem::NoPositionColumns:
      return std::string(kJa<"経度と緯度の列も WKT の列もありません。見出しの行: ">) + f.subject;
    case ReadProblem::NotZip:
      return std::string(kJa<"ZIP の書庫ではありません">);
    case ReadProblem::ZipEndMissing:
      return std::string(
          kJa<"ZIP の書庫が途中で切れています（中央ディレクトリの終わりがありません）">);
    case ReadProblem::ZipCommentCut:
      return std::string(kJa<"ZIP の書庫が途中で切れています（注釈が途中で切れています）">);
    case ReadProblem::Zip64:
      return std::string(
          kJa<"ZIP64 の書庫は読み込めません。4 ギガバイト未満の通常の ZIP で保存してください">);
    case ReadProblem::ZipMultiPart:
      return std::string(
          kJa<"分割された ZIP の書庫の一部は読み込めません。先に一つにまとめてください">);
    case ReadProblem::ZipDirectoryBeyond:
      return std::string(
          kJa<"ZIP の書庫が途中で切れています（中央ディレクトリがデータの外にあります）">);
    case ReadProblem::ZipDirectoryDamaged:
      return std::string(kJa<"ZIP の書庫が壊れています（中央ディレクトリの ">) + Number(f.number) +
             std::string(kJa<" 番目の項目がないか、壊れています）">);
    case ReadProblem::ZipDirectoryCut:
      return std::string(kJa<"ZIP の書庫が壊れています（中央ディレクトリの ">) + Number(f.number) +
             std::string(kJa<" 番目の項目が途中で切れています）">);
    case ReadProblem::ZipEntryZip64:
      return std::string(kJa<"は ZIP64 の大きさを持つため読み込めません。書庫を 4 "
                             "ギガバイト未満の通常の ZIP で保存してください">);
    case ReadProblem::ZipEntryOnOtherPart:
      return std::string(
          kJa<"は分割された ZIP "
              "の書庫の別の部分にあるため読み込めません。先に一つにまとめてください">);
    case ReadProblem::NoKmlInArchive:
      return std::string(kJa<"ZIP の書庫の最上位に KML（doc.kml）がないため、KMZ ではありません">);
    case ReadProblem::ZipEntryEncrypted:
      return std::string(
          kJa<"は暗号化されているため読み込めません。書庫をパスワードなしで保存してください">);
    case ReadProblem::ZipEntryMethod:
      return std::string(kJa<"は圧縮方式 ">) + Number(f.number) +
             std::string(kJa<" で圧縮されているため読み込めません（読み込めるのは無圧縮とデフレート"
                             "圧縮だけです）">);
    case ReadProblem::ZipEntryTooLarge:
      // The shift matches MebiBytes, dropping any remainder below one mebibyte, but the unit is
      // written out in Japanese.
      return std::string(kJa<"は展開すると ">) + Number(f.number >> 20) +
             std::string(kJa<" メビバイトになり、">) + Number(f.limit >> 20) +
             std::string(kJa<" メビバイトを超えます（ZIP 爆弾として拒否しました）">);
    case ReadProblem::ZipEntryRatio:
      return std::string(kJa<"は展開すると圧縮時の大きさの ">) + Number(f.limit) +
             std::string(kJa<" 倍を超えます（ZIP 爆弾として拒否しました）">);
    case ReadProblem::ZipEntryMissing:
      return std::string(kJa<"が見つかりません（書庫が途中で切れているか、壊れています）">);
    case ReadProblem::ZipEntryCut:
      return std::string(kJa<"が途中で切れています（書庫が途中で切れています）">);
    case ReadProblem::ZipEntrySizesDiffer:
      return std::string(kJa<"が壊れています（二つの大きさが一致しません）">);
    case ReadProblem::ZipEntryInflatesMore:
      return std::string(
          kJa<"は展開すると見出しの示す大きさを超えます（ZIP 爆弾として拒否しました）">);
    case ReadProblem::ZipEntryUndeflatable:
      return std::string(kJa<"が壊れています（圧縮されたデータを展開できません）">);
    case ReadProblem::ZipEntryWrongSize:
      return std::string(kJa<"が壊れています（展開した大きさが見出しの示す大きさと異なります）">);
    case ReadProblem::ZipEntryChecksum:
      return std::string(kJa<"が壊れています（チェックサムが一致しません）">);
    case ReadProblem::NoZlib:
      return std::string(kJa<"ZIP の書庫を展開するライブラリ（libz.so.1）を読み込めません">);
    case ReadProblem::NoPointFileHeader:
      return std::string(kJa<"ポイントファイルではありません（1 行目が">) + quoted +
             std::string(kJa<"ではありません）">);
    case ReadProblem::PointLineCut:
      return line + std::string(kJa<"行が途中で切れています。">) + damaged;
    case ReadProblem::NoRecord:
      return line + std::string(kJa<"24 の欄とチェックサムからなる行ではありません。">) + damaged;
    case ReadProblem::CoordinateNotDigits:
      return line + std::string(kJa<"座標が 8 桁の数字ではありません。">) + damaged;
    case ReadProblem::NoChecksum:
      return line + std::string(kJa<"チェックサム">) + quoted +
             std::string(kJa<"がチェックサムの形をしていません。">) + damaged;
    case ReadProblem::ChecksumMismatch:
      return line + std::string(kJa<"チェックサムが座標と一致しません。">) + damaged;
    case ReadProblem::NameLengthMismatch:
      return line + std::string(kJa<"名称の長さの欄が名称と一致しません。">) + damaged;
  }
  return {};
}

}  // namespace

// The Japanese words are chosen only for Language::Japanese. Every other language value gets the
// English words.
std::string ReadFailureWords(const Diagnostic& failure, ReadProblem problem, Language language) {
  const bool japanese = language == Language::Japanese;
  std::string words = japanese ? Japanese(failure, problem) : English(failure, problem);
  // With no entry, the words are about the document itself and are returned unchanged.
  if (failure.entry.empty()) return words;
  // An archive's entry: the entry is what the words are about, or where they happened.
  if (IsEntryProblem(problem)) {
    // For example, an encrypted entry doc.kml gives: entry "doc.kml" is encrypted, which is not
    // read; save the archive without a password. In Japanese the name goes in corner brackets
    // after the word for an archive entry.
    return japanese
               ? std::string(kJa<"書庫の項目「">) + failure.entry + std::string(kJa<"」">) + words
               : "entry \"" + failure.entry + "\" " + words;
  }
  return failure.entry + ": " + words;
}

}  // namespace quorvane
