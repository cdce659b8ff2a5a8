#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/dialog_face.h"
#include "support/recording_message_sink.h"

namespace quorvane::test_support {

// A face without a window: it keeps what the behaviour shows, answers its questions from what a
// test put in (as a user would type, pick and choose), and records every request and move.
class RecordingFace : public DialogFace {
 public:
  // What the window shows.
  std::string title;
  std::string input_label;
  std::string output_label;
  std::vector<std::string> sound_names;
  int selected_sound_row = -1;
  std::optional<std::string> sound_text = std::string();
  int icon_first = 0;
  int icon_last = 0;
  int icon_position = 0;
  GivenName input_field;
  GivenName output_field;

  // What the behaviour did, in order.
  std::vector<PathField> focus_moves;
  std::vector<ShownMessage> messages;
  std::vector<std::string> unusable_names;  // as written, UTF-8
  std::vector<FileNameRequest> requests;
  int closed_converted = 0;
  int about_boxes = 0;
  // The yes-or-no questions asked (text, caption), and the answers to give, one per question;
  // none left: the answer offered first, no.
  std::vector<std::pair<std::string, std::string>> questions;
  std::deque<bool> yes_no_answers;

  // The file dialogs' answers, one per dialog; std::nullopt or none left: cancel.
  std::deque<std::optional<GivenName>> answers;

  // The user typed a native name into a field.
  void Type(PathField field, std::string native);
  // The user picked a row: the list selects it and the combo shows its name.
  void Pick(int row);
  // The field that has the focus with its whole text selected, if a move put one there.
  std::optional<PathField> Focus() const;
  const GivenName& Field(PathField field) const;

  void Show(std::string_view text, std::optional<std::string_view> caption,
            MessageIcon icon) override;
  void SetTitle(std::string_view cp932) override;
  void SetGroupLabels(std::string_view input_cp932, std::string_view output_cp932) override;
  void SetSoundNames(std::span<const std::string_view> cp932_names, int selected_row) override;
  void SetIconRange(int first, int last, int position) override;
  void SetFieldName(PathField field, std::string_view native) override;
  GivenName FieldName(PathField field) const override;
  void FocusWholeText(PathField field) override;
  int IconPosition() const override;
  int SelectedSoundRow() const override;
  std::optional<std::string> SoundText() const override;
  void TellUnusableName(std::string_view written) override;
  std::optional<GivenName> AskFileName(const FileNameRequest& request) override;
  bool AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) override;
  void CloseConverted() override;
  void RunAboutBox() override;
};

// A name with no native form, as the user wrote it.
inline GivenName Unusable(std::string written) {
  return {std::nullopt, std::move(written)};
}

}  // namespace quorvane::test_support
