#include "cli/point_importer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/file_system_path.h"
#include "cli/sound_choice.h"
#include "cli/stream_file_system.h"
#include "import/point_document.h"
#include "import/point_import.h"
#include "paths/path_rules.h"
#include "pointfile/point_table.h"

namespace quorvane {

namespace {

// Texts from the document may hold anything; a control character must not reach the terminal.
std::string Printable(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return text;
}

}  // namespace

bool IsImportedDocument(std::string_view native_name) {
  return IsPointDocument(native_name);
}

std::string NumberedOutput(std::string_view output, int n) {
  if (n <= 1) return std::string(output);
  const PathParts parts = SplitPath(output);
  return JoinPath(parts.drive, parts.folder, parts.base_name + '-' + std::to_string(n),
                  parts.extension);
}

ImportOutcome PointImporter::Import(const std::string& input, const std::string& output,
                                    std::string_view printed_input) {
  ImportOutcome outcome;
  std::ifstream stream(FileSystemPath(input), std::ios::binary);
  std::string text;
  if (stream) text.assign(std::istreambuf_iterator<char>(stream), {});
  if (!stream && !stream.eof()) {
    sink_.ReportAbout(printed_input, "could not be read");
    outcome.all_points = false;
    return outcome;
  }

  const ImportResult document = ReadPointDocument(input, text);
  if (document.failure != ImportFailure::None) {
    sink_.ReportAbout(printed_input, Printable(document.failure_text) + "; nothing was written");
    outcome.all_points = false;
    return outcome;
  }
  for (const ImportNotice& notice : document.notices) {
    sink_.ReportAbout(printed_input, Printable(notice.text));
    if (notice.point_skipped) outcome.all_points = false;
  }

  ImportChoices choices;
  choices.datum = options_.datum_given ? options_.datum : Datum::Wgs84;
  choices.icon_number = options_.icon_number;
  choices.voice_row = options_.voice_row;
  choices.resolve_sound = [](std::string_view value) { return ResolveSound(value); };
  const PointPreparer preparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
  std::vector<PreparedPoint> points;
  points.reserve(document.points.size());
  for (const ImportedPoint& point : document.points) {
    std::vector<ImportWarning> warnings;
    std::optional<PreparedPoint> prepared = preparer.Prepare(point, warnings);
    for (const ImportWarning& warning : warnings) {
      sink_.ReportAbout(printed_input,
                        Printable((warning.skipped ? "" : "warning: ") + warning.text));
    }
    if (!prepared) {
      outcome.all_points = false;
      continue;
    }
    points.push_back(std::move(*prepared));
  }

  const std::size_t capacity = PointTable::kWrittenCapacity;
  const int files =
      points.empty() ? 1 : static_cast<int>((points.size() + capacity - 1) / capacity);
  if (files > 1 && output == kStandardOutputName) {
    sink_.ReportAbout(printed_input, "has more than " + std::to_string(capacity) +
                                         " points, for more than one point file; name the "
                                         "output with --output, not '-'");
    outcome.all_points = false;
    return outcome;
  }
  const std::span<const PreparedPoint> all(points);
  for (int n = 1; n <= files; ++n) {
    const std::size_t first = static_cast<std::size_t>(n - 1) * capacity;
    const auto part = all.subspan(first, std::min(capacity, all.size() - first));
    const std::string path = NumberedOutput(output, n);
    table_.Clear();
    FillPreparedPoints(part, table_);
    if (table_.Write(path, sink_) != 0) {
      if (sink_.HeldCount() == 0) sink_.ReportAbout(PrintedName(path), "could not be written");
      sink_.Flush();
      outcome.all_points = false;
      return outcome;
    }
    sink_.Flush();
    outcome.points += static_cast<int>(part.size());
    outcome.files = n;
    outcome.last_output = path;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace quorvane
