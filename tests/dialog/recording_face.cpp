/*
 * Stands in for the dialog's window in tests. Each setter the behaviour calls stores what the
 * window would show in a public field, and each reader hands that field back. Questions and file
 * dialogs are answered by popping answers a test queued beforehand. Type and Pick act as the user
 * by writing the same fields the behaviour later reads through FieldName, SelectedSoundRow and
 * SoundText. Messages, focus moves, requests and questions are appended in call order, so a test
 * can check both what happened and in what sequence.
 */
#include "recording_face.h"

namespace quorvane::test_support {

// The conditional yields an lvalue, so the name is assigned straight into the chosen field; any
// value other than Input lands in output_field.
void RecordingFace::Type(PathField field, std::string native) {
  (field == PathField::Input ? input_field : output_field) = NativeName(std::move(native));
}

void RecordingFace::Pick(int row) {
  selected_sound_row = row;
  // at() throws std::out_of_range for a row past the list; a negative row converts to a huge
  // size_t and throws the same way.
  sound_text = sound_names.at(static_cast<std::size_t>(row));
}

std::optional<PathField> RecordingFace::Focus() const {
  // Only the latest move counts; with no move yet the result is empty, not the input field.
  if (focus_moves.empty()) return std::nullopt;
  return focus_moves.back();
}

const GivenName& RecordingFace::Field(PathField field) const {
  return field == PathField::Input ? input_field : output_field;
}

void RecordingFace::Show(std::string_view text, std::optional<std::string_view> caption,
                         MessageIcon icon) {
  messages.push_back({std::string(text),
                      caption ? std::optional<std::string>(std::string(*caption)) : std::nullopt,
                      icon});
}

void RecordingFace::SetTitle(std::string_view cp932) {
  title = cp932;
}

void RecordingFace::SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) {
  input_label = input_cp932;
  output_label = output_cp932;
}

void RecordingFace::SetSoundNames(std::span<const std::string_view> cp932_names, int selected_row) {
  sound_names.assign(cp932_names.begin(), cp932_names.end());
  // Going through Pick keeps the selected row and the combo text in step, so selected_row must
  // index the names just stored.
  Pick(selected_row);
}

void RecordingFace::SetIconRange(int first, int last, int position) {
  icon_first = first;
  icon_last = last;
  icon_position = position;
}

void RecordingFace::SetFieldName(PathField field, std::string_view native) {
  // Reusing Type means the behaviour's own writes and a simulated keystroke land in the same
  // field.
  Type(field, std::string(native));
}

GivenName RecordingFace::FieldName(PathField field) const {
  return Field(field);
}

void RecordingFace::FocusWholeText(PathField field) {
  focus_moves.push_back(field);
}

int RecordingFace::IconPosition() const {
  return icon_position;
}

int RecordingFace::SelectedSoundRow() const {
  return selected_sound_row;
}

std::optional<std::string> RecordingFace::SoundText() const {
  return sound_text;
}

void RecordingFace::TellUnusableName(std::string_view written) {
  unusable_names.emplace_back(written);
}

std::optional<GivenName> RecordingFace::AskFileName(const FileNameRequest& request) {
  // The request is recorded before the answer is taken, so a cancelled dialog still shows up in
  // requests.
  requests.push_back(request);
  if (answers.empty()) return std::nullopt;
  std::optional<GivenName> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

bool RecordingFace::AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) {
  questions.emplace_back(cp932_text, cp932_caption);
  // With no queued answer the question is still recorded and answered no.
  if (yes_no_answers.empty()) return false;
  const bool answer = yes_no_answers.front();
  yes_no_answers.pop_front();
  return answer;
}

void RecordingFace::CloseConverted() {
  ++closed_converted;
}

void RecordingFace::RunAboutBox() {
  ++about_boxes;
}

}  // namespace quorvane::test_support
