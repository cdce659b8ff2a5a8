/*
 * Turns a --format name into a dump writer. Text comes first, followed by the extension of each
 * document format in the table that has a write function. A name that matches no such format gives
 * nullptr, and MakeDumpWriter turns nullptr into the terminal's table.
 */
#include "cli/dump_writer.h"

#include <utility>

#include "cli/text_dump_writer.h"

namespace quorvane {

std::vector<std::string> DumpFormatNames() {
  std::vector<std::string> names{std::string(kTextDumpName)};
  for (const DocumentFormat& format : kDocumentFormats) {
    // A format that can be read but has no writer is left out of the choices.
    if (format.write != nullptr) names.emplace_back(format.extension);
  }
  return names;
}

const DocumentFormat* DumpDocumentFormat(std::string_view name) {
  const DocumentFormat* format = FormatWithExtension(name);
  return format != nullptr && format->write != nullptr ? format : nullptr;
}

std::unique_ptr<DumpWriter> MakeDumpWriter(const DocumentFormat* format, std::ostream& stream,
                                           CliLanguage language, std::string gpx_symbol) {
  if (format != nullptr && format->write != nullptr) {
    // Only a document writer receives the GPX symbol; the text writer takes the language instead.
    return format->write(stream, std::move(gpx_symbol));
  }
  return std::make_unique<TextDumpWriter>(stream, language);
}

}  // namespace quorvane
