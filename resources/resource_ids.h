#pragma once

// Identifiers of the dialog templates, menus, strings, icons, controls and commands.
namespace quorvane::resource_id {

inline constexpr int kAboutDialog = 100;
inline constexpr int kAboutMenuString = 101;
inline constexpr int kMainDialog = 102;
inline constexpr int kPointsDialog = 103;
inline constexpr int kPointEditDialog = 104;  // 地点の編集, over the points window
inline constexpr int kLineDialog = 105;       // one line asked for, over the points window
inline constexpr int kSaveChangesDialog = 106;
inline constexpr int kApplicationIcon = 128;
inline constexpr int kMainMenu = 131;
inline constexpr int kMainAccelerators = 132;    // the keys of menu 131's items
inline constexpr int kPointsAccelerators = 133;  // the points window's editing keys

// Controls. A static control that nothing refers to has no id of its own.
inline constexpr int kNoId = -1;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;  // 保存 of the question before changes are lost
inline constexpr int kNo = 7;   // 保存しない
inline constexpr int kInputField = 1000;
inline constexpr int kOutputField = 1001;
inline constexpr int kInputGroup = 1002;
inline constexpr int kOutputGroup = 1003;
inline constexpr int kBrowseInput = 1006;
inline constexpr int kBrowseOutput = 1007;
inline constexpr int kIconNumberField = 1010;
inline constexpr int kIconSpin = 1020;
inline constexpr int kVoiceCombo = 1022;
// The points window's; its close button is kCancel, so that Escape closes it too.
inline constexpr int kPointList = 1100;
inline constexpr int kPointCount = 1101;
inline constexpr int kOpenOnMap = 1102;
inline constexpr int kExportPoints = 1103;
inline constexpr int kPointMessage = 1104;
inline constexpr int kEditPoint = 1105;
inline constexpr int kAddPoint = 1106;
inline constexpr int kDeletePoints = 1107;
inline constexpr int kCheckOnMap = 1108;
inline constexpr int kSavePoints = 1109;
inline constexpr int kSavePointsAs = 1110;
// The 地点の編集 dialog's.
inline constexpr int kPointNameField = 1200;
inline constexpr int kPointExtraTextField = 1201;
inline constexpr int kPointDigitsField = 1202;
inline constexpr int kPointIconField = 1203;
inline constexpr int kPointIconSpin = 1204;
inline constexpr int kPointSoundCombo = 1205;
inline constexpr int kShownName = 1206;
inline constexpr int kShownExtraText = 1207;
inline constexpr int kPointWarnings = 1208;
inline constexpr int kPointRefusal = 1209;
// The dialogs that ask: the question or the field's label, and the field.
inline constexpr int kQuestionText = 1300;
inline constexpr int kQuestionIcon = 1301;
inline constexpr int kLineLabel = 1302;
inline constexpr int kLineField = 1303;

// Commands.
inline constexpr int kAboutCommand = 16;  // the window-menu item; 16 to 31 all open the box
inline constexpr int kVersionCommand = 32774;
inline constexpr int kPointsWindowCommand = 32775;  // 表示 → 地点一覧, Ctrl+L
// The points window's commands that have a key and no button of their own.
inline constexpr int kMoveUpCommand = 32776;
inline constexpr int kMoveDownCommand = 32777;
inline constexpr int kUndoCommand = 32778;
inline constexpr int kRedoCommand = 32779;
inline constexpr int kPasteCommand = 32780;

}  // namespace quorvane::resource_id
