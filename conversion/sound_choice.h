#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {

// The voice-guidance row named by a value, given with --sound or by a point brought in from a
// document: a row number 0..64 in decimal, a code of
// exactly four hexadecimal digits in any case ("00DC", "00dc"), or a sound's name in UTF-8.
// Four hexadecimal digits are always a code, so "0004" is the bell sound (row 31), not row 4.
// Full-width digits and letters count as their ASCII forms, so "警告音1" names 警告音１ and
// "００ＤＣ" is the code 00DC. std::nullopt when no row matches.
[[nodiscard]] std::optional<int> ResolveSound(std::string_view value);

// Up to three names of sounds (UTF-8) close to a value that named none, the closest first:
// names within a few edits of it, counted in characters, and names that hold it whole.
[[nodiscard]] std::vector<std::string_view> SimilarSoundNames(std::string_view value);

}  // namespace quorvane
