#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "messages/message_sink.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "pointfile/point_record.h"
#include "pointfile/record_field.h"

namespace quorvane {

struct TimeStamp {
  std::string date;  // YYYYMMDD
  std::string time;  // HHMMSS
};

[[nodiscard]] TimeStamp MakeTimeStamp(const LocalClock& clock);

// The output records of one conversion: 2,000 slots allocated once, slots 0-199 written.
class PointTable {
 public:
  // The type of the file that Write makes, without its dot.
  static constexpr std::string_view kExtension = "pmf";
  static constexpr int kSlotCount = 2'000;
  static constexpr int kWrittenCapacity = 200;
  static constexpr std::size_t kTextLimit = 20;  // name and extra_text

  explicit PointTable(const FileSystem& files = SystemFileSystem(),
                      const LocalClock& clock = SystemClock());

  void Clear();
  void InitRecord(int i);
  void SetSlot(int i);
  void SetIcon(std::string_view text, int i);
  void SetName(std::string_view text, int i);
  void SetLongitude(std::string_view text, int i);
  void SetLatitude(std::string_view text, int i);
  void SetExtraText(std::string_view text, int i);
  void SetVoiceCode(std::string_view text, int i);
  void SetVoiceFlag(std::string_view text, int i);
  void SetVoiceParam(std::string_view text, int i);
  void SetDigits(std::string_view text, int i);

  // Writes the used records among slots 0-199 as a point file (pointfile/point_file_format.h)
  // at `path`, a native name (platform/native_path.h). 0 when the complete file is in place; -1
  // after its own message (none when the open failure had no cause).
  [[nodiscard]] int Write(std::string_view path, MessageSink& sink) const;

  // Read access for tests and the writer; i must be 0..kSlotCount-1.
  const PointRecord& Record(int i) const;

 private:
  // The record at i, or null when i is outside the table. Inline: a record takes a dozen of
  // these as it is filled.
  PointRecord* WritableRecord(int i) {
    if (i < 0 || i >= kSlotCount) return nullptr;
    if (i >= prepared_end_) Prepare(i + 1);
    touched_end_ = std::max(touched_end_, i + 1);
    return &records_[static_cast<std::size_t>(i)];
  }
  // Makes the records up to `end` cleared ones, from the first that never was written.
  void Prepare(int end);

  const FileSystem& files_;
  const LocalClock& clock_;
  // 2,000 records of 696 bytes, of which a conversion uses at most 200: the memory of a record
  // is first written when the record is, so that the untouched rest never becomes resident.
  // Records from prepared_end_ on have never been written and read as cleared ones.
  std::unique_ptr<PointRecord[]> records_;
  int prepared_end_ = 0;
  // One past the highest record that may differ from a cleared one.
  int touched_end_ = 0;
};

}  // namespace quorvane
