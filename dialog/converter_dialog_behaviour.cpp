/*
 * Drives the converter dialog through a DialogFace. Start-up, browsing and dropping set the input
 * path and derive an output path beside it. Converting takes both paths back from the fields, then
 * either runs a memory-point conversion or brings points in from a document, reports the result,
 * offers to remove leftover point files and closes. input_path_ and output_path_ are the shared
 * state: DoDataExchange copies them to the fields or takes them back, and a take must succeed
 * before any run uses them. The remembered folders only set where the file dialogs open.
 */
#include "dialog/converter_dialog_behaviour.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "conversion/conversion_run.h"
#include "conversion/file_names.h"
#include "conversion/first_token.h"
#include "conversion/point_building.h"
#include "conversion/sound_choice.h"
#include "conversion/voice_guidance_table.h"
#include "dialog/dialog_texts.h"
#include "import/point_document.h"
#include "platform/navigation_text.h"
#include "resources/resource_ids.h"
#include "text/cp932.h"
#include "words/diagnostic_words.h"

namespace quorvane {

namespace {

// Joining the drive and folder with an empty name and extension leaves only the folder of the
// path.
std::string FolderOf(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return JoinPath(parts.drive, parts.folder, {}, {});
}

// Built at the first call from the voice guidance table, one CP932 name per row, so a row index
// also indexes this list.
const std::array<std::string_view, kVoiceGuidanceRows>& SoundNames() {
  static const std::array<std::string_view, kVoiceGuidanceRows> names = [] {
    std::array<std::string_view, kVoiceGuidanceRows> list{};
    for (int row = 0; row < kVoiceGuidanceRows; ++row)
      list[row] = VoiceGuidanceTable()[row].name.cp932;
    return list;
  }();
  return names;
}

// The filter of the documents points are brought in from: "*.geojson;*.json;..." under its
// display text, the patterns made from the one list of their extensions.
FileFilter DocumentFilter() {
  std::string patterns;
  for (const std::string_view extension : PointDocumentExtensions()) {
    if (!patterns.empty()) patterns += ';';
    patterns += "*.";
    patterns += extension;
  }
  // With the extensions geojson and json the patterns are "*.geojson;*.json", and the display text
  // is the format filled with that same string.
  return {FormatCp932(dialog_text::kDocumentFilterFormat.cp932, patterns), patterns};
}

// The file name without its folder, as the completion message names the point files.
std::string ShownFileName(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return DisplayName(parts.base_name + parts.extension);
}

// The views point into `values`, which lives until the end of the full expression that holds the
// call, so the format still reads them.
std::string Numbered(std::string_view format, std::initializer_list<std::string> values) {
  const std::vector<std::string_view> arguments(values.begin(), values.end());
  return FormatCp932Numbered(format, arguments);
}

}  // namespace

ConverterDialogBehaviour::ConverterDialogBehaviour(DialogFace& face, const FileSystem& files,
                                                   const LocalClock& clock)
    : face_(face), files_(files), mem_file_(files), point_table_(files, clock) {}

void ConverterDialogBehaviour::Start(std::string_view current_folder,
                                     const GivenName& command_line) {
  // Shows whatever the paths held before start-up; the fields are given the paths again once the
  // command line has been read.
  DoDataExchange(Exchange::GiveToFields);
  face_.SetGroupLabels(FormatCp932(dialog_text::kInputGroupFormat.cp932, MemFile::kExtension),
                       FormatCp932(dialog_text::kOutputGroupFormat.cp932, PointTable::kExtension));

  face_.SetTitle(dialog_text::kProgramName);
  face_.SetSoundNames(SoundNames(), 0);
  // Matches the row 0 that SetSoundNames selects, so SelectedVoiceRow falls back to it until
  // another row is picked.
  last_voice_row_ = 0;
  face_.SetIconRange(kFirstIcon, kLastIcon, kFirstIcon);

  remembered_input_folder_ = current_folder;
  remembered_output_folder_ = remembered_input_folder_;
  input_path_.clear();
  output_path_.clear();

  // A command-line name with no native form is reported by UsableName and leaves the input empty;
  // otherwise only its first token is taken.
  if (const std::optional<std::string> text = UsableName(command_line)) {
    input_path_ = FirstToken(*text);
  }
  // An output is derived only from an input, and the remembered folders then become the input's
  // folder.
  if (!input_path_.empty()) ApplyDerivedOutput();
  DoDataExchange(Exchange::GiveToFields);

  // With no input, the user is put in the input field to type one.
  if (input_path_.empty()) face_.FocusWholeText(PathField::Input);
}

// GiveToFields always succeeds. TakeFromFields checks the input field first, then the output. The
// first field without a usable name is focused and the method returns false. Neither path changes
// unless both names are usable.
bool ConverterDialogBehaviour::DoDataExchange(Exchange direction) {
  if (direction == Exchange::GiveToFields) {
    face_.SetFieldName(PathField::Input, input_path_);
    face_.SetFieldName(PathField::Output, output_path_);
    return true;
  }
  const std::optional<std::string> input = UsableName(face_.FieldName(PathField::Input));
  if (!input) {
    face_.FocusWholeText(PathField::Input);
    return false;
  }
  const std::optional<std::string> output = UsableName(face_.FieldName(PathField::Output));
  if (!output) {
    face_.FocusWholeText(PathField::Output);
    return false;
  }
  input_path_ = *input;
  output_path_ = *output;
  return true;
}

void ConverterDialogBehaviour::OnConvert() {
  if (!DoDataExchange(Exchange::TakeFromFields)) return;
  const int icon_number = face_.IconPosition();
  const int voice_row = SelectedVoiceRow();
  // Documents go the import way. Any other input, including one with a wrong extension, goes to
  // ConversionRun, which decides by type.
  if (IsPointDocument(input_path_)) {
    ConvertDocument(icon_number, voice_row);
    return;
  }

  ConversionRun run(mem_file_, point_table_, face_);
  switch (run.Run(input_path_, output_path_, icon_number, voice_row)) {
    // Here the input field is only focused for another name.
    case ConversionStatus::InputTypeMismatch:
      face_.FocusWholeText(PathField::Input);
      break;
    // The derived output name replaces the one of the wrong type.
    case ConversionStatus::OutputTypeMismatch:
      RepairOutput();
      break;
    // The dialog stays open with the fields as they are.
    case ConversionStatus::ReadFailed:
    case ConversionStatus::WriteFailed:
      break;
    case ConversionStatus::Done:
      // The fields are taken again so that output_path_ matches the output field before leftovers
      // beside it are looked for; a conversion writes one file.
      DoDataExchange(Exchange::TakeFromFields);
      OfferToRemoveLeftovers(1);
      face_.CloseConverted();
      break;
  }
}

// The same order of tests as a run of a memory-point file: the output's type first, corrected
// without a message; then the input, which its point file must not replace.
void ConverterDialogBehaviour::ConvertDocument(int icon_number, int voice_row) {
  if (!ExtensionMatches(output_path_, PointTable::kExtension)) {
    RepairOutput();
    return;
  }
  // Only the first output name can be checked before reading; the count of numbered files is known
  // only after the points are prepared.
  if (RefusedAsItsOwnOutput(1)) return;

  ImportChoices choices;
  choices.icon_number = icon_number;
  choices.voice_row = voice_row;
  // The embedded grid is checked only when the first point is transformed.
  const PointPreparer preparer(std::move(choices), TokyoDatum::WithEmbeddedGrid());
  ImportRun run(files_, mem_file_, point_table_, face_);
  const PreparedInput input = run.Prepare(input_path_, preparer, ImportRun::Trace::Leave);
  if (input.Prepared() && RefusedAsItsOwnOutput(PointFileCount(input.points.size()))) return;
  // Nothing is written for a document that gives no point: an empty point file helps nobody.
  const WrittenFiles written = input.Prepared() && !input.points.empty()
                                   ? run.Write(input.points, output_path_)
                                   : WrittenFiles{};
  // Any failure keeps the dialog open after its message.
  if (!TellImport(input, written)) return;
  DoDataExchange(Exchange::TakeFromFields);
  OfferToRemoveLeftovers(written.files);
  face_.CloseConverted();
}

// A file with only such a name is not the set's, and is not offered.
void ConverterDialogBehaviour::OfferToRemoveLeftovers(int files) {
  // FindSetLeftovers is given the output and the count of files written. Only its point files are
  // offered, all named in one yes/no question. A file that cannot be removed gets its own message,
  // and the others are still removed.
  std::vector<std::string> leftovers;
  for (SetLeftover& leftover : FindSetLeftovers(files_, output_path_, files)) {
    if (leftover.point_file) leftovers.push_back(std::move(leftover.path));
  }
  if (leftovers.empty()) return;
  std::string names;
  for (const std::string& path : leftovers) {
    if (!names.empty()) names += dialog_text::kNameSeparator.cp932;
    names += ShownFileName(path);
  }
  if (!face_.AskYesNo(Numbered(dialog_text::kLeftoversFormat.cp932, {names}),
                      dialog_text::kProgramName)) {
    return;
  }
  for (const std::string& path : leftovers) {
    if (files_.Remove(path)) continue;
    face_.Show(Numbered(dialog_text::kLeftoverNotRemovedFormat.cp932, {DisplayName(path)}),
               dialog_text::kDropErrorCaption.cp932, MessageIcon::Exclamation);
  }
}

// A point file read back is never replaced by the point files made of it, the numbered ones
// included: refused, with the output field selected for another name.
bool ConverterDialogBehaviour::RefusedAsItsOwnOutput(int files) {
  // Checks numbered outputs 1 to `files`, so a count of zero never refuses. The first name that
  // the file system says is the input file stops the check.
  for (int n = 1; n <= files; ++n) {
    if (!files_.NameOneFile(input_path_, NumberedOutput(output_path_, n))) continue;
    face_.Show(dialog_text::kOutputIsInput.cp932, dialog_text::kDropErrorCaption.cp932,
               MessageIcon::Exclamation);
    face_.FocusWholeText(PathField::Output);
    return true;
  }
  return false;
}

// The cases are tried in order: not read, not prepared, no points, not completely written, done.
// Only the last returns true and lets the dialog close.
bool ConverterDialogBehaviour::TellImport(const PreparedInput& input, const WrittenFiles& written) {
  // The file layer's reason was told by the run; the file is named as a conversion names it.
  if (input.status == PrepareStatus::NotRead) {
    face_.Tell(FileDiagnostic(MessageCause::InputNotRead, input_path_));
    return false;
  }
  if (!input.Prepared()) {
    DialogMessage message =
        DialogMessageOf(FileDiagnostic(MessageCause::InputNotRead, input_path_));
    message.text += '\n';
    // Unreadable means a broken document; every other unprepared status is reported as a document
    // of another format.
    message.text += input.status == PrepareStatus::Unreadable
                        ? dialog_text::kDocumentBroken.cp932
                        : dialog_text::kDocumentOfAnotherFormat.cp932;
    // What the reader found, and where.
    if (input.problem) {
      message.text += '\n' + ShownInCp932(DiagnosticWords(*input.problem, Language::Japanese));
    }
    face_.ShowMessage(message);
    return false;
  }
  // The message names the document and how many points were skipped, since nothing was written.
  if (input.points.empty()) {
    face_.Show(Numbered(dialog_text::kNoPointsFormat.cp932,
                        {DisplayName(input_path_), std::to_string(input.skipped)}),
               kReadFailedCaption, MessageIcon::Exclamation);
    return false;
  }
  if (!written.complete) {
    // The writer told why the failed file could not be written, when the file layer knew.
    if (written.files > 0) {
      face_.Show(Numbered(dialog_text::kPartlyWrittenFormat.cp932,
                          {std::to_string(written.files), DisplayName(written.failed_output)}),
                 kReadFailedCaption, MessageIcon::Exclamation);
    }
    return false;
  }

  // A single file names only the point count. Several files name the count, the number of files,
  // the first and last file names and the capacity of each file.
  std::string text =
      written.files == 1
          ? Numbered(dialog_text::kPointsWrittenFormat.cp932, {std::to_string(written.points)})
          : Numbered(dialog_text::kPointsWrittenInFilesFormat.cp932,
                     {std::to_string(written.points), std::to_string(written.files),
                      ShownFileName(output_path_), ShownFileName(written.last_output),
                      std::to_string(PointTable::kWrittenCapacity)});
  // Warnings that skipped a point are already counted in input.skipped, so only the others are
  // counted here.
  const auto warned = std::ranges::count_if(
      input.warnings, [](const Diagnostic& warning) { return !warning.point_skipped; });
  if (input.skipped > 0) {
    text +=
        '\n' + Numbered(dialog_text::kPointsSkippedFormat.cp932, {std::to_string(input.skipped)});
  }
  if (warned > 0) {
    text += '\n' + Numbered(dialog_text::kPointsWarnedFormat.cp932, {std::to_string(warned)});
  }
  if (input.skipped > 0 || warned > 0) {
    text += '\n';
    text += dialog_text::kDetailsByConverter.cp932;
  }
  const DialogMessage done = DialogMessageOf({.code = MessageCause::ConversionDone});
  // Any skipped or warned point turns the completion message into a warning.
  face_.Show(text + '\n' + done.text, done.caption,
             input.skipped > 0 || warned > 0 ? MessageIcon::Exclamation : done.icon);
  return true;
}

void ConverterDialogBehaviour::RepairOutput() {
  // This also resets both remembered folders to the input's folder.
  ApplyDerivedOutput();
  DoDataExchange(Exchange::GiveToFields);
  face_.FocusWholeText(PathField::Output);
}

// The list's row when the combo's text is that row's name; otherwise the row named by the typed
// text; otherwise the row selected last.
int ConverterDialogBehaviour::SelectedVoiceRow() const {
  // With no text in the combo the last selected row stands. The selected row is tried before the
  // first row with the typed name, so a name listed twice resolves to the row the user picked.
  const std::optional<std::string> text = face_.SoundText();
  const int current = face_.SelectedSoundRow();
  if (!text) return last_voice_row_;
  if (current >= 0 && current < kVoiceGuidanceRows && SoundNames()[current] == *text) {
    return current;
  }
  for (int row = 0; row < kVoiceGuidanceRows; ++row) {
    if (SoundNames()[row] == *text) return row;
  }
  return last_voice_row_;
}

void ConverterDialogBehaviour::OnSoundRowSelected(int row) {
  // Rows outside the list, such as -1 when nothing is selected, leave the last row unchanged.
  if (row >= 0 && row < kVoiceGuidanceRows) last_voice_row_ = row;
}

void ConverterDialogBehaviour::ApplyDerivedOutput() {
  DerivedOutput derived = DeriveOutputPath(input_path_, PointTable::kExtension);
  output_path_ = std::move(derived.output_path);
  // Copied before the move on the next line; in the other order the input folder would be empty.
  remembered_input_folder_ = derived.input_folder;
  remembered_output_folder_ = std::move(derived.input_folder);
}

FileNameRequest ConverterDialogBehaviour::BrowseRequest(FileDialogKind kind) const {
  const bool open = kind == FileDialogKind::Open;
  const std::string_view extension = open ? MemFile::kExtension : PointTable::kExtension;
  FileNameRequest request;
  request.kind = kind;
  request.title = std::string(open ? dialog_text::kInputDialogTitle.cp932
                                   : dialog_text::kOutputDialogTitle.cp932);
  // The format yields the memory-point or point-file filter first, so the document filter goes in
  // at position 1.
  request.filters = ParseFilterList(FormatCp932(dialog_text::kFilterFormat.cp932, extension));
  // The documents points are brought in from come after the memory-point files, before all files.
  if (open) request.filters.insert(request.filters.begin() + 1, DocumentFilter());
  request.default_extension = std::string(extension);
  request.initial_folder = open ? remembered_input_folder_ : remembered_output_folder_;
  // Only saving asks before overwriting and needs an existing folder.
  request.confirm_overwrite = !open;
  request.folder_must_exist = !open;
  return request;
}

void ConverterDialogBehaviour::OnBrowseInput() {
  const std::optional<GivenName> chosen = face_.AskFileName(BrowseRequest(FileDialogKind::Open));
  // A cancelled dialog or an unusable name leaves the paths unchanged and returns to the input
  // field.
  if (const std::optional<std::string> path = chosen ? UsableName(*chosen) : std::nullopt) {
    input_path_ = *path;
    remembered_input_folder_ = FolderOf(input_path_);
    // The input is chosen on purpose, so the output is derived again and replaces whatever was
    // there.
    ApplyDerivedOutput();
    DoDataExchange(Exchange::GiveToFields);
    face_.FocusWholeText(PathField::Output);
    return;
  }
  face_.FocusWholeText(PathField::Input);
}

void ConverterDialogBehaviour::OnBrowseOutput() {
  const std::optional<GivenName> chosen = face_.AskFileName(BrowseRequest(FileDialogKind::Save));
  if (const std::optional<std::string> path = chosen ? UsableName(*chosen) : std::nullopt) {
    // What was typed into the input field since the values were last taken is kept: the
    // values are taken first, so that giving them back does not overwrite it.
    if (!DoDataExchange(Exchange::TakeFromFields)) return;
    output_path_ = *path;
    remembered_output_folder_ = FolderOf(input_path_);
    DoDataExchange(Exchange::GiveToFields);
  }
  face_.FocusWholeText(PathField::Output);
}

void ConverterDialogBehaviour::OnDropFiles(std::span<const GivenName> names) {
  // Both paths are cleared first. An empty drop then fails the extension test below and gets the
  // wrong-type message.
  input_path_.clear();
  output_path_.clear();
  if (!names.empty()) {
    // Only the last file counts; the others are never looked at.
    const std::optional<std::string> last = UsableName(names.back());
    // An unusable name has already been reported; the fields are left as they were, though both
    // paths are now empty.
    if (!last) return;
    input_path_ = FirstToken(*last);
  }

  // The extension, lower-cased, is the input extension or a document's: the same tests as the
  // convert command's.
  if (ExtensionMatches(input_path_, MemFile::kExtension) || IsPointDocument(input_path_)) {
    ApplyDerivedOutput();
    DoDataExchange(Exchange::GiveToFields);
    return;
  }
  face_.Show(FormatCp932(dialog_text::kWrongDropType.cp932, MemFile::kExtension) + '\n' +
                 FormatCp932(dialog_text::kAlsoDocumentsFormat.cp932, DocumentFilter().display),
             dialog_text::kDropErrorCaption.cp932, MessageIcon::Exclamation);
}

bool ConverterDialogBehaviour::OnSysCommand(int command) {
  // Windows uses the low four bits of a system command value itself, so they are masked off before
  // the comparison.
  if ((command & 0xFFF0) != resource_id::kAboutCommand) return false;
  face_.RunAboutBox();
  return true;
}

void ConverterDialogBehaviour::OnVersion() {
  face_.RunAboutBox();
}

std::optional<std::string> ConverterDialogBehaviour::UsableName(const GivenName& name) {
  // GivenName::native is empty when the name has no native form; the face reports what was
  // written, and the empty optional is returned.
  if (!name.native) face_.TellUnusableName(name.written);
  return name.native;
}

std::string HelpText() {
  const std::string first_icon = std::to_string(kFirstIcon);
  const std::string last_icon = std::to_string(kLastIcon);
  // The order of these values follows the numbers in the help format: input extension, output
  // extension, first icon, last icon.
  const std::string_view facts[] = {MemFile::kExtension, PointTable::kExtension, first_icon,
                                    last_icon};
  const std::string capacity = std::to_string(PointTable::kWrittenCapacity);
  const FileFilter documents = DocumentFilter();
  const std::string_view document_facts[] = {documents.display, capacity};
  return FormatCp932Numbered(dialog_text::kHelpFormat.cp932, facts) +
         FormatCp932Numbered(dialog_text::kHelpDocumentsFormat.cp932, document_facts);
}

std::string JoinArguments(std::span<const std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    if (!joined.empty()) joined += ' ';
    // Only arguments with a space are quoted: {"a", "b c"} gives a "b c".
    joined += argument.find(' ') != std::string::npos ? '"' + argument + '"' : argument;
  }
  return joined;
}

// The pieces alternate display text and pattern. A trailing piece without a partner is dropped,
// and an empty display text ends the list, so "Files|*.x|All|*.*||" gives two filters.
std::vector<FileFilter> ParseFilterList(std::string_view cp932_list) {
  // Split on '|' between characters, never on a second byte.
  std::vector<std::string> parts(1);
  // Scanning by character matters because a CP932 double-byte character's second byte can be 0x7C,
  // the same as '|'.
  for (Cp932Scanner scan(cp932_list); !scan.AtEnd(); scan.Advance()) {
    const std::string_view character = cp932_list.substr(scan.Position(), scan.CharacterLength());
    if (character == "|") {
      parts.emplace_back();
    } else {
      parts.back() += character;
    }
  }
  std::vector<FileFilter> filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // "||" ends the list
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}

}  // namespace quorvane
