#include "platform/whole_file.h"

namespace quorvane {

std::optional<WholeFileFailure> WriteWholeFile(const FileSystem& files, std::string_view path,
                                               std::span<const std::byte> content) {
  OpenResult<ReplacementFile> opened = files.OpenForReplacing(path);
  if (opened.file == nullptr) return WholeFileFailure{WholeFileFailure::Step::Open, opened.cause};
  // Room for all of it first, so that a full disk leaves the target untouched; an uncommitted
  // file goes away with `opened`.
  if (!opened.file->Reserve(content.size()) || !opened.file->Write(content) ||
      !opened.file->Commit()) {
    return WholeFileFailure{WholeFileFailure::Step::AfterOpen, OpenFailureCause::None};
  }
  return std::nullopt;
}

std::optional<WholeFileFailure> WholeFileSet::Add(std::string_view path,
                                                  std::span<const std::byte> content) {
  OpenResult<ReplacementFile> opened = files_.OpenForReplacing(path);
  if (opened.file == nullptr) return WholeFileFailure{WholeFileFailure::Step::Open, opened.cause};
  if (!opened.file->Reserve(content.size()) || !opened.file->Write(content)) {
    return WholeFileFailure{WholeFileFailure::Step::AfterOpen, OpenFailureCause::None};
  }
  opened.file->StartFlush();
  ready_.push_back(std::move(opened.file));
  return std::nullopt;
}

SetPlacement WholeFileSet::PutInPlace() {
  // Every file leaves with the set, whatever happens: those not in place without touching
  // their targets.
  const auto ready = std::move(ready_);
  ready_.clear();
  for (std::size_t k = 0; k < ready.size(); ++k) {
    if (!ready[k]->Finish()) return {.in_place = 0, .failed = k};
  }
  std::size_t done = 0;
  while (done < ready.size() && ready[done]->Commit()) ++done;
  if (done < ready.size()) return {.in_place = done, .failed = done};
  return {.in_place = done, .failed = std::nullopt};
}

}  // namespace quorvane
