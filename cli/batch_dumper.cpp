#include "cli/batch_dumper.h"

#include <optional>
#include <sstream>
#include <string>

#include "cli/cli_messages.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/display_text.h"
#include "cli/dump_writer.h"
#include "cli/import_messages.h"
#include "cli/point_importer.h"
#include "cli/stream_file_system.h"
#include "conversion/voice_guidance_table.h"
#include "formats/document_text.h"
#include "import/import_run.h"
#include "import/point_document.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "paths/path_rules.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/whole_file.h"
#include "pointfile/point_file_texts.h"
#include "pointfile/point_table.h"

namespace quorvane {

namespace {

// What a GPX waypoint's sym says about the icon and sound of -i and -s: "icon 5" and, when a
// sound was named, its name ("icon 5, ベル音"). No receiver knows these symbols; the text tells
// a person what the point file would carry.
std::string WaypointSymbol(const CliOptions& options) {
  if (!options.icon_given && !options.sound_given) return {};
  std::string symbol = "icon " + std::to_string(options.icon_number);
  if (options.sound_given) {
    symbol += ", ";
    symbol += VoiceGuidanceTable()[static_cast<std::size_t>(options.voice_row)].name.readable;
  }
  return symbol;
}

enum class InputOutcome { NotRead, Dumped, DumpedWithoutSomePoints };

class InputDumper {
 public:
  InputDumper(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
              TerminalMessageSink& sink, DumpWriter& writer, const Wgs84Positions& positions)
      : table_(files),
        run_(files, mem_file, table_, sink),
        preparer_(ImportChoicesOf(options), TokyoDatum::WithEmbeddedGrid()),
        mem_file_(mem_file),
        sink_(sink),
        writer_(writer),
        positions_(positions),
        text_table_(options.format == nullptr) {}

  InputOutcome Dump(const std::string& input) {
    const std::string printed_input = PrintedName(input, sink_.Language());
    if (IsPointDocument(input)) return Written(input, DocumentPoints(input));
    if (!ExtensionMatches(input, MemFile::kExtension)) {
      sink_.ReportAbout(printed_input, WrongInputTypeReason(sink_.Language()));
      return InputOutcome::NotRead;
    }
    ToldSink told(sink_);
    if (mem_file_.Read(input, told) != 0) {
      if (!told.Told()) sink_.Tell(FileDiagnostic(MessageCause::ReadFailed, input));
      sink_.Flush();
      return InputOutcome::NotRead;
    }
    return Written(input, DumpPoints(mem_file_, positions_));
  }

 private:
  // The points of a document as its point files would carry them, read and prepared by the
  // import; none after saying why the document could not be read. The Tokyo-datum texts (of a
  // point file, of Quorvane's own dumps) give the position as a memory-point file's do; a
  // document's own WGS 84 position is shown as it is.
  std::optional<std::vector<DumpedPoint>> DocumentPoints(const std::string& input) {
    const std::string printed_input = PrintedName(input, sink_.Language());
    const PreparedInput prepared = run_.Prepare(input, preparer_);
    if (!prepared.Prepared()) {
      if (prepared.status != PrepareStatus::NotRead || !prepared.problem) {
        sink_.ReportAbout(printed_input, RefusedDocumentLine(prepared, sink_.Language()));
      }
      sink_.Flush();
      return std::nullopt;
    }
    for (const Diagnostic& warning : prepared.warnings) {
      // A nameless point is dumped as it is, nameless, as a memory-point file's is: the warning
      // is for what goes into the car.
      if (warning.Is(PointWarningKind::NoName)) continue;
      sink_.ReportAbout(printed_input, PointWarningLine(warning, sink_.Language()));
    }
    all_points_ = prepared.skipped == 0;
    const bool document_wgs84 = preparer_.Choices().datum == Datum::Wgs84;
    std::vector<DumpedPoint> points;
    std::size_t next = 0;
    for (const PreparedInput::TracedPoint& traced : prepared.trace) {
      if (!traced.prepared || next >= prepared.points.size()) continue;
      const PreparedPoint& point = prepared.points[next];
      DumpedPoint dumped{.index = static_cast<int>(next),
                         .name = DisplayText(point.name),
                         .extra_text = DisplayText(point.extra_text),
                         .digits = point.digits,
                         .longitude_dms = point.longitude_dms,
                         .latitude_dms = point.latitude_dms,
                         .position = std::nullopt};
      if (traced.position && document_wgs84) {
        dumped.position = GeoPosition{.longitude = traced.position->longitude,
                                      .latitude = traced.position->latitude,
                                      .method = std::nullopt};
      } else {
        const std::optional<std::uint32_t> longitude = DmsTextUnits(point.longitude_dms);
        const std::optional<std::uint32_t> latitude = DmsTextUnits(point.latitude_dms);
        if (longitude && latitude) dumped.position = positions_.Position(*longitude, *latitude);
      }
      points.push_back(std::move(dumped));
      ++next;
    }
    return points;
  }

  InputOutcome Written(const std::string& input,
                       const std::optional<std::vector<DumpedPoint>>& read) {
    if (!read) return InputOutcome::NotRead;
    const std::string printed_input = PrintedName(input, sink_.Language());
    const std::vector<DumpedPoint>& points = *read;
    bool all_kept = all_points_;
    all_points_ = true;
    for (const DumpedPoint& point : points) {
      if (point.position) continue;
      const bool kept = writer_.KeepsPointsWithoutPosition();
      all_kept = all_kept && kept;
      sink_.ReportAbout(
          printed_input,
          Worded(sink_.Language(), kept ? CliText::NoPlaceKept : CliText::NoPlaceLeftOut,
                 {std::to_string(point.index), point.longitude_dms, point.latitude_dms}));
    }
    // The document names the file as the user did; its own format escapes what it must. The
    // table for people names standard input in their language, a document always alike.
    const std::string file = !IsStandardInput(input) ? ShownName(input)
                             : text_table_
                                 ? PrintedName(input, sink_.Language())
                                 : std::string(Words(CliLanguage::English, CliText::StandardInput));
    writer_.Points(file, points);
    return all_kept ? InputOutcome::Dumped : InputOutcome::DumpedWithoutSomePoints;
  }

  PointTable table_;  // the import run's; a dump writes no point file
  ImportRun run_;
  PointPreparer preparer_;
  bool all_points_ = true;  // every point of the document being dumped was prepared
  MemFile& mem_file_;
  TerminalMessageSink& sink_;
  DumpWriter& writer_;
  const Wgs84Positions& positions_;
  const bool text_table_;  // the table for people, not a document
};

// True when `output` names an existing file that is also one of the inputs.
bool ReplacesAnInput(const std::string& output, const CliOptions& options) {
  for (const std::string& argument : options.inputs) {
    const std::optional<std::string> input = NativePathFromUtf8(argument);
    if (input && SystemFileSystem().NameOneFile(output, *input)) return true;
  }
  return false;
}

// Puts the whole document into the file, replacing it only when all of it was written.
bool WriteDocument(const std::string& output, std::string_view document,
                   TerminalMessageSink& sink) {
  const std::optional<WholeFileFailure> failure =
      WriteWholeFile(SystemFileSystem(), output, std::as_bytes(std::span(document)));
  if (!failure) return true;
  // Even where the dialogs would stay silent (no cause recorded), a terminal is told.
  sink.Tell(WholeFileFailureDiagnostic(*failure, output)
                .value_or(FileDiagnostic(MessageCause::WriteFailed, output)));
  sink.Flush();
  return false;
}

}  // namespace

int DumpAll(const CliOptions& options, const FileSystem& files, MemFile& mem_file,
            TerminalMessageSink& sink, std::ostream& out) {
  if (options.output && ReplacesAnInput(*options.output, options)) {
    sink.ReportAbout(PrintedName(*options.output, sink.Language()),
                     Words(sink.Language(), CliText::DumpReplacesInput));
    return kExitSomeFailed;
  }
  const Wgs84Positions positions = Wgs84Positions::For(options.datum);

  // A file gets the document only once it is whole; standard output gets it as it comes.
  std::ostringstream buffered;
  std::ostream& document = options.output ? buffered : out;
  const std::unique_ptr<DumpWriter> writer =
      MakeDumpWriter(options.format, document, sink.Language(), WaypointSymbol(options));
  InputDumper dumper(options, files, mem_file, sink, *writer, positions);
  writer->Begin();
  bool all_done = true;
  bool any_read = false;
  for (const std::string& argument : options.inputs) {
    // Arguments are UTF-8; a name without a native form is refused before anything is opened.
    const std::optional<std::string> input = NativePathFromUtf8(argument);
    if (!input) sink.Report(NotNativeNameMessage(argument, sink.Language()));
    const InputOutcome outcome = input ? dumper.Dump(*input) : InputOutcome::NotRead;
    all_done = all_done && outcome == InputOutcome::Dumped;
    any_read = any_read || outcome != InputOutcome::NotRead;
  }
  writer->End();
  if (options.output && !any_read) {
    // A mistyped input must not replace an earlier document with an empty one.
    sink.ReportAbout(PrintedName(*options.output, sink.Language()),
                     Words(sink.Language(), CliText::NoInputRead));
    return kExitSomeFailed;
  }
  if (options.output) {
    if (!WriteDocument(*options.output, buffered.view(), sink)) return kExitSomeFailed;
  } else {
    out.flush();
  }
  return all_done ? kExitConverted : kExitSomeFailed;
}

}  // namespace quorvane
