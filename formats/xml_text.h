#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Valid UTF-8 as XML 1.0 character data or attribute value: &, <, >, " and ' as entity
// references, CR as &#13; so that a reader's line-end normalisation keeps it. C0 control
// characters other than TAB, LF and CR cannot appear in an XML 1.0 document at all, not even
// as character references; each becomes its Unicode control picture (0x01 as U+2401) so the
// document stays well-formed and the text stays readable.
[[nodiscard]] std::string XmlText(std::string_view utf8);

}  // namespace quorvane
