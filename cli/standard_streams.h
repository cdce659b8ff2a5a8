#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

// The converter's arguments, UTF-8, its own path first. On Linux they are argv as given; on
// Windows they come from the wide command line (the ANSI argv has already lost every character
// outside the system's code page), and a UTF-16 name that is no valid text keeps U+FFFD in
// place of the broken character, which no CP932 name can hold.
class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;
  std::span<const char* const> View() const { return view_; }

 private:
  // Windows only: the converted texts and pointers to them. On Linux the view is argv itself,
  // so that a batch of thousands of names is not held twice.
  std::vector<std::string> converted_;
  std::vector<const char*> pointers_;
  std::span<const char* const> view_;
};

// Standard output and error for the lifetime of the object, written as UTF-8 text by the
// converter. On Linux the streams are left as they are. On Windows a console is written with
// wide characters (readable whatever its code page, 932 or 65001), and a redirected stream gets
// the UTF-8 bytes unchanged, "\n" included, the same bytes as on Linux.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Whether standard error shows on a terminal (a console on Windows), and its width in
  // columns (0 when unknown).
  bool ErrorIsTerminal() const;
  std::size_t ErrorColumns() const;

 private:
  struct Platform;
  std::unique_ptr<Platform> platform_;
};

}  // namespace quorvane
