// Another program for the converter's tests on Windows: it holds a file, as a second program
// would, until its standard input ends.
//   file_holder open FILE      opens FILE without sharing (share mode 0)
//   file_holder convert FILE   opens FILE for a point file through the converter's file layer,
//                              as a conversion that has not finished yet; writes "second" into
//                              it and commits once released
// Writes "held" and a line end on standard output once it holds the file, and exits with 0, or
// exits with 1 at once when it could not take the file.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/wide_text.h"

namespace {

void SayHeld() {
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);
}

void WaitForRelease() {
  char byte = 0;
  DWORD read = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read != 0) {
  }
}

int Open(const std::wstring& file) {
  const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  SayHeld();
  WaitForRelease();
  ::CloseHandle(held);
  return 0;
}

int Convert(const std::wstring& file) {
  const std::optional<std::string> name = quorvane::WideToCp932(file);
  if (!name) return 1;
  quorvane::OpenResult<quorvane::ReplacementFile> opened =
      quorvane::SystemFileSystem().OpenForReplacing(*name);
  if (!opened.file) return 1;
  SayHeld();
  WaitForRelease();
  constexpr std::string_view kContent = "second";
  const bool written =
      opened.file->Write(std::as_bytes(std::span<const char>(kContent.data(), kContent.size())));
  return written && opened.file->Commit() ? 0 : 1;
}

}  // namespace

int main() {
  int count = 0;
  std::unique_ptr<wchar_t*, decltype(&::LocalFree)> arguments(
      ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
  if (!arguments || count != 3) return 2;
  const std::wstring_view mode = arguments.get()[1];
  const std::wstring file = arguments.get()[2];
  if (mode == L"open") return Open(file);
  if (mode == L"convert") return Convert(file);
  return 2;
}
