#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/points_window_face.h"
#include "support/recording_message_sink.h"

namespace quorvane::test_support {

// A points window without a window: it keeps what the behaviour shows, answers its questions
// from what a test put in, and records every request.
class RecordingPointsFace : public PointsWindowFace {
 public:
  // What the window shows.
  std::vector<std::string> headings;
  std::vector<PointsRowTexts> rows;
  std::optional<PointsColumn> sort_mark;
  bool sort_ascending = true;
  std::string count_line;
  std::string message;
  bool map_commands = true;
  std::vector<int> selected;  // the user's selection, rows shown

  // What the behaviour did, in order.
  std::vector<ShownMessage> messages;
  std::vector<std::string> copied;
  std::vector<std::string> opened;
  std::vector<std::string> questions;
  std::vector<FileNameRequest> requests;
  std::vector<std::string> save_questions;
  std::vector<std::string> line_labels;
  std::vector<std::string> addresses;

  // The answers: the temporary folder, the opener's outcome, the questions' (Yes when none
  // left), the save dialogs' (cancel when none left).
  std::optional<std::string> temporary_folder;
  OpenOutcome open_outcome = OpenOutcome::Opened;
  std::deque<bool> yes_answers;
  std::deque<std::optional<SaveChoice>> save_answers;
  // The answers to whether to save changes (Save when none left) and the lines asked for
  // (cancel when none left).
  std::deque<SaveAnswer> save_changes_answers;
  std::deque<std::optional<std::string>> lines;

  // The cells of one column, top to bottom.
  std::vector<std::string> Column(PointsColumn column) const;

  void Show(std::string_view text, std::optional<std::string_view> caption,
            MessageIcon icon) override;
  void SetColumns(std::span<const std::string_view> cp932_headings) override;
  void SetRows(std::span<const PointsRowTexts> shown) override;
  void SetSortMark(std::optional<PointsColumn> column, bool ascending) override;
  void SetCountLine(std::string_view cp932) override;
  void SetMessage(std::string_view cp932) override;
  void EnableMapCommands(bool enabled) override;
  std::vector<int> SelectedRows() const override;
  void CopyText(std::string_view cp932) override;
  std::optional<std::string> TemporaryFolder() override;
  OpenOutcome OpenWithDesktop(std::string_view native_path) override;
  bool AskYesNo(std::string_view cp932_text, std::string_view cp932_caption) override;
  std::optional<SaveChoice> AskSaveName(const FileNameRequest& request) override;
  void SelectRows(std::span<const int> rows_shown) override;
  SaveAnswer AskSaveChanges(std::string_view cp932_text, std::string_view cp932_caption) override;
  std::optional<std::string> AskLine(std::string_view cp932_label, std::string_view cp932_caption,
                                     std::string_view initial_utf8) override;
  OpenOutcome OpenAddress(std::string_view url) override;
};

}  // namespace quorvane::test_support
