#include "resources/menu_resource.h"

#include <array>

#include "resources/resource_ids.h"

namespace quorvane {

namespace {

constexpr std::array kMainMenu{
    MenuEntry{1, true, kJapanese<"表示(&V)">, 0},
    MenuEntry{2, false, kJapanese<"地点一覧(&L)…\tCtrl+L">, resource_id::kPointsWindowCommand},
    MenuEntry{1, true, kJapanese<"ヘルプ">, 0},
    MenuEntry{2, false, kJapanese<"バーション">, resource_id::kVersionCommand},
};

}  // namespace

std::span<const MenuEntry> MainMenu() {
  return kMainMenu;
}

}  // namespace quorvane
