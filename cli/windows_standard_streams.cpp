/*
 * Gives the converter UTF-8 arguments and UTF-8 standard streams on Windows. ProgramArguments
 * converts the wide command line and keeps the strings and pointers it hands out. StandardStreams
 * swaps the buffers of std::cout and std::cerr for StandardStreamBuffers. These gather bytes in
 * pending_ and drain them once 4096 have gathered, or on a flush. A console receives wide text
 * through WriteConsoleW; any other handle receives the bytes unchanged through WriteFile.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <streambuf>

#include "cli/standard_streams.h"
#include "platform/wide_text.h"

namespace quorvane {

namespace {

// UTF-16 to UTF-8 that never fails: what is no valid text becomes U+FFFD.
std::string ToUtf8Replacing(std::wstring_view wide) {
  // The exact conversion is tried first. Without WC_ERR_INVALID_CHARS, the system call puts U+FFFD
  // where a lone surrogate stands, and a needed of 0 leaves the text empty.
  if (std::optional<std::string> exact = WideToUtf8(wide)) return *exact;
  const int length = static_cast<int>(wide.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(std::max(needed, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), needed, nullptr, nullptr);
  return text;
}

// GetConsoleMode succeeds only for a console handle, so a file or a pipe counts as no console.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// Length of the longest prefix that does not end inside a UTF-8 sequence.
std::size_t CompleteUtf8Prefix(std::string_view text) {
  // Example: a text ending E3 81, two bytes of a three-byte sequence, counts back 1 continuation
  // byte and finds lead E3 wanting 3 > 2. It returns size - 2, so those bytes wait. A text made
  // only of continuation bytes is returned whole.
  std::size_t end = text.size();
  std::size_t back = 0;
  while (back < 4 && back < end &&
         (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  if (back == end) return end;
  const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
  const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return wanted > back + 1 ? end - 1 - back : end;
}

// A standard stream's buffer: the converter writes UTF-8; a console gets wide characters, and
// anything else the bytes unchanged.
class StandardStreamBuffer final : public std::streambuf {
 public:
  explicit StandardStreamBuffer(DWORD which)
      : handle_(::GetStdHandle(which)), console_(IsConsole(handle_)) {}

  HANDLE Handle() const { return handle_; }
  bool Console() const { return console_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return Drain() ? 0 : traits_type::eof();
    pending_.push_back(traits_type::to_char_type(c));
    if (pending_.size() >= kChunk && !Drain()) return traits_type::eof();
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= kChunk && !Drain()) return 0;
    return count;
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kChunk = 4096;

  // With no usable handle, the pending bytes are dropped and the write fails.
  bool Drain() {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
      pending_.clear();
      return false;
    }
    return console_ ? DrainToConsole() : DrainBytes();
  }

  bool DrainBytes() {
    std::size_t done = 0;
    while (done < pending_.size()) {
      DWORD written = 0;
      const DWORD wanted =
          static_cast<DWORD>(std::min<std::size_t>(pending_.size() - done, 1u << 20));
      if (!::WriteFile(handle_, pending_.data() + done, wanted, &written, nullptr) ||
          written == 0) {
        pending_.clear();
        return false;
      }
      done += written;
    }
    pending_.clear();
    return true;
  }

  // A character cut by the buffer's end waits for the rest of its bytes.
  bool DrainToConsole() {
    const std::size_t complete = CompleteUtf8Prefix(pending_);
    const std::string_view text(pending_.data(), complete);
    const int length = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(
                          ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(),
                          static_cast<int>(wide.size()));
    // The converted bytes leave pending_ before the writes, so a console write that fails drops
    // them rather than trying again.
    pending_.erase(0, complete);
    std::size_t done = 0;
    while (done < wide.size()) {
      DWORD written = 0;
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(handle_, wide.data() + done, wanted, &written, nullptr) ||
          written == 0) {
        return false;
      }
      done += written;
    }
    return true;
  }

  HANDLE handle_;
  bool console_;
  std::string pending_;
};

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // When the wide command line cannot be split, the ANSI argv is used as given.
  if (wide == nullptr) {
    view_ = std::span<const char* const>(argv, static_cast<std::size_t>(argc));
    return;
  }
  for (int i = 0; i < count; ++i) converted_.push_back(ToUtf8Replacing(wide[i]));
  ::LocalFree(wide);
  // Pointers are taken only once converted_ is complete, because growing the vector could move its
  // strings and leave earlier c_str pointers dangling.
  for (const std::string& argument : converted_) pointers_.push_back(argument.c_str());
  view_ = pointers_;
}

struct StandardStreams::Platform {
  StandardStreamBuffer out{STD_OUTPUT_HANDLE};
  StandardStreamBuffer err{STD_ERROR_HANDLE};
  std::streambuf* old_out = nullptr;
  std::streambuf* old_err = nullptr;
};

StandardStreams::StandardStreams() : platform_(std::make_unique<Platform>()) {
  // Flushing first sends anything already buffered through the old buffers before they are
  // replaced.
  std::cout.flush();
  std::cerr.flush();
  platform_->old_out = std::cout.rdbuf(&platform_->out);
  platform_->old_err = std::cerr.rdbuf(&platform_->err);
}

StandardStreams::~StandardStreams() {
  // Syncs the StandardStreamBuffers while they are still installed; platform_ is destroyed only
  // after this body.
  std::cout.flush();
  std::cerr.flush();
  std::cout.rdbuf(platform_->old_out);
  std::cerr.rdbuf(platform_->old_err);
}

bool StandardStreams::ErrorIsTerminal() const {
  return platform_->err.Console();
}

std::size_t StandardStreams::ErrorColumns() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!platform_->err.Console() || !::GetConsoleScreenBufferInfo(platform_->err.Handle(), &info)) {
    return 0;
  }
  // The width of the visible window, not of the screen buffer: Left 0 and Right 119 give 120
  // columns.
  return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

}  // namespace quorvane
