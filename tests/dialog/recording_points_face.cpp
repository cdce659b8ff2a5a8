/*
 * Stands in for the points window in tests. The behaviour's setters store headings, rows, sort
 * mark, count line and message in public fields. Its questions are answered from queues the test
 * fills, each falling back to its own default once empty. Every copy, open, question and request
 * is appended in call order. SetRows and SelectRows share the selected list, so setting rows drops
 * a selection made against the old rows.
 */
#include "recording_points_face.h"

namespace quorvane::test_support {

std::vector<std::string> RecordingPointsFace::Column(PointsColumn column) const {
  std::vector<std::string> cells;
  // Each row is indexed by the column's underlying enum value, so the enum order has to match the
  // order of texts within a row.
  for (const PointsRowTexts& row : rows) cells.push_back(row[static_cast<std::size_t>(column)]);
  return cells;
}

void RecordingPointsFace::Show(std::string_view text, std::optional<std::string_view> caption,
                               MessageIcon icon) {
  messages.push_back({std::string(text),
                      caption ? std::optional<std::string>(std::string(*caption)) : std::nullopt,
                      icon});
}

void RecordingPointsFace::SetColumns(std::span<const std::string_view> cp932_headings) {
  headings.assign(cp932_headings.begin(), cp932_headings.end());
}

void RecordingPointsFace::SetRows(std::span<const PointsRowTexts> shown) {
  rows.assign(shown.begin(), shown.end());
  // The selection holds positions in the rows shown, so replacing the rows clears it rather than
  // leaving it pointing at different rows.
  selected.clear();
}

void RecordingPointsFace::SetSortMark(std::optional<PointsColumn> column, bool ascending) {
  sort_mark = column;
  sort_ascending = ascending;
}

void RecordingPointsFace::SetCountLine(std::string_view cp932) {
  count_line = cp932;
}

void RecordingPointsFace::SetMessage(std::string_view cp932) {
  message = cp932;
}

void RecordingPointsFace::EnableMapCommands(bool enabled) {
  map_commands = enabled;
}

std::vector<int> RecordingPointsFace::SelectedRows() const {
  return selected;
}

void RecordingPointsFace::CopyText(std::string_view cp932) {
  copied.emplace_back(cp932);
}

std::optional<std::string> RecordingPointsFace::TemporaryFolder() {
  return temporary_folder;
}

OpenOutcome RecordingPointsFace::OpenWithDesktop(std::string_view native_path) {
  opened.emplace_back(native_path);
  // Desktop opening and OpenAddress return the same open_outcome, so one setting drives both.
  return open_outcome;
}

// Only the text is kept, the caption is dropped; with the queue empty the answer is yes, unlike
// RecordingFace, which answers no.
bool RecordingPointsFace::AskYesNo(std::string_view cp932_text, std::string_view) {
  questions.emplace_back(cp932_text);
  if (yes_answers.empty()) return true;
  const bool yes = yes_answers.front();
  yes_answers.pop_front();
  return yes;
}

std::optional<SaveChoice> RecordingPointsFace::AskSaveName(const FileNameRequest& request) {
  // Recorded before the answer is taken, so a cancel still leaves its request behind.
  requests.push_back(request);
  if (save_answers.empty()) return std::nullopt;
  std::optional<SaveChoice> answer = std::move(save_answers.front());
  save_answers.pop_front();
  return answer;
}

void RecordingPointsFace::SelectRows(std::span<const int> rows_shown) {
  selected.assign(rows_shown.begin(), rows_shown.end());
}

SaveAnswer RecordingPointsFace::AskSaveChanges(std::string_view cp932_text, std::string_view) {
  save_questions.emplace_back(cp932_text);
  // An empty queue answers Save, so a test that queues nothing lets the behaviour go on saving.
  if (save_changes_answers.empty()) return SaveAnswer::Save;
  const SaveAnswer answer = save_changes_answers.front();
  save_changes_answers.pop_front();
  return answer;
}

std::optional<std::string> RecordingPointsFace::AskLine(std::string_view cp932_label,
                                                        std::string_view, std::string_view) {
  // Only the label is recorded; the caption and the initial text are not kept.
  line_labels.emplace_back(cp932_label);
  if (lines.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(lines.front());
  lines.pop_front();
  return answer;
}

OpenOutcome RecordingPointsFace::OpenAddress(std::string_view url) {
  addresses.emplace_back(url);
  return open_outcome;
}

}  // namespace quorvane::test_support
