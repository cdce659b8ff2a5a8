#include "import/import_run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "import/point_document.h"
#include "memfile/mem_file.h"
#include "messages/open_failure_message.h"
#include "paths/path_rules.h"
#include "platform/whole_file.h"
#include "pointfile/point_file_format.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_table.h"

namespace quorvane {

namespace {

// How many of a document's first bytes are looked at before the rest of it is read.
constexpr std::size_t kFirstBytes = 4096;

// Every document brought in but an archive is text, in UTF-8 (or CP932) or in UTF-16: a zero
// character among its first bytes (any zero byte, or in UTF-16 a zero unit) shows a file of
// another kind, an image, an archive, a file of zeros, which is refused before the rest of it is
// read. UTF-16 shows itself by its byte-order mark or by the zero byte of its first character.
bool StartsAsText(std::span<const std::byte> first) {
  const auto byte = [&](std::size_t k) { return std::to_integer<unsigned>(first[k]); };
  const bool utf16 = first.size() >= 2 &&
                     ((byte(0) == 0xFF && byte(1) == 0xFE) ||
                      (byte(0) == 0xFE && byte(1) == 0xFF) || ((byte(0) == 0) != (byte(1) == 0)));
  if (!utf16) return std::ranges::find(first, std::byte{0}) == first.end();
  for (std::size_t k = 0; k + 1 < first.size(); k += 2) {
    if (byte(k) == 0 && byte(k + 1) == 0) return false;
  }
  return true;
}

enum class FileRead { Read, NotRead, NoText };

// A document's file, open through the file layer, which holds it against other openers while it
// is read; NotRead after the message that says why. With `text_only`, a file whose first bytes
// are no text is NoText, and only those bytes were read.
struct OpenedDocument {
  FileRead status = FileRead::NotRead;
  std::unique_ptr<ReadableFile> file;
  std::optional<std::uint64_t> length;
};

OpenedDocument OpenDocument(const FileSystem& files, std::string_view path, bool text_only,
                            MessageSink& sink) {
  OpenResult<ReadableFile> opened = files.OpenForReading(path);
  if (!opened.file) {
    if (const auto told = OpenFailureDiagnostic(opened.cause, path, MessageCause::ReadFailed)) {
      sink.Tell(*told);
    }
    return {};
  }
  OpenedDocument document;
  document.status = FileRead::Read;
  document.file = std::move(opened.file);
  ReadableFile& file = *document.file;
  document.length = file.Length();
  if (document.length && text_only) {
    std::array<std::byte, kFirstBytes> first;
    const std::optional<std::size_t> delivered = file.ReadFromStart(
        std::span(first).first(std::min<std::uint64_t>(*document.length, kFirstBytes)));
    if (delivered && !StartsAsText(std::span(first).first(*delivered))) {
      file.Close();
      OpenedDocument refused;
      refused.status = FileRead::NoText;
      return refused;
    }
  }
  return document;
}

}  // namespace

int PointFileCount(std::size_t points) {
  const std::size_t capacity = PointTable::kWrittenCapacity;
  return points == 0 ? 1 : static_cast<int>((points + capacity - 1) / capacity);
}

PreparedInput ImportRun::Prepare(std::string_view input_path, const PointPreparer& preparer,
                                 Trace trace) {
  PreparedInput input;
  if (ExtensionMatches(input_path, MemFile::kExtension)) {
    return PrepareMemFile(input_path, preparer.Choices());
  }
  if (!IsPointDocument(input_path)) {
    input.status = PrepareStatus::NoInput;
    return input;
  }
  ToldSink told(sink_);
  OpenedDocument opened = OpenDocument(files_, input_path, IsTextDocument(input_path), told);
  switch (opened.status) {
    case FileRead::Read:
      break;
    case FileRead::NotRead:
      input.status = PrepareStatus::NotRead;
      input.problem = told.Told();
      return input;
    case FileRead::NoText:
      input.status = PrepareStatus::NotThisFormat;
      input.problem = Diagnostic{.code = ReadProblem::BinaryData};
      return input;
  }
  // Each point is prepared as the reader gives it, and only what the point file holds is kept.
  const auto take = [&](ImportedPoint&& point) {
    const std::size_t first_warning = input.warnings.size();
    std::optional<PreparedPoint> prepared = preparer.Prepare(point, input.warnings);
    if (trace == Trace::Keep) {
      input.trace.push_back({first_warning, prepared.has_value(),
                             point.longitude_dms ? std::nullopt : std::optional(point.position)});
    }
    if (prepared) {
      input.points.push_back(std::move(*prepared));
    } else {
      ++input.skipped;
    }
  };
  // The reader takes the document from the file piece by piece, never whole, each reading from
  // where it needs; a read that fails ends every reading there.
  bool read = true;
  const DocumentSource::FromPlace from_place = [&read, &opened](std::uint64_t start) -> ByteSource {
    return [&read, &opened, offset = start](std::span<char> buffer) mutable {
      const std::optional<std::size_t> delivered =
          read ? opened.file->ReadAt(offset, std::as_writable_bytes(buffer)) : std::nullopt;
      read = delivered.has_value();
      offset += delivered.value_or(0);
      return delivered.value_or(0);
    };
  };
  const DocumentSource file = opened.length
                                  ? DocumentSource(from_place, *opened.length)
                                  : DocumentSource([&from_place] { return from_place(0); });
  ImportResult document = ReadPointDocumentFrom(input_path, file, take);
  opened.file->Close();
  if (!read) {
    PreparedInput failed;
    failed.status = PrepareStatus::NotRead;
    failed.problem = FileDiagnostic(MessageCause::ReadFailed, input_path);
    told.Tell(*failed.problem);
    return failed;
  }
  if (document.failure != ImportFailure::None) {
    PreparedInput failed;
    failed.status = document.failure == ImportFailure::Unreadable ? PrepareStatus::Unreadable
                                                                  : PrepareStatus::NotThisFormat;
    failed.problem = std::move(document.problem);
    return failed;
  }
  // The reader's notices come first, as the document's own word on what it holds; the points'
  // warnings move behind them.
  for (const Diagnostic& notice : document.notices) {
    if (notice.point_skipped) ++input.skipped;
  }
  std::vector<Diagnostic>& notices = document.notices;
  if (!notices.empty()) {
    input.warnings.insert(input.warnings.begin(), std::make_move_iterator(notices.begin()),
                          std::make_move_iterator(notices.end()));
    for (PreparedInput::TracedPoint& traced : input.trace) traced.first_warning += notices.size();
  }
  return input;
}

PreparedInput ImportRun::PrepareMemFile(std::string_view input_path, const ImportChoices& choices) {
  PreparedInput input;
  ToldSink told(sink_);
  if (mem_file_.Read(input_path, told) != 0) {
    input.status = PrepareStatus::NotRead;
    input.problem = told.Told();
    return input;
  }
  // As a conversion takes them: the counted entries, each with the chosen icon and sound.
  for (int i = 0; i < mem_file_.EntryCount(); ++i) {
    input.points.push_back({mem_file_.NameText(i), mem_file_.ExtraText(i), mem_file_.DigitText(i),
                            mem_file_.LongitudeDms(i), mem_file_.LatitudeDms(i),
                            choices.icon_number, choices.voice_row});
  }
  // The registered points after the first blank entry are never converted; nobody should lose
  // them without knowing.
  if (const int left = mem_file_.CountPresentAfterGap(); left > 0) {
    input.warnings.push_back({.code = PointWarningKind::EntriesAfterGap, .number = left});
  }
  return input;
}

WrittenFiles ImportRun::Write(const PreparedPoints& points, std::string_view output_path) {
  WrittenFiles written;
  const std::size_t capacity = PointTable::kWrittenCapacity;
  const int files = PointFileCount(points.size());
  WholeFileSet set(files_);
  std::vector<std::string> paths;
  for (int n = 1; n <= files; ++n) {
    const std::size_t first = static_cast<std::size_t>(n - 1) * capacity;
    // A file's points at a time: the whole input is never held as points one by one.
    const std::vector<PreparedPoint> part = points.Slice(first, capacity);
    paths.push_back(NumberedOutput(output_path, n));
    table_.Clear();
    FillPreparedPoints(part, table_);
    const std::string content = PointFileContent(table_);
    if (const auto failure = set.Add(paths.back(), std::as_bytes(std::span(content)))) {
      // Told as the point table tells it: nothing when the file layer knew no cause.
      written.failure = WholeFileFailureDiagnostic(*failure, paths.back());
      if (written.failure) sink_.Tell(*written.failure);
      written.failed_output = paths.back();
      return written;
    }
  }
  const SetPlacement placed = set.PutInPlace();
  const std::size_t in_place = placed.in_place;
  for (std::size_t k = 0; k < in_place; ++k) {
    const std::size_t first = k * capacity;
    written.points += static_cast<int>(std::min(capacity, points.size() - first));
    written.last_output = paths[k];
  }
  written.files = static_cast<int>(in_place);
  if (placed.failed) {
    written.failed_output = paths[*placed.failed];
    written.failure = FileDiagnostic(MessageCause::WriteFailed, written.failed_output);
    sink_.Tell(*written.failure);
    return written;
  }
  written.complete = true;
  return written;
}

}  // namespace quorvane
