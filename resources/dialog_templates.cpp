/*
 * Holds the six dialog templates as constexpr data. Each std::array of ControlTemplate lists one
 * dialog's controls in tab order, and each DialogTemplate ties one array to its id, frame rect,
 * styles, menu, caption, font and size. The accessors at the end return references to these
 * namespace-scope constants, which live for the whole program. Nothing is built at run time;
 * whatever creates the windows reads only this data. Shared pieces (kControl, kDialogFont,
 * kNoText, kField, kLabel, kShownLine, kModalDialog) keep matching controls and frames alike
 * across the dialogs.
 */
#include <array>

#include "resources/dialog_template.h"
#include "resources/points_window_texts.h"
#include "resources/resource_ids.h"

namespace quorvane {

namespace {

namespace id = resource_id;

// The base of every control style but one, making each control a visible child of its dialog.
// kPointMessage is built from kChild without kVisible, so it starts hidden while the list sits in
// the same rect {7, 7, 446, 110}; giving it kVisible would draw both at once.
constexpr std::uint32_t kControl = style::kChild | style::kVisible;

// The one font of all six dialogs, always at 9 points; since dialog units come from the font's
// metrics, changing the font or its size rescales every rect in this file.
constexpr JapaneseText kDialogFont = kJapanese<"ＭＳ Ｐゴシック">;
// Empty text for controls that the template gives no text: the edits, combo boxes, list, icons and
// the statics that are filled in later.
constexpr JapaneseText kNoText = kJapanese<"">;

constexpr std::array kMainControls{
    ControlTemplate{ControlKind::Edit,
                    id::kInputField,
                    kNoText,
                    {19, 22, 154, 19},
                    kControl | style::kBorder | style::kTabStop | style::kAutoHorizontalScroll},
    ControlTemplate{ControlKind::Edit,
                    id::kOutputField,
                    kNoText,
                    {19, 70, 154, 19},
                    kControl | style::kBorder | style::kTabStop | style::kAutoHorizontalScroll},
    ControlTemplate{ControlKind::PushButton,
                    id::kOk,
                    kJapanese<"変換">,
                    {138, 155, 50, 14},
                    kControl | style::kDefaultPushButton | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    kJapanese<"ｷｬﾝｾﾙ">,
                    {211, 155, 50, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kBrowseInput,
                    kJapanese<"参照">,
                    {211, 25, 50, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kBrowseOutput,
                    kJapanese<"参照">,
                    {211, 75, 50, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::GroupBox,
                    id::kInputGroup,
                    kJapanese<"入力　ファイル名">,
                    {7, 7, 182, 42},
                    kControl},
    ControlTemplate{ControlKind::GroupBox,
                    id::kOutputGroup,
                    kJapanese<"出力　ファイル名">,
                    {7, 57, 182, 42},
                    kControl},
    ControlTemplate{ControlKind::Edit,
                    id::kIconNumberField,
                    kNoText,
                    {53, 107, 25, 17},
                    kControl | style::kBorder | style::kTabStop | style::kRightAligned |
                        style::kAutoHorizontalScroll,
                    extended_style::kStaticEdge},
    ControlTemplate{
        ControlKind::UpDown,
        id::kIconSpin,
        kJapanese<"Spin1">,
        {96, 110, 9, 13},
        kControl | style::kSetBuddyInteger | style::kAlignToBuddyRight | style::kArrowKeys},
    ControlTemplate{ControlKind::ComboBox,
                    id::kVoiceCombo,
                    kNoText,
                    {53, 134, 96, 94},
                    kControl | style::kDropDown | style::kVerticalScroll | style::kTabStop},
    ControlTemplate{
        ControlKind::StaticText,
        id::kNoId,
        kJapanese<"音声案内">,
        {7, 133, 39, 16},
        kControl | style::kCentered | style::kCenteredVertically | style::kSunken | style::kGroup},
    ControlTemplate{
        ControlKind::StaticText,
        id::kNoId,
        kJapanese<"アイコン">,
        {7, 108, 39, 16},
        kControl | style::kCentered | style::kCenteredVertically | style::kSunken | style::kGroup},
};

// The icon sits at the left, the two text lines start at x 40, and OK spans x 178..228 at the top
// right of the 235-wide box. Only the version line has kNoPrefix, so an '&' there is shown as it
// is. OK is the only tab stop and the default button, so Enter presses it.
constexpr std::array kAboutControls{
    ControlTemplate{ControlKind::StaticIcon, id::kNoId, kNoText, {11, 17, 20, 20}, kControl},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    kJapanese<"Quorvane Version 1.000">,
                    {40, 10, 119, 8},
                    kControl | style::kNoPrefix | style::kGroup},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    kJapanese<"(C) The Quorvane Project">,
                    {40, 25, 119, 8},
                    kControl | style::kGroup},
    ControlTemplate{ControlKind::PushButton,
                    id::kOk,
                    kJapanese<"OK">,
                    {178, 7, 50, 14},
                    kControl | style::kDefaultPushButton | style::kGroup | style::kTabStop},
};

// The list fills the window above the count line and the two rows of buttons; the window moves
// them when it is resized, keeping these margins. The template's order is the tab order: the
// list, then the buttons as they are read, the editor's row first.
constexpr std::array kPointsControls{
    ControlTemplate{
        ControlKind::ListView,
        id::kPointList,
        kNoText,
        {7, 7, 446, 110},
        kControl | style::kBorder | style::kTabStop | style::kReport | style::kShowSelectionAlways},
    // In the list's place, shown instead of it when the input cannot be read.
    ControlTemplate{ControlKind::StaticText,
                    id::kPointMessage,
                    kNoText,
                    {7, 7, 446, 110},
                    style::kChild | style::kCentered | style::kNoPrefix},
    ControlTemplate{ControlKind::StaticText,
                    id::kPointCount,
                    kNoText,
                    {7, 122, 446, 8},
                    kControl | style::kNoPrefix | style::kGroup},
    ControlTemplate{ControlKind::PushButton,
                    id::kEditPoint,
                    points_window_text::kEditPointCommand,
                    {7, 133, 44, 14},
                    kControl | style::kGroup | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kAddPoint,
                    points_window_text::kAddPointCommand,
                    {55, 133, 62, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kDeletePoints,
                    points_window_text::kDeleteCommand,
                    {121, 133, 40, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCheckOnMap,
                    points_window_text::kCheckOnMapCommand,
                    {165, 133, 58, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kSavePoints,
                    points_window_text::kSaveCommand,
                    {325, 133, 40, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kSavePointsAs,
                    points_window_text::kSaveAsCommand,
                    {369, 133, 84, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kOpenOnMap,
                    points_window_text::kOpenOnMapButton,
                    {7, 151, 58, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kExportPoints,
                    points_window_text::kExportButton,
                    {69, 151, 58, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    points_window_text::kCloseButton,
                    {403, 151, 50, 14},
                    kControl | style::kTabStop},
};

// Bordered edit that is a tab stop and scrolls sideways once its text is wider than the field; the
// edit dialog's fields and the line dialog's field use it, and the icon field adds kRightAligned.
constexpr std::uint32_t kField =
    kControl | style::kBorder | style::kTabStop | style::kAutoHorizontalScroll;
// A static with kGroup, so each label starts a new group; the field that follows it in the array
// is the one its access key reaches, which is why every label comes right before its field.
constexpr std::uint32_t kLabel = kControl | style::kGroup;
// Lines that show user text, such as a point's name as the navigation will show it; kNoPrefix
// keeps an '&' in that text shown as itself instead of being taken as an access key.
constexpr std::uint32_t kShownLine = kControl | style::kNoPrefix;

// Each field follows its label, whose access key reaches it; under each text the line of what the
// navigation will show, then the warnings and the refusal, each with room for two lines so that
// the dialog does not jump while the user types.
constexpr std::array kPointEditControls{
    ControlTemplate{
        ControlKind::StaticText, id::kNoId, points_window_text::kNameLabel, {7, 9, 60, 8}, kLabel},
    ControlTemplate{ControlKind::Edit, id::kPointNameField, kNoText, {70, 7, 183, 13}, kField},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    points_window_text::kShownLabel,
                    {7, 23, 60, 8},
                    kLabel},
    ControlTemplate{ControlKind::StaticText, id::kShownName, kNoText, {70, 23, 183, 8}, kShownLine},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    points_window_text::kExtraTextLabel,
                    {7, 37, 60, 8},
                    kLabel},
    ControlTemplate{
        ControlKind::Edit, id::kPointExtraTextField, kNoText, {70, 35, 183, 13}, kField},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    points_window_text::kShownLabel,
                    {7, 51, 60, 8},
                    kLabel},
    ControlTemplate{
        ControlKind::StaticText, id::kShownExtraText, kNoText, {70, 51, 183, 8}, kShownLine},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    points_window_text::kDigitsLabel,
                    {7, 65, 60, 8},
                    kLabel},
    ControlTemplate{ControlKind::Edit, id::kPointDigitsField, kNoText, {70, 63, 80, 13}, kField},
    ControlTemplate{
        ControlKind::StaticText, id::kNoId, points_window_text::kIconLabel, {7, 81, 60, 8}, kLabel},
    ControlTemplate{ControlKind::Edit,
                    id::kPointIconField,
                    kNoText,
                    {70, 79, 30, 13},
                    kField | style::kRightAligned},
    ControlTemplate{
        ControlKind::UpDown,
        id::kPointIconSpin,
        kNoText,
        {100, 79, 9, 13},
        kControl | style::kSetBuddyInteger | style::kAlignToBuddyRight | style::kArrowKeys},
    ControlTemplate{ControlKind::StaticText,
                    id::kNoId,
                    points_window_text::kSoundLabel,
                    {7, 97, 60, 8},
                    kLabel},
    ControlTemplate{ControlKind::ComboBox,
                    id::kPointSoundCombo,
                    kNoText,
                    {70, 95, 120, 94},
                    kControl | style::kDropDown | style::kVerticalScroll | style::kTabStop},
    ControlTemplate{ControlKind::StaticText,
                    id::kPointWarnings,
                    kNoText,
                    {7, 113, 246, 16},
                    kShownLine | style::kGroup},
    ControlTemplate{ControlKind::StaticText,
                    id::kPointRefusal,
                    kNoText,
                    {7, 131, 246, 16},
                    kShownLine | style::kGroup},
    ControlTemplate{ControlKind::PushButton,
                    id::kOk,
                    points_window_text::kOkButton,
                    {149, 151, 50, 14},
                    kControl | style::kDefaultPushButton | style::kGroup | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    points_window_text::kCancelButton,
                    {203, 151, 50, 14},
                    kControl | style::kTabStop},
};

// The label, given when the dialog opens, may take two lines.
constexpr std::array kLineControls{
    ControlTemplate{ControlKind::StaticText, id::kLineLabel, kNoText, {7, 7, 286, 16}, kLabel},
    ControlTemplate{ControlKind::Edit, id::kLineField, kNoText, {7, 26, 286, 13}, kField},
    ControlTemplate{ControlKind::PushButton,
                    id::kOk,
                    points_window_text::kOkButton,
                    {189, 46, 50, 14},
                    kControl | style::kDefaultPushButton | style::kGroup | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    points_window_text::kCancelButton,
                    {243, 46, 50, 14},
                    kControl | style::kTabStop},
};

// キャンセル is kCancel, so that Escape and the close box keep the changes shown.
constexpr std::array kSaveChangesControls{
    ControlTemplate{
        ControlKind::StaticIcon, id::kQuestionIcon, kNoText, {10, 10, 20, 20}, kControl},
    ControlTemplate{ControlKind::StaticText,
                    id::kQuestionText,
                    kNoText,
                    {40, 12, 168, 24},
                    kControl | style::kNoPrefix | style::kGroup},
    ControlTemplate{ControlKind::PushButton,
                    id::kYes,
                    points_window_text::kSaveButton,
                    {40, 42, 50, 14},
                    kControl | style::kDefaultPushButton | style::kGroup | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kNo,
                    points_window_text::kDiscardButton,
                    {94, 42, 60, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    points_window_text::kCancelButton,
                    {158, 42, 50, 14},
                    kControl | style::kTabStop},
};

// The converter dialog is the only template with kVisible, a menu (id::kMainMenu) and any extended
// styles, kAcceptFiles among them. Its 269 x 170 units hold controls reaching x 261 and y 169.
constexpr DialogTemplate kMainDialog{id::kMainDialog,
                                     {0, 0, 269, 170},
                                     style::kPopup | style::kVisible | style::kCaption |
                                         style::kSystemMenu | style::kMinimizeBox |
                                         style::kModalFrame | style::kSetFont,
                                     extended_style::kAppWindow | extended_style::kStaticEdge |
                                         extended_style::kClientEdge | extended_style::kAcceptFiles,
                                     id::kMainMenu,
                                     kJapanese<"Quorvane">,
                                     kDialogFont,
                                     9,
                                     kMainControls};

// No menu, no extended styles and no kVisible; 235 x 55 units hold the texts, whose lower line
// ends at y 33, and OK at y 7..21.
constexpr DialogTemplate kAboutDialog{
    id::kAboutDialog,
    {0, 0, 235, 55},
    style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame | style::kSetFont,
    0,
    0,
    kJapanese<"Quorvaneのﾊﾞｰｼﾞｮﾝ情報">,
    kDialogFont,
    9,
    kAboutControls};

// Shown by the program once its rows are in; resizable, so that long names and many columns fit.
// No taller than the converter dialog, so that it fits below it on a common screen.
constexpr DialogTemplate kPointsDialog{id::kPointsDialog,
                                       {0, 0, 460, 170},
                                       style::kPopup | style::kCaption | style::kSystemMenu |
                                           style::kThickFrame | style::kMinimizeBox |
                                           style::kMaximizeBox | style::kSetFont,
                                       0,
                                       0,
                                       points_window_text::kTitle,
                                       kDialogFont,
                                       9,
                                       kPointsControls};

// The frame of the three modal dialogs over the points window: the About box's styles, so none of
// them is visible at creation, resizable or minimizable. Only the converter and points dialogs
// have kMinimizeBox, and only the points dialog has kThickFrame and kMaximizeBox.
constexpr std::uint32_t kModalDialog =
    style::kPopup | style::kCaption | style::kSystemMenu | style::kModalFrame | style::kSetFont;

// 260 x 172 units: the text fields span x 70..253, leaving 7 units on the right as on the left.
// The warnings take y 113..129 and the refusal y 131..147, each 16 units tall for two lines. OK
// and Cancel sit at y 151..165 with their right edge at 253, under the fields' right edge.
constexpr DialogTemplate kPointEditDialog{id::kPointEditDialog,
                                          {0, 0, 260, 172},
                                          kModalDialog,
                                          0,
                                          0,
                                          points_window_text::kEditTitle,
                                          kDialogFont,
                                          9,
                                          kPointEditControls};

// Its caption is set when it opens.
constexpr DialogTemplate kLineDialog{
    id::kLineDialog, {0, 0, 300, 67}, kModalDialog, 0, 0, kNoText, kDialogFont, 9, kLineControls};

constexpr DialogTemplate kSaveChangesDialog{id::kSaveChangesDialog,
                                            {0, 0, 215, 63},
                                            kModalDialog,
                                            0,
                                            0,
                                            points_window_text::kTitle,
                                            kDialogFont,
                                            9,
                                            kSaveChangesControls};

}  // namespace

// Each accessor returns a reference to a constant with static storage, valid for the whole
// program, so callers may keep it and need not copy the template.
const DialogTemplate& MainDialogTemplate() {
  return kMainDialog;
}

const DialogTemplate& AboutDialogTemplate() {
  return kAboutDialog;
}

const DialogTemplate& PointsDialogTemplate() {
  return kPointsDialog;
}

const DialogTemplate& PointEditDialogTemplate() {
  return kPointEditDialog;
}

const DialogTemplate& LineDialogTemplate() {
  return kLineDialog;
}

// Like the other five, it returns the same object on every call.
const DialogTemplate& SaveChangesDialogTemplate() {
  return kSaveChangesDialog;
}

}  // namespace quorvane
