#include "formats/kmz/kmz_reader.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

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

// doc.kml at the root, else the first KML at the root, from the entries as the directory lists
// them one at a time: only the two candidates are kept.
class MainDocumentChoice {
 public:
  void Consider(ZipEntry&& entry) {
    if (!AtRoot(entry.name) || !IsKmlName(entry.name)) return;
    if (AsciiLower(entry.name) == kMainDocument) {
      if (!doc_kml_) doc_kml_ = std::move(entry);
    } else if (!first_kml_) {
      first_kml_ = std::move(entry);
    }
  }

  // None when the root holds no KML.
  [[nodiscard]] const std::optional<ZipEntry>& Chosen() const {
    return doc_kml_ ? doc_kml_ : first_kml_;
  }

 private:
  std::optional<ZipEntry> doc_kml_;
  std::optional<ZipEntry> first_kml_;
};

}  // namespace

ImportResult ReadKmz(std::string_view archive, PointTaker taker) {
  return ReadKmzFrom(DocumentOf(archive), std::move(taker));
}

ImportResult ReadKmzFrom(const DocumentSource& archive, PointTaker taker) {
  MainDocumentChoice choice;
  const ZipListing listing =
      ListZipDirectory(archive, [&choice](ZipEntry&& entry) { choice.Consider(std::move(entry)); });
  if (!listing.Read()) return FailedImport(ImportFailure::Unreadable, *listing.failure);
  const std::optional<ZipEntry>& document = choice.Chosen();
  if (!document) {
    return FailedImport(ImportFailure::NotThisFormat, {.code = ReadProblem::NoKmlInArchive});
  }
  ZipEntryReader entry(archive, listing.archive_size, *document);
  if (entry.Failure()) return FailedImport(ImportFailure::Unreadable, *entry.Failure());
  ImportResult result = ReadKmlFrom([&entry](std::span<char> buffer) { return entry.Read(buffer); },
                                    std::move(taker));
  // A KML that ends or breaks before its entry does tells nothing of the rest: the entry is read
  // to its end, so that a broken entry is told as what it is, whatever its KML came to.
  if (std::optional<Diagnostic> broken = entry.Finish()) {
    return FailedImport(ImportFailure::Unreadable, std::move(*broken));
  }
  // The reader says where in the KML; the entry says which KML.
  if (result.problem) result.problem->entry = ShownEntryName(document->name);
  return result;
}

}  // namespace quorvane
