/*
 * Keeps the main menu and two accelerator sets as constexpr arrays and returns each as a span over
 * that static storage, so callers read them without copying or owning anything. The menu is a flat
 * list in which level and is_popup carry the nesting.
 */
#include "resources/menu_resource.h"

#include <array>

#include "resources/resource_ids.h"

namespace quorvane {

namespace {

// A level-1 popup opens the level-2 items that follow it up to the next level-1 entry, so the
// order of rows is the menu's structure. Popups carry command 0.
constexpr std::array kMainMenu{
    MenuEntry{1, true, kJapanese<"表示(&V)">, 0},
    MenuEntry{2, false, kJapanese<"地点一覧(&L)…\tCtrl+L">, resource_id::kPointsWindowCommand},
    MenuEntry{1, true, kJapanese<"ヘルプ">, 0},
    MenuEntry{2, false, kJapanese<"バーション">, resource_id::kVersionCommand},
};

// The modifier is left at its default of Control, so 'L' sends the points-window command on
// Ctrl+L, the key the menu item names after its tab.
constexpr std::array kMainAccelerators{Accelerator{'L', resource_id::kPointsWindowCommand}};

namespace key = accelerator_key;
namespace modifier = accelerator_modifier;
// Windows' standard keys: Ctrl+Y redoes, and so does Ctrl+Shift+Z.
constexpr std::array kPointsAccelerators{
    Accelerator{key::kF2, resource_id::kEditPoint, modifier::kNone},
    Accelerator{key::kDelete, resource_id::kDeletePoints, modifier::kNone},
    Accelerator{key::kUp, resource_id::kMoveUpCommand, modifier::kAlt},
    Accelerator{key::kDown, resource_id::kMoveDownCommand, modifier::kAlt},
    Accelerator{'Z', resource_id::kUndoCommand},
    Accelerator{'Y', resource_id::kRedoCommand},
    Accelerator{'Z', resource_id::kRedoCommand, modifier::kControl | modifier::kShift},
    Accelerator{'V', resource_id::kPasteCommand},
    Accelerator{'S', resource_id::kSavePoints},
    Accelerator{'S', resource_id::kSavePointsAs, modifier::kControl | modifier::kShift},
};

}  // namespace

// The span points at a namespace-scope array and so stays valid for the life of the program.
std::span<const MenuEntry> MainMenu() {
  return kMainMenu;
}

std::span<const Accelerator> MainAccelerators() {
  return kMainAccelerators;
}

std::span<const Accelerator> PointsAccelerators() {
  return kPointsAccelerators;
}

}  // namespace quorvane
