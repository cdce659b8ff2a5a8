#pragma once

// Identifiers of the dialog templates, menus, strings, icons, controls and commands.
namespace quorvane::resource_id {

inline constexpr int kAboutDialog = 100;
inline constexpr int kAboutMenuString = 101;
inline constexpr int kMainDialog = 102;
inline constexpr int kPointsDialog = 103;
inline constexpr int kApplicationIcon = 128;
inline constexpr int kMainMenu = 131;
inline constexpr int kMainAccelerators = 132;  // the keys of menu 131's items

// Controls. A static control that nothing refers to has no id of its own.
inline constexpr int kNoId = -1;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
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

// Commands.
inline constexpr int kAboutCommand = 16;  // the window-menu item; 16 to 31 all open the box
inline constexpr int kVersionCommand = 32774;
inline constexpr int kPointsWindowCommand = 32775;  // 表示 → 地点一覧, Ctrl+L

}  // namespace quorvane::resource_id
