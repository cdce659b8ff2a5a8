// Build-machine tool: writes the bash completion of quorvane-convert from its template, with the
// extensions of the inputs and of the output taken from the programs' own tables.
// Usage: completion_generator TEMPLATE OUTPUT
//
// The template's @INPUT_EXTENSIONS@ becomes an extglob alternation, mem|geojson|...|pmf: the
// memory-point file's extension, then every format of import/document_formats.h that is read, in
// the table's order. @OUTPUT_EXTENSION@ becomes the point file's extension.

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "import/document_formats.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"

namespace {

using quorvane::DocumentFormat;
using quorvane::kDocumentFormats;

// The table is read only while compiling, so that this program links none of the readers and
// writers that its entries name.
consteval std::size_t ReadFormatCount() {
  std::size_t count = 0;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read != nullptr) ++count;
  }
  return count;
}

consteval std::array<std::string_view, ReadFormatCount() + 1> InputExtensions() {
  std::array<std::string_view, ReadFormatCount() + 1> extensions{quorvane::MemFile::kExtension};
  std::size_t next = 1;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read != nullptr) extensions[next++] = format.extension;
  }
  return extensions;
}

constexpr std::array kInputExtensions = InputExtensions();

// Replaces every `placeholder` in `text` by `value`.
void Replace(std::string& text, std::string_view placeholder, std::string_view value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: completion_generator TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "completion_generator: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string text = std::move(read).str();
  std::string inputs;
  for (const std::string_view extension : kInputExtensions) {
    if (!inputs.empty()) inputs += '|';
    inputs += extension;
  }
  Replace(text, "@INPUT_EXTENSIONS@", inputs);
  Replace(text, "@OUTPUT_EXTENSION@", quorvane::PointTable::kExtension);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "completion_generator: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
