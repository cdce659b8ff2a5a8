#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_language.h"
#include "formats/dump_writer.h"
#include "import/document_formats.h"

namespace quorvane {

// What --format takes besides the documents' extensions: the table for people, and the default.
inline constexpr std::string_view kTextDumpName = "text";

// --format's choices, in the order --help lists them: text, then the extension of each format of
// the table that is written, in the table's order.
[[nodiscard]] std::vector<std::string> DumpFormatNames();

// The format of the table that --format's `name` names, or nullptr for text (the terminal's
// table, which no file format is).
[[nodiscard]] const DocumentFormat* DumpDocumentFormat(std::string_view name);

// The writer of `format`: the table's for a document, the terminal's table for nullptr.
// `gpx_symbol` is the sym text of every GPX waypoint (empty for none); other formats ignore it.
// The terminal's table is headed in `language`; a document is the same in any language.
std::unique_ptr<DumpWriter> MakeDumpWriter(const DocumentFormat* format, std::ostream& stream,
                                           CliLanguage language, std::string gpx_symbol = {});

}  // namespace quorvane
