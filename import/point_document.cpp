/*
 * Looks up a file name's extension in the table of document formats and treats a format with no
 * reader function as unknown. It uses that lookup to say whether a name is a readable document or
 * a text one, to list the readable extensions, and to pass a document's bytes to its format's
 * reader.
 */
#include "import/point_document.h"

#include "import/document_formats.h"

namespace quorvane {

namespace {

// A format that is read, by the extension that ends the name; nullptr for none.
const DocumentFormat* ReadFormatOf(std::string_view native_name) {
  const DocumentFormat* format = FormatOfFile(native_name);
  return format != nullptr && format->read != nullptr ? format : nullptr;
}

}  // namespace

bool IsPointDocument(std::string_view native_name) {
  return ReadFormatOf(native_name) != nullptr;
}

bool IsTextDocument(std::string_view native_name) {
  const DocumentFormat* format = ReadFormatOf(native_name);
  return format != nullptr && format->text;
}

std::vector<std::string_view> PointDocumentExtensions() {
  std::vector<std::string_view> extensions;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read != nullptr) extensions.push_back(format.extension);
  }
  return extensions;
}

ImportResult ReadPointDocumentFrom(std::string_view native_name, const DocumentSource& document,
                                   PointTaker taker) {
  if (const DocumentFormat* format = ReadFormatOf(native_name)) {
    return format->read(document, std::move(taker));
  }
  // A name with no reader gets NotThisFormat with NoReader, so a caller need not ask
  // IsPointDocument first.
  return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoReader});
}

}  // namespace quorvane
