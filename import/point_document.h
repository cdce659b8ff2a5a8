#pragma once

#include <span>
#include <string_view>

#include "map/imported_point.h"

namespace quorvane {

// Whether a name is one of the documents points are brought in from (GeoJSON, GPX, KML, CSV, a
// point file, and the zipped KML that is refused with a hint); the extension decides.
[[nodiscard]] bool IsPointDocument(std::string_view native_name);

// The extensions (without the dot) of the documents whose points are read, the most common
// first, as a file dialog offers them; the refused zipped KML is not among them.
[[nodiscard]] std::span<const std::string_view> ReadPointDocumentExtensions();

// The points of a document, read by the reader its extension names.
[[nodiscard]] ImportResult ReadPointDocument(std::string_view native_name, std::string_view bytes);

}  // namespace quorvane
