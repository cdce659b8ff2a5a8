#include "resources/string_table.h"

#include "resources/resource_ids.h"

namespace quorvane {

namespace {

// The blank after the program name is wanted: the About box's caption has none.
constexpr JapaneseText kAboutMenuItem = kJapanese<"Quorvane のﾊﾞｰｼﾞｮﾝ情報(&A)...">;

}  // namespace

JapaneseText LoadStringResource(int id) {
  if (id == resource_id::kAboutMenuString) return kAboutMenuItem;
  return kJapanese<"">;
}

}  // namespace quorvane
