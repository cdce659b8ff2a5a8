#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_face.h"
#include "import/import_run.h"
#include "memfile/mem_file.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "pointfile/point_table.h"

namespace quorvane {

// What the converter dialog does, whatever draws it: start-up with the command line, the convert
// command and its reaction to each result, the file dialogs, drops, the About commands, and the
// values held between the user's actions. It owns the memory-point file and the point table for
// the dialog's whole life and speaks to the window only through its face.
class ConverterDialogBehaviour {
 public:
  ConverterDialogBehaviour(DialogFace& face, const FileSystem& files, const LocalClock& clock);

  // The dialog's initialisation, once its controls exist. `current_folder` is the process's
  // current directory (native name); `command_line` is the text after the program's own name,
  // of which the first token names the input.
  void Start(std::string_view current_folder, const GivenName& command_line);

  // The user's commands and events, as the face forwards them.
  void OnConvert();
  void OnBrowseInput();
  void OnBrowseOutput();
  // Local files in the order dropped; only the last counts.
  void OnDropFiles(std::span<const GivenName> names);
  // The user picked a row of the sound list.
  void OnSoundRowSelected(int row);
  // A window-menu command; false when it is not the dialog's, for the platform to handle.
  [[nodiscard]] bool OnSysCommand(int command);
  void OnVersion();

  // The held values (native names). They are apart from the texts of the fields.
  const std::string& InputPath() const { return input_path_; }
  const std::string& OutputPath() const { return output_path_; }
  const std::string& RememberedInputFolder() const { return remembered_input_folder_; }
  const std::string& RememberedOutputFolder() const { return remembered_output_folder_; }
  int LastSoundRow() const { return last_voice_row_; }

 private:
  enum class Exchange { GiveToFields, TakeFromFields };

  // Giving always succeeds. Taking fails, after telling the user and with the values
  // unchanged, when a field holds a name that has no native form.
  bool DoDataExchange(Exchange direction);
  void ApplyDerivedOutput();
  // The convert command's correction of an output name of another type: derived and selected.
  void RepairOutput();
  // The convert command for a document that points are brought in from.
  void ConvertDocument(int icon_number, int voice_row);
  // True, after telling the user, when one of the first `files` point files of the output is the
  // input.
  bool RefusedAsItsOwnOutput(int files);
  // Tells the user what the import of the input came to; true when everything is in place.
  bool TellImport(const PreparedInput& input, const WrittenFiles& written);
  // Asks once, naming them all, whether the point files of an earlier, longer set that the
  // `files` files of the output just written leave are removed; removes them on yes.
  void OfferToRemoveLeftovers(int files);
  int SelectedVoiceRow() const;
  // The native name of what the user gave; std::nullopt after telling them it has none.
  std::optional<std::string> UsableName(const GivenName& name);
  FileNameRequest BrowseRequest(FileDialogKind kind) const;

  DialogFace& face_;
  const FileSystem& files_;
  MemFile mem_file_;
  PointTable point_table_;
  std::string remembered_output_folder_;
  std::string remembered_input_folder_;
  std::string input_path_;
  std::string output_path_;
  int last_voice_row_ = 0;
};

// What F1 shows, CP932: dialog_text::kHelpFormat with the program's extensions and icon range,
// then kHelpDocumentsFormat with the documents points are brought in from.
[[nodiscard]] std::string HelpText();

// The one command-line text, for a platform that hands the arguments over split into words with
// their quotes taken off: joined back with blanks, a word that holds a blank quoted again.
[[nodiscard]] std::string JoinArguments(std::span<const std::string> arguments);

}  // namespace quorvane
