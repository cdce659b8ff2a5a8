#pragma once

#include <span>

#include "text/japanese_text.h"

namespace quorvane {

// One entry of a menu resource: a popup opens the items that follow it with a level one
// deeper; an item sends its command.
struct MenuEntry {
  int level;  // 1 for the menu bar
  bool is_popup;
  JapaneseText text;
  int command;  // 0 for a popup
};

// Menu 131, the window menu of the converter dialog.
std::span<const MenuEntry> MainMenu();

// The keys an accelerator names besides the letters, by the virtual-key codes that Windows'
// accelerator tables store.
namespace accelerator_key {
inline constexpr int kDelete = 0x2E;
inline constexpr int kF2 = 0x71;
inline constexpr int kUp = 0x26;
inline constexpr int kDown = 0x28;
}  // namespace accelerator_key

// The keys held with an accelerator's key.
namespace accelerator_modifier {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kControl = 1u << 0;
inline constexpr unsigned kShift = 1u << 1;
inline constexpr unsigned kAlt = 1u << 2;
}  // namespace accelerator_modifier

// A key that sends a command wherever the focus is in the window, as its menu item does.
struct Accelerator {
  int key;  // an upper-case letter, or one of accelerator_key
  int command;
  unsigned modifiers = accelerator_modifier::kControl;
};

// Accelerators 132, the keys of menu 131's items (the items name them after a tab).
std::span<const Accelerator> MainAccelerators();

// Accelerators 133, the points window's editing keys: those of the commands that have a button
// send the button's command.
std::span<const Accelerator> PointsAccelerators();

}  // namespace quorvane
