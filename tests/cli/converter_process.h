#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test_support {

struct ProcessResult {
  int exit_status = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

enum class ErrorStream { File, Terminal };

// Runs the built quorvane-convert with `arguments` in `working_folder` and waits for it.
// Standard output always goes to a file; standard error to a file, or to a pseudo-terminal of
// 80 columns when the test needs the converter to believe it writes to a terminal.
// `environment` entries ("NAME=value") are added to the test's own environment. Standard input
// is the file `standard_input`.
ProcessResult RunConverter(const std::vector<std::string>& arguments,
                           const std::filesystem::path& working_folder,
                           ErrorStream error_stream = ErrorStream::File,
                           const std::vector<std::string>& environment = {},
                           const std::filesystem::path& standard_input = "/dev/null");

// Runs any program with `arguments`, its output ignored; returns its exit status.
int RunProgram(const std::vector<std::string>& arguments);

// Runs any program found on PATH with `arguments` in `working_folder` and keeps what it writes;
// the exit status is -1 when it could not be started. On Windows, where the program may be a
// packaged converter, its language is pinned to English as RunConverter pins it.
ProcessResult RunTool(const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder);

}  // namespace quorvane::test_support
