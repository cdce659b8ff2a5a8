#pragma once

#include <string_view>
#include <vector>

#include "formats/byte_source.h"
#include "formats/imported_point.h"

namespace quorvane {

// Whether a name is one of the documents points are brought in from: a format of the table of
// formats (import/document_formats.h) that is read; the extension decides.
[[nodiscard]] bool IsPointDocument(std::string_view native_name);

// Whether such a document is text (in any of the encodings its reader takes), so that a file
// whose first bytes are no text is not one; an archive (a KMZ) is not.
[[nodiscard]] bool IsTextDocument(std::string_view native_name);

// The extensions IsPointDocument knows, without their dots, in the table's order, which is the
// order a list shows them in.
[[nodiscard]] std::vector<std::string_view> PointDocumentExtensions();

// The points of a document, from its bytes as they come, read by the reader its extension names.
[[nodiscard]] ImportResult ReadPointDocumentFrom(std::string_view native_name,
                                                 const DocumentSource& document,
                                                 PointTaker taker = {});

}  // namespace quorvane
