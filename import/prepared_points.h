#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "import/point_import.h"

namespace quorvane {

// The prepared points of an input, held as compactly as a point file's lines need them: the
// bytes of each point's five texts side by side in one buffer, and a few numbers a point. A
// document of a million rows then takes tens of bytes a point rather than five strings' worth.
// A point is given back by value, as a PreparedPoint.
class PreparedPoints {
 public:
  PreparedPoints() = default;
  // From points held one by one.
  PreparedPoints(std::initializer_list<PreparedPoint> points);

  void push_back(const PreparedPoint& point);
  // Takes every point of `other` after these; into an empty store, as they are, without a copy.
  void Append(PreparedPoints&& other);

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] PreparedPoint operator[](std::size_t index) const;
  // Points first .. first + count - 1 (fewer where the store ends first), one by one.
  [[nodiscard]] std::vector<PreparedPoint> Slice(std::size_t first, std::size_t count) const;

  bool operator==(const PreparedPoints& other) const;

 private:
  static constexpr int kTexts = 5;  // name, extra_text, digits, longitude_dms, latitude_dms
  struct Entry {
    std::uint64_t offset = 0;  // of the first text in texts_; the others follow it
    std::uint16_t lengths[kTexts] = {};
    std::int16_t icon_number = 0;
    std::int16_t voice_row = 0;
  };
  static_assert(sizeof(Entry) == 24);

  std::string texts_;
  std::vector<Entry> entries_;
};

}  // namespace quorvane
