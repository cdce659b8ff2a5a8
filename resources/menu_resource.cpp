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

constexpr std::array kMainAccelerators{Accelerator{'L', resource_id::kPointsWindowCommand}};

}  // namespace

std::span<const MenuEntry> MainMenu() {
  return kMainMenu;
}

std::span<const Accelerator> MainAccelerators() {
  return kMainAccelerators;
}

}  // namespace quorvane
