/*
 * Holds prepared points compactly. push_back appends each point's five texts to one shared string
 * and records an Entry with the start offset, five lengths and the two numbers. operator[]
 * rebuilds a PreparedPoint by walking those lengths from the offset; Slice and operator== are
 * built on it. Append shifts the other store's offsets by this buffer's length.
 */
#include "import/prepared_points.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace quorvane {

namespace {

// Every text of a point is bounded by its field in the point file, far below what a length of
// the store holds; a longer one would be no point that a conversion writes.
constexpr std::size_t kLongestText = std::numeric_limits<std::uint16_t>::max();

}  // namespace

PreparedPoints::PreparedPoints(std::initializer_list<PreparedPoint> points) {
  for (const PreparedPoint& point : points) push_back(point);
}

void PreparedPoints::push_back(const PreparedPoint& point) {
  Entry entry;
  entry.offset = texts_.size();
  const std::string* texts[kTexts] = {&point.name, &point.extra_text, &point.digits,
                                      &point.longitude_dms, &point.latitude_dms};
  for (int k = 0; k < kTexts; ++k) {
    // Each text is cut to 65535 bytes so its length fits the uint16_t field; reading a point back
    // depends on these lengths matching exactly what was appended.
    const std::string_view text = std::string_view(*texts[k]).substr(0, kLongestText);
    entry.lengths[k] = static_cast<std::uint16_t>(text.size());
    texts_ += text;
  }
  entry.icon_number = static_cast<std::int16_t>(point.icon_number);
  entry.voice_row = static_cast<std::int16_t>(point.voice_row);
  entries_.push_back(entry);
}

void PreparedPoints::Append(PreparedPoints&& other) {
  // Into an empty store, the other's buffer and entries are taken whole, and no offset needs
  // shifting.
  if (empty()) {
    *this = std::move(other);
    return;
  }
  const std::uint64_t shift = texts_.size();
  texts_ += other.texts_;
  entries_.reserve(entries_.size() + other.entries_.size());
  for (Entry entry : other.entries_) {
    // A point that started at 0 in `other` now starts where this buffer ended, at 120 if it held
    // 120 bytes.
    entry.offset += shift;
    entries_.push_back(entry);
  }
}

PreparedPoint PreparedPoints::operator[](std::size_t index) const {
  const Entry& entry = entries_[index];
  std::string_view rest = std::string_view(texts_).substr(entry.offset);
  std::string texts[kTexts];
  for (int k = 0; k < kTexts; ++k) {
    texts[k] = std::string(rest.substr(0, entry.lengths[k]));
    rest.remove_prefix(entry.lengths[k]);
  }
  return {std::move(texts[0]), std::move(texts[1]), std::move(texts[2]), std::move(texts[3]),
          std::move(texts[4]), entry.icon_number,   entry.voice_row};
}

std::vector<PreparedPoint> PreparedPoints::Slice(std::size_t first, std::size_t count) const {
  std::vector<PreparedPoint> points;
  // A range running past the end is clipped, and a first at or beyond size() gives an empty
  // vector.
  const std::size_t end = std::min(size(), first + count);
  for (std::size_t k = first; k < end; ++k) points.push_back((*this)[k]);
  return points;
}

// Points are compared as rebuilt values, one by one, not buffer against buffer.
bool PreparedPoints::operator==(const PreparedPoints& other) const {
  if (size() != other.size()) return false;
  for (std::size_t k = 0; k < size(); ++k) {
    if ((*this)[k] != other[k]) return false;
  }
  return true;
}

}  // namespace quorvane
