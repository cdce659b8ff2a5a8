// The file layer on Windows. Names are CP932 and reach the wide API through an exact
// conversion; a name that does not survive it fails before any file is touched. "Without
// sharing" is the share mode 0 of CreateFileW, so a file that another program holds open is a
// real sharing violation. A point file is written to a hidden temporary file beside its target
// and put in place only when it is complete: over an existing target with ReplaceFileW, over
// the empty file made for a new one with MoveFileExW. The target is held without
// sharing from the open to the commit; a new target is made, empty, at the open, so that two
// conversions into the same new file never both succeed.
//
// Both calls need the target closed, so its own handle cannot keep a second conversion out in
// the moment between its close and the move (a conversion that opened it then would make the
// move fail, and Wine's ReplaceFileW would leave its "rf*.tmp" behind). A guard file beside the
// target, named after it, is therefore taken without sharing before the target and let go only
// after the move: a conversion that finds it taken is told the sharing violation. It is deleted
// when closed, also when the process is killed.

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/wide_text.h"

namespace quorvane {

namespace {

OpenFailureCause CauseOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return OpenFailureCause::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return OpenFailureCause::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return OpenFailureCause::SharingViolation;
    default:
      return OpenFailureCause::Other;
  }
}

// The wide name the API is given: the full path (fixed when the file is opened, with the
// platform's separators, which ReplaceFileW needs under Wine), and above the classic limit its
// "\\?\" form, which Windows needs for a long name (Wine accepts long names without it, so the
// tests cannot be trusted to notice).
std::optional<std::wstring> ApiPath(std::string_view cp932_path) {
  const std::optional<std::wstring> wide = Cp932ToWide(cp932_path);
  if (!wide || wide->empty()) return wide;
  const DWORD needed = ::GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide->c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  // A folder name must leave room for an 8.3 name below it, hence the margin.
  if (full.size() < MAX_PATH - 12 || full.starts_with(L"\\\\?\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// Closes a handle once, however the owner goes away.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.Release();
    }
    return *this;
  }
  ~Handle() { Close(); }

  HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  bool Close() {
    if (!IsOpen()) return true;
    return ::CloseHandle(Release()) != FALSE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class WindowsReadableFile final : public ReadableFile {
 public:
  explicit WindowsReadableFile(Handle file) : file_(std::move(file)) {}

  std::optional<std::uint64_t> Length() override {
    LARGE_INTEGER size{};
    if (!file_.IsOpen() || !::GetFileSizeEx(file_.Get(), &size) || size.QuadPart < 0) {
      return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> buffer) override {
    if (!file_.IsOpen()) return std::nullopt;
    LARGE_INTEGER start{};
    start.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file_.Get(), start, nullptr, FILE_BEGIN)) return std::nullopt;
    std::size_t done = 0;
    while (done < buffer.size()) {
      const DWORD wanted =
          static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
      DWORD got = 0;
      if (!::ReadFile(file_.Get(), buffer.data() + done, wanted, &got, nullptr)) {
        return std::nullopt;
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  bool Close() override { return file_.Close(); }

 private:
  Handle file_;
};

// Where the temporary file goes: the target's folder, as written in the target's name.
std::wstring FolderPrefixOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator != std::wstring::npos) return path.substr(0, separator + 1);
  // "C:name" lies in the current folder of drive C.
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  return std::wstring();
}

// A new hidden file with an unused name beside the target; its name is returned through
// `temporary`.
Handle CreateTemporaryBeside(const std::wstring& target, std::wstring& temporary, DWORD& error) {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
  const std::wstring folder = FolderPrefixOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = folder + L".quorvane-";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    Handle file(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (file.IsOpen()) {
      temporary = std::move(name);
      return file;
    }
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return Handle();
}

// The guard of a target: a hidden file beside it whose name comes from the target's name as the
// file system compares names (its long form, without case), so that every way of naming the
// target meets the same guard.
std::wstring GuardPathOf(const std::wstring& target) {
  std::wstring name = target;
  if (const DWORD needed = ::GetLongPathNameW(target.c_str(), nullptr, 0); needed > 0) {
    std::wstring long_form(needed, L'\0');
    const DWORD length = ::GetLongPathNameW(target.c_str(), long_form.data(), needed);
    if (length > 0 && length < needed) name = long_form.substr(0, length);
  }
  const std::size_t separator = name.find_last_of(L"\\/");
  name.erase(0, separator == std::wstring::npos ? 0 : separator + 1);
  if (!name.empty() && name.size() <= static_cast<std::size_t>(INT_MAX)) {
    const int length = static_cast<int>(name.size());
    std::wstring upper(name.size(), L'\0');
    if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, upper.data(),
                        length, nullptr, nullptr, 0) == length) {
      name = std::move(upper);
    }
  }
  // FNV-1a over the name's UTF-16 units: a fixed length whatever the name's.
  std::uint64_t hash = 14695981039346656037u;
  for (const wchar_t unit : name) {
    hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211u;
  }
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring guard = FolderPrefixOf(target) + L".quorvane-guard-";
  for (int shift = 60; shift >= 0; shift -= 4) guard += kDigits[(hash >> shift) & 0xF];
  return guard;
}

// Takes the target's guard; held by another conversion, it is a sharing violation. A guard whose
// last holder is just letting go of it is refused as access denied for that moment (Windows
// deletes it then), so that is tried again.
Handle TakeGuard(const std::wstring& target, OpenFailureCause& cause) {
  const std::wstring guard = GuardPathOf(target);
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 20; ++attempt) {
    Handle file(::CreateFileW(guard.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file.IsOpen()) {
      cause = OpenFailureCause::None;
      return file;
    }
    error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED) break;
    ::Sleep(5);
  }
  cause = CauseOf(error);
  return Handle();
}

// The target of a replacement, held without sharing until the new content takes its place.
// A target that the open made is removed again when the replacement is given up, while its
// handle still keeps everyone else out.
struct HeldTarget {
  HeldTarget() = default;
  HeldTarget(HeldTarget&&) noexcept = default;
  HeldTarget& operator=(HeldTarget&&) noexcept = default;
  ~HeldTarget() { GiveUp(); }

  void GiveUp() {
    if (created && handle.IsOpen()) {
      FILE_DISPOSITION_INFO remove{TRUE};
      ::SetFileInformationByHandle(handle.Get(), FileDispositionInfo, &remove, sizeof remove);
    }
    Release();
  }
  // Lets go of the target, which stays.
  void Release() {
    created = false;
    handle.Close();
  }

  Handle handle;
  DWORD attributes = 0;
  bool created = false;  // made empty by this open
};

// Opens the existing target for writing without sharing (not truncated), which gives the
// refusals a plain open would give and keeps other programs out while the new content is made;
// a target that does not exist yet is made, empty, and held the same way. A target that another
// conversion is making is then a sharing violation, as an existing one held by it is.
OpenFailureCause HoldTarget(const std::wstring& path, HeldTarget& held) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    held.handle = Handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (held.handle.IsOpen()) {
      if (::GetFileType(held.handle.Get()) != FILE_TYPE_DISK) return OpenFailureCause::Other;
      BY_HANDLE_FILE_INFORMATION information{};
      if (!::GetFileInformationByHandle(held.handle.Get(), &information)) {
        return OpenFailureCause::Other;
      }
      held.attributes = information.dwFileAttributes;
      return OpenFailureCause::None;
    }
    DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return CauseOf(error);
    held.handle = Handle(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (held.handle.IsOpen()) {
      held.attributes = FILE_ATTRIBUTE_NORMAL;
      held.created = true;
      return OpenFailureCause::None;
    }
    error = ::GetLastError();
    // Made by another program in between: opened (or refused) as an existing one.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return CauseOf(error);
  }
  return OpenFailureCause::SharingViolation;
}

class WindowsReplacementFile final : public ReplacementFile {
 public:
  WindowsReplacementFile(std::wstring target, Handle guard, std::wstring temporary,
                         Handle temp_file, HeldTarget held)
      : path_(std::move(target)),
        guard_(std::move(guard)),
        temporary_(std::move(temporary)),
        temp_file_(std::move(temp_file)),
        target_(std::move(held)) {}

  ~WindowsReplacementFile() override {
    if (!committed_) Discard();
  }

  // The temporary file takes the whole size at once (NTFS allocates it), so a full disk shows
  // here, before the target is touched; Commit cuts it to what was written.
  bool Reserve(std::uint64_t size) override {
    if (failed_ || !temp_file_.IsOpen()) return false;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const LARGE_INTEGER start{};
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(temp_file_.Get(), start, &position, FILE_CURRENT) ||
        !::SetFilePointerEx(temp_file_.Get(), end, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(temp_file_.Get()) ||
        !::SetFilePointerEx(temp_file_.Get(), position, nullptr, FILE_BEGIN)) {
      failed_ = true;
      return false;
    }
    return true;
  }

  bool Write(std::span<const std::byte> bytes) override {
    if (failed_ || !temp_file_.IsOpen()) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      DWORD put = 0;
      if (!::WriteFile(temp_file_.Get(), bytes.data() + done, wanted, &put, nullptr) || put == 0) {
        failed_ = true;
        return false;
      }
      done += put;
    }
    return true;
  }

  bool Finish() override {
    if (finished_ && !failed_ && !committed_) return true;
    if (failed_ || committed_ || !temp_file_.IsOpen()) {
      Discard();
      return false;
    }
    const bool flushed = ::SetEndOfFile(temp_file_.Get()) != FALSE && TakeTargetAttributes() &&
                         ::FlushFileBuffers(temp_file_.Get()) != FALSE;
    const bool closed = temp_file_.Close();
    if (!flushed || !closed) {
      Discard();
      return false;
    }
    finished_ = true;
    return true;
  }

  bool Commit() override {
    if (committed_ || !Finish()) {
      Discard();
      return false;
    }
    // The target's own handle has to go before it can be replaced; the guard keeps other
    // conversions out until the move is done. Another program that opens the target in this
    // moment makes the replacement fail, and the target stays as it was (a new one empty, as a
    // conversion that was killed leaves it, and no longer this conversion's to remove: the
    // other program may be writing it).
    const bool created = target_.created;
    target_.Release();
    if (!PutInPlace(created)) {
      Discard();
      return false;
    }
    committed_ = true;
    guard_.Close();
    return true;
  }

 private:
  bool PutInPlace(bool created) {
    if (created) {
      // The empty file made at the open has nothing to keep.
      return ::MoveFileExW(temporary_.c_str(), path_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    // The replaced file's security and creation time carry over to the new content, as a file
    // changed in place keeps them.
    return ::ReplaceFileW(path_.c_str(), temporary_.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != FALSE;
  }

  // The new content takes the target's attributes (a file the user hid stays hidden, a plain
  // one shows) before it is put in place. Windows' ReplaceFileW would carry them over itself,
  // but Wine's renames the temporary file as it is, hidden.
  bool TakeTargetAttributes() {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};  // times of zero stay as they are
    basic.FileAttributes = target_.attributes & kKept;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(temp_file_.Get(), FileBasicInfo, &basic, sizeof basic) !=
           FALSE;
  }

  void Discard() {
    temp_file_.Close();
    if (!committed_ && !temporary_.empty()) ::DeleteFileW(temporary_.c_str());
    temporary_.clear();
    target_.GiveUp();
    guard_.Close();
    failed_ = true;
  }

  std::wstring path_;
  Handle guard_;
  std::wstring temporary_;
  Handle temp_file_;
  HeldTarget target_;
  bool finished_ = false;
  bool failed_ = false;
  bool committed_ = false;
};

// The volume and the index that tell a file apart from every other, whatever names it; none for
// a name that reaches no file. Opened without asking for its data, so no sharing refuses it.
std::optional<std::pair<DWORD, std::uint64_t>> FileIdentity(std::string_view cp932_path) {
  const std::optional<std::wstring> path = ApiPath(cp932_path);
  if (!path || path->empty()) return std::nullopt;
  const Handle file(::CreateFileW(path->c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.IsOpen() || ::GetFileInformationByHandle(file.Get(), &info) == FALSE) {
    return std::nullopt;
  }
  return std::pair{info.dwVolumeSerialNumber,
                   (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

class WindowsFileSystem final : public FileSystem {
 public:
  bool NameOneFile(std::string_view a, std::string_view b) const override {
    const auto identity = FileIdentity(a);
    return identity && identity == FileIdentity(b);
  }

  bool Remove(std::string_view cp932_path) const override {
    const std::optional<std::wstring> path = ApiPath(cp932_path);
    return path && !path->empty() && ::DeleteFileW(path->c_str()) != FALSE;
  }

  OpenResult<ReadableFile> OpenForReading(std::string_view cp932_path) const override {
    const std::optional<std::wstring> path = ApiPath(cp932_path);
    if (!path) return {nullptr, OpenFailureCause::Other};
    if (path->empty()) return {nullptr, OpenFailureCause::NotFound};
    Handle file(::CreateFileW(path->c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
      const DWORD error = ::GetLastError();
      // A folder cannot be opened as a file at all; it is no question of rights.
      if (error == ERROR_ACCESS_DENIED && IsFolder(*path))
        return {nullptr, OpenFailureCause::Other};
      return {nullptr, CauseOf(error)};
    }
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) return {nullptr, OpenFailureCause::Other};
    return {std::make_unique<WindowsReadableFile>(std::move(file)), OpenFailureCause::None};
  }

  OpenResult<ReplacementFile> OpenForReplacing(std::string_view cp932_path) const override {
    const std::optional<std::wstring> path = ApiPath(cp932_path);
    if (!path) return {nullptr, OpenFailureCause::Other};
    if (path->empty()) return {nullptr, OpenFailureCause::NotFound};
    const DWORD attributes = ::GetFileAttributesW(path->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {nullptr, OpenFailureCause::Other};
      // Refused by Windows itself; said here too, since Wine run by root would let it pass.
      if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return {nullptr, OpenFailureCause::AccessDenied};
      }
    }

    // The guard first, the target after it; on a failure they go in the other order.
    OpenFailureCause cause = OpenFailureCause::None;
    Handle guard = TakeGuard(*path, cause);
    if (!guard.IsOpen()) return {nullptr, cause};
    HeldTarget held;
    cause = HoldTarget(*path, held);
    if (cause != OpenFailureCause::None) return {nullptr, cause};
    std::wstring temporary;
    DWORD error = ERROR_SUCCESS;
    Handle temp_file = CreateTemporaryBeside(*path, temporary, error);
    if (!temp_file.IsOpen()) return {nullptr, CauseOf(error)};
    return {std::make_unique<WindowsReplacementFile>(*path, std::move(guard), std::move(temporary),
                                                     std::move(temp_file), std::move(held)),
            OpenFailureCause::None};
  }
};

}  // namespace

const FileSystem& SystemFileSystem() {
  static const WindowsFileSystem files;
  return files;
}

}  // namespace quorvane
