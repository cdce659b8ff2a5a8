#include <array>

#include "resources/dialog_template.h"
#include "resources/points_window_texts.h"
#include "resources/resource_ids.h"

namespace quorvane {

namespace {

namespace id = resource_id;

constexpr std::uint32_t kControl = style::kChild | style::kVisible;

constexpr JapaneseText kDialogFont = kJapanese<"ＭＳ Ｐゴシック">;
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

// The list fills the window above the count line and the buttons; the window moves them when it
// is resized, keeping these margins.
constexpr std::array kPointsControls{
    ControlTemplate{
        ControlKind::ListView,
        id::kPointList,
        kNoText,
        {7, 7, 446, 125},
        kControl | style::kBorder | style::kTabStop | style::kReport | style::kShowSelectionAlways},
    // In the list's place, shown instead of it when the input cannot be read.
    ControlTemplate{ControlKind::StaticText,
                    id::kPointMessage,
                    kNoText,
                    {7, 7, 446, 125},
                    style::kChild | style::kCentered | style::kNoPrefix},
    ControlTemplate{ControlKind::StaticText,
                    id::kPointCount,
                    kNoText,
                    {7, 142, 266, 8},
                    kControl | style::kNoPrefix | style::kGroup},
    ControlTemplate{ControlKind::PushButton,
                    id::kOpenOnMap,
                    points_window_text::kOpenOnMapButton,
                    {279, 139, 58, 14},
                    kControl | style::kGroup | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kExportPoints,
                    points_window_text::kExportButton,
                    {341, 139, 58, 14},
                    kControl | style::kTabStop},
    ControlTemplate{ControlKind::PushButton,
                    id::kCancel,
                    points_window_text::kCloseButton,
                    {403, 139, 50, 14},
                    kControl | style::kTabStop},
};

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
                                       {0, 0, 460, 160},
                                       style::kPopup | style::kCaption | style::kSystemMenu |
                                           style::kThickFrame | style::kMinimizeBox |
                                           style::kMaximizeBox | style::kSetFont,
                                       0,
                                       0,
                                       points_window_text::kTitle,
                                       kDialogFont,
                                       9,
                                       kPointsControls};

}  // namespace

const DialogTemplate& MainDialogTemplate() {
  return kMainDialog;
}

const DialogTemplate& AboutDialogTemplate() {
  return kAboutDialog;
}

const DialogTemplate& PointsDialogTemplate() {
  return kPointsDialog;
}

}  // namespace quorvane
