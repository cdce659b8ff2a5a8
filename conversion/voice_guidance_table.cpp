/*
 * Holds the fixed voice-guidance rows, each pairing the code written into a point record with the
 * Japanese name shown to the user. A row's index is the number the user gives and ResolveSound
 * returns, and VoiceCodeOfRow indexes the array by it, so reordering rows changes which sound a
 * row number picks. Row 0 carries kNoVoiceCode, which FillRecord treats as no sound and which
 * out-of-range rows fall back to. Codes are kept in upper-case hexadecimal because ResolveSound
 * upper-cases a typed code before comparing.
 */
#include "conversion/voice_guidance_table.h"

namespace quorvane {

namespace {

// The codes are what the navigation unit plays; the names are what the user chooses from.
constexpr std::array<VoiceGuidance, kVoiceGuidanceRows> kRows{{
    {"FFFF", kJapanese<"設定なし">},
    {"005A", kJapanese<"ご注意ください">},
    {"00C1", kJapanese<"工事中">},
    {"00DC", kJapanese<"路面注意">},
    {"00DD", kJapanese<"段差あり">},
    {"00DE", kJapanese<"事故多し注意">},
    {"00BF", kJapanese<"危険です">},
    {"00DB", kJapanese<"合流注意">},
    {"00E6", kJapanese<"急カーブ注意">},
    {"00C2", kJapanese<"渋滞します">},
    {"00E8", kJapanese<"スピード注意">},
    {"00E9", kJapanese<"車線注意">},
    {"00EA", kJapanese<"対向車注意">},
    {"00E4", kJapanese<"シートベルト注意">},
    {"00D4", kJapanese<"トイレあり">},
    {"00D6", kJapanese<"駐車場あり">},
    {"00D7", kJapanese<"ガソリンスタンドあり">},
    {"00D8", kJapanese<"ラーメン屋あり">},
    {"00D9", kJapanese<"寿司屋あり">},
    {"00DA", kJapanese<"おいしい店あり">},
    {"00D5", kJapanese<"温泉あり">},
    {"00DF", kJapanese<"自宅あり">},
    {"00E0", kJapanese<"友達の家あり">},
    {"00E5", kJapanese<"夜景がきれい">},
    {"00EC", kJapanese<"ここだよ">},
    {"00EB", kJapanese<"登録地点接近">},
    {"0215", kJapanese<"右折レーン">},
    {"0217", kJapanese<"左折レーン">},
    {"021D", kJapanese<"目印">},
    {"0229", kJapanese<"ガソリン補給">},
    {"023D", kJapanese<"業務終了">},
    {"0004", kJapanese<"ベル音">},
    {"01B5", kJapanese<"警告音１">},
    {"01B6", kJapanese<"警告音２">},
    {"01B7", kJapanese<"警告音３">},
    {"01B9", kJapanese<"ゾウの鳴き声">},
    {"01BB", kJapanese<"ネコの鳴き声">},
    {"01CC", kJapanese<"イヌの鳴き声">},
    {"01BD", kJapanese<"ウシの鳴き声">},
    {"01BE", kJapanese<"ウグイスの鳴き声">},
    {"01CD", kJapanese<"にわとりの鳴き声">},
    {"01C9", kJapanese<"ひよこの鳴き声">},
    {"01C1", kJapanese<"セミの鳴き声">},
    {"01D1", kJapanese<"馬の走る音">},
    {"01CE", kJapanese<"笑い声">},
    {"01D0", kJapanese<"拍手喝采">},
    {"01CF", kJapanese<"一本締め">},
    {"01B8", kJapanese<"お寺の鐘">},
    {"01D2", kJapanese<"小川のせせらぎ">},
    {"01BF", kJapanese<"水に飛び込む音">},
    {"01C0", kJapanese<"時代劇">},
    {"01C3", kJapanese<"風鈴">},
    {"01D4", kJapanese<"お化け屋敷">},
    {"01CA", kJapanese<"獅子オドシ">},
    {"01BC", kJapanese<"くしゃみ">},
    {"01BA", kJapanese<"汽笛の音">},
    {"01D5", kJapanese<"チャイム">},
    {"01C5", kJapanese<"ファンファーレム">},
    {"01C6", kJapanese<"ファンファーレ２">},
    {"01C7", kJapanese<"オルゴール１">},
    {"01C8", kJapanese<"オルゴール２">},
    {"01D3", kJapanese<"ピアノ１">},
    {"01C2", kJapanese<"ピアノ２">},
    {"01CB", kJapanese<"ピアノ３">},
    {"00C4", kJapanese<"マンボ">},
}};

}  // namespace

// Returns a reference to the one constexpr array of static storage, so callers index it without
// copying and the reference stays valid for the whole program.
const std::array<VoiceGuidance, kVoiceGuidanceRows>& VoiceGuidanceTable() {
  return kRows;
}

}  // namespace quorvane
