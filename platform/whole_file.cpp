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
  if (!opened.file->Reserve(content.size()) || !opened.file->Write(content) ||
      !opened.file->Finish()) {
    return WholeFileFailure{WholeFileFailure::Step::AfterOpen, OpenFailureCause::None};
  }
  ready_.push_back(std::move(opened.file));
  return std::nullopt;
}

std::size_t WholeFileSet::PutInPlace() {
  std::size_t done = 0;
  while (done < ready_.size() && ready_[done]->Commit()) ++done;
  // The files after a failed one go without touching their targets.
  ready_.clear();
  return done;
}

}  // namespace quorvane
