#include "pointfile/point_table.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include "platform/whole_file.h"
#include "pointfile/point_file_format.h"
#include "pointfile/point_file_texts.h"
#include "text/decimal_text.h"

namespace quorvane {

TimeStamp MakeTimeStamp(const LocalClock& clock) {
  const LocalTime now = clock.Now();
  const auto year = static_cast<unsigned>(now.year);
  // Made in place and taken whole: every record of a conversion takes a stamp.
  char date[8];
  PutTwoDigits(date, year / 100 % 100);
  PutTwoDigits(date + 2, year % 100);
  PutTwoDigits(date + 4, static_cast<unsigned>(now.month));
  PutTwoDigits(date + 6, static_cast<unsigned>(now.day));
  char time[6];
  PutTwoDigits(time, static_cast<unsigned>(now.hour));
  PutTwoDigits(time + 2, static_cast<unsigned>(now.minute));
  PutTwoDigits(time + 4, static_cast<unsigned>(now.second));
  return {std::string(date, sizeof date), std::string(time, sizeof time)};
}

int PointTable::Write(std::string_view path, MessageSink& sink) const {
  // The whole file is made first so that the target is only ever replaced by a complete file.
  const std::string content = PointFileContent(*this);
  const std::optional<WholeFileFailure> failure =
      WriteWholeFile(files_, path, std::as_bytes(std::span(content)));
  if (!failure) return 0;
  if (const auto told = WholeFileFailureDiagnostic(*failure, path)) sink.Tell(*told);
  return -1;
}

namespace {

constexpr PointRecord kClearedRecord = [] {
  PointRecord cleared{};
  cleared.slot = -1;
  return cleared;
}();

// Makes `count` records from `first` on what kClearedRecord is: all bytes zero but the slot. One
// fill of the whole range, where a copy of the cleared record for each was a tenth of a
// conversion.
void ClearRecords(PointRecord* first, int count) {
  static_assert(std::is_trivially_copyable_v<PointRecord>);
  if (count <= 0) return;
  std::memset(static_cast<void*>(first), 0, sizeof(PointRecord) * static_cast<std::size_t>(count));
  for (PointRecord* record = first; record != first + count; ++record) {
    record->slot = kClearedRecord.slot;
  }
}

}  // namespace

PointTable::PointTable(const FileSystem& files, const LocalClock& clock)
    : files_(files),
      clock_(clock),
      records_(std::make_unique_for_overwrite<PointRecord[]>(kSlotCount)) {}

void PointTable::Prepare(int end) {
  ClearRecords(records_.get() + prepared_end_, end - prepared_end_);
  prepared_end_ = end;
}

const PointRecord& PointTable::Record(int i) const {
  return i < prepared_end_ ? records_[static_cast<std::size_t>(i)] : kClearedRecord;
}

void PointTable::Clear() {
  // Records past the last one changed since the previous Clear are cleared already; a batch of
  // conversions would otherwise clear all 2,000 (1.4 MB) for every file.
  ClearRecords(records_.get(), touched_end_);
  touched_end_ = 0;
}

void PointTable::InitRecord(int i) {
  PointRecord* record = WritableRecord(i);
  if (record == nullptr) return;
  record->slot = static_cast<std::int16_t>(i);
  const TimeStamp stamp = MakeTimeStamp(clock_);
  StoreText(record->date, stamp.date);
  StoreText(record->time, stamp.time);
  StoreText(record->icon, "00");
  StoreText(record->aux_code, "00");
  StoreText(record->voice_param, "0000");
  StoreText(record->voice_code, "FFFF");
  StoreText(record->voice_flag, "00");
  record->spare_text1[0] = '\0';
  StoreText(record->tail_code, "12");
  record->spare_text2[0] = '\0';
  StoreText(record->kind_code, "01");
}

void PointTable::SetSlot(int i) {
  if (PointRecord* record = WritableRecord(i)) record->slot = static_cast<std::int16_t>(i);
}

void PointTable::SetIcon(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->icon, text);
}

void PointTable::SetName(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) CopyBounded(record->name, text, kTextLimit);
}

void PointTable::SetLongitude(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->longitude, text);
}

void PointTable::SetLatitude(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->latitude, text);
}

void PointTable::SetExtraText(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) CopyBounded(record->extra_text, text, kTextLimit);
}

void PointTable::SetVoiceCode(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->voice_code, text);
}

void PointTable::SetVoiceFlag(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->voice_flag, text);
}

void PointTable::SetVoiceParam(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->voice_param, text);
}

void PointTable::SetDigits(std::string_view text, int i) {
  if (PointRecord* record = WritableRecord(i)) StoreText(record->digits, text);
}

}  // namespace quorvane
