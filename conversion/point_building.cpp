/*
 * Turns the entries of a read memory-point file into point-table records. BuildPoints copies each
 * entry's texts and passes them to FillRecord, which initializes the record, sets its fields and
 * picks the sound flag and parameter from the voice code of the chosen row.
 */
#include "conversion/point_building.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "conversion/voice_guidance_table.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"
#include "text/decimal_text.h"

namespace quorvane {

namespace {

// Flag "01" and kSoundParam go with a set voice code; flag "00" goes with kNoVoiceCode.
constexpr std::string_view kSoundOn = "01";
constexpr std::string_view kSoundOff = "00";
constexpr std::string_view kSoundParam = "0300";

// A row that is not in the table means no sound rather than a read past its end.
std::string_view VoiceCodeOfRow(int voice_row) {
  const auto& rows = VoiceGuidanceTable();
  // Example: voice_row 65 or -1 gives row 0's code, kNoVoiceCode, so the record is written with
  // flag "00".
  if (voice_row < 0 || voice_row >= static_cast<int>(rows.size())) return rows[0].code;
  return rows[static_cast<std::size_t>(voice_row)].code;
}

}  // namespace

void FillRecord(PointTable& table, int i, const PointTexts& texts, int icon_number, int voice_row) {
  const std::string_view voice_code = VoiceCodeOfRow(voice_row);
  table.InitRecord(i);
  table.SetSlot(i);
  table.SetName(texts.name, i);
  table.SetExtraText(texts.extra_text, i);
  table.SetDigits(texts.digits, i);
  table.SetIcon(TwoDigitText(icon_number), i);
  table.SetVoiceCode(voice_code, i);
  if (voice_code != kNoVoiceCode) {
    table.SetVoiceFlag(kSoundOn, i);
    table.SetVoiceParam(kSoundParam, i);
  } else {
    // The parameter keeps the "0000" that InitRecord gave it.
    table.SetVoiceFlag(kSoundOff, i);
  }
  table.SetLongitude(texts.longitude_dms, i);
  table.SetLatitude(texts.latitude_dms, i);
}

int BuildPoints(const MemFile& mem_file, PointTable& table, int icon_number, int voice_row,
                int max_points) {
  // Entries beyond max_points are dropped.
  const int count = std::min(mem_file.EntryCount(), max_points);
  for (int i = 0; i < count; ++i) {
    // Kept in locals because PointTexts holds only views, which must stay alive through
    // FillRecord.
    const std::string name = mem_file.NameText(i);
    const std::string extra_text = mem_file.ExtraText(i);
    const std::string digits = mem_file.DigitText(i);
    const std::string longitude = mem_file.LongitudeDms(i);
    const std::string latitude = mem_file.LatitudeDms(i);
    FillRecord(table, i, {name, extra_text, digits, longitude, latitude}, icon_number, voice_row);
  }
  return count;
}

}  // namespace quorvane
