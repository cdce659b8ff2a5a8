#include "memfile/dms_text.h"

#include <array>
#include <cstdio>
#include <string>

#include "text/decimal_text.h"

namespace quorvane {

std::string FormatDms(std::uint32_t units) {
  const std::uint32_t seconds_total = units / 256;
  const std::uint32_t fraction = units % 256;
  const std::uint32_t degrees = seconds_total / 3600;
  const std::uint32_t rest = seconds_total % 3600;
  const std::uint32_t minutes = rest / 60;
  const std::uint32_t seconds = rest % 60;

  // Made in place and turned into a string once: every point of every conversion has two.
  std::array<char, 13> text{};
  // Valid coordinates give '1' or a blank; corrupt words above 999 degrees run on past '9'
  // (':' for 10, ';' for 11) so that the text keeps its width.
  const std::uint32_t hundreds = degrees / 100;
  text[0] = hundreds == 0 ? ' ' : static_cast<char>('0' + hundreds);
  PutTwoDigits(&text[1], degrees % 100);
  text[3] = '.';
  PutTwoDigits(&text[4], minutes);
  text[6] = '.';
  PutTwoDigits(&text[7], seconds);
  text[9] = '.';

  // Thousandths rounded half up: 255/256 gives 996, so three digits always suffice.
  std::uint32_t thousandths = fraction * 1000 / 256;
  if (fraction * 1000 % 256 >= 128) ++thousandths;
  text[10] = static_cast<char>('0' + thousandths / 100);
  PutTwoDigits(&text[11], thousandths % 100);
  return std::string(text.data(), text.size());
}

std::optional<std::uint32_t> DmsTextUnits(std::string_view text) {
  unsigned degrees = 0, minutes = 0, seconds = 0, thousandths = 0;
  char end = 0;
  if (std::sscanf(std::string(text).c_str(), "%u.%u.%u.%u%c", &degrees, &minutes, &seconds,
                  &thousandths, &end) != 4 ||
      minutes >= 60 || seconds >= 60 || thousandths >= 1000) {
    return std::nullopt;
  }
  // FormatDms rounds the 256ths of a second to thousandths; rounding back gives the 256ths.
  const std::uint32_t fraction = (thousandths * 256 + 500) / 1000;
  return ((degrees * 60 + minutes) * 60 + seconds) * 256 + fraction;
}

}  // namespace quorvane
