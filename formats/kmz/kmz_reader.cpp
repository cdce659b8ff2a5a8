#include "formats/kmz/kmz_reader.h"

#include <string>

#include "formats/kml/kml_reader.h"
#include "formats/kmz/zip_archive.h"
#include "text/ascii_text.h"

namespace quorvane {

namespace {

constexpr std::string_view kMainDocument = "doc.kml";

bool AtRoot(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

bool IsKmlName(std::string_view name) {
  const std::string lower = AsciiLower(name);
  return lower.size() > kKmlExtension.size() + 1 && lower.ends_with(kKmlExtension) &&
         lower[lower.size() - kKmlExtension.size() - 1] == '.';
}

// doc.kml at the root, else the first KML at the root; none when the root holds no KML.
const ZipEntry* MainDocument(const ZipDirectory& directory) {
  const ZipEntry* first_kml = nullptr;
  for (const ZipEntry& entry : directory.entries) {
    if (!AtRoot(entry.name) || !IsKmlName(entry.name)) continue;
    if (AsciiLower(entry.name) == kMainDocument) return &entry;
    if (first_kml == nullptr) first_kml = &entry;
  }
  return first_kml;
}

}  // namespace

ImportResult ReadKmz(std::string_view archive, PointTaker taker) {
  const ZipDirectory directory = ReadZipDirectory(archive);
  if (!directory.Read()) return FailedImport(ImportFailure::Unreadable, *directory.failure);
  const ZipEntry* document = MainDocument(directory);
  if (document == nullptr) {
    return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoKmlInArchive});
  }
  ZipContent content = ReadZipEntry(archive, *document);
  if (!content.bytes) return FailedImport(ImportFailure::Unreadable, std::move(*content.failure));
  ImportResult result = ReadKml(*content.bytes, std::move(taker));
  // The reader says where in the KML; the entry says which KML.
  if (result.problem) result.problem->entry = ShownEntryName(document->name);
  return result;
}

}  // namespace quorvane
