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

// A key that sends a command wherever the focus is in the window, as its menu item does.
struct Accelerator {
  char key;  // an upper-case letter, pressed with Ctrl
  int command;
};

// Accelerators 132, the keys of menu 131's items (the items name them after a tab).
std::span<const Accelerator> MainAccelerators();

}  // namespace quorvane
