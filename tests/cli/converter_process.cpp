/*
 * Runs child processes for the tests with posix_spawn and collects what they leave behind.
 * Standard output and error go to files in a temporary folder that are read once the child has
 * exited. RunConverter can instead give the converter's error stream a pseudo-terminal, which is
 * read while the child runs. RunConverter starts QUORVANE_CONVERT_PATH with the test's environment
 * plus additions and LC_ALL pinned. RunProgram and RunTool search PATH and pass environ unchanged.
 */
#include "cli/converter_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

#include "support/temp_folder.h"

// The process's own environment, read by EnvironmentWith and passed as it is to RunProgram and
// RunTool.
extern char** environ;

namespace quorvane::test_support {

namespace {

// posix_spawn wants a NULL-terminated array of mutable strings.
class ArgumentVector {
 public:
  // The strings are copied first and pointers are taken into the copies; strings_ is never resized
  // afterwards, so every pointer in pointers_ stays valid.
  explicit ArgumentVector(const std::vector<std::string>& arguments) : strings_(arguments) {
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  char* const* Data() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

class SpawnActions {
 public:
  // Copying is deleted so that each set of actions is destroyed exactly once.
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

int WaitForExit(pid_t pid) {
  int status = 0;
  // A wait interrupted by a signal is retried. Any other failure, or a child ended by a signal
  // rather than by exit, gives -1, as ProcessResult documents.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Everything the child writes to the terminal, until it has closed its side.
std::string DrainTerminal(int master) {
  std::string text;
  char buffer[4096];
  for (;;) {
    pollfd descriptor{master, POLLIN, 0};
    // A timeout (0) or a poll error ends the read, so a child that holds the terminal open without
    // writing stops the drain after 10 seconds.
    if (poll(&descriptor, 1, 10'000) <= 0) break;
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) break;  // EIO once every slave descriptor is closed
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// The test's environment with each "NAME=value" of `additions` set, replacing the same NAME.
// The converter's language is pinned to English unless a test names another: the locale of
// the machine that runs the tests must not change what they read.
std::vector<std::string> EnvironmentWith(std::vector<std::string> additions) {
  if (std::none_of(additions.begin(), additions.end(),
                   [](const std::string& a) { return a.starts_with("LC_ALL="); })) {
    additions.emplace_back("LC_ALL=C");
  }
  // The additions come first; an inherited entry is kept only when no addition sets the same name.
  std::vector<std::string> entries = additions;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view current(*entry);
    // The name keeps its '=': "PATH=/bin" gives "PATH=", so an addition "PATHX=1" does not replace
    // PATH. An entry without '=' gives npos + 1 == 0, an empty name that every addition starts
    // with, so that entry is left out.
    const std::string_view name = current.substr(0, current.find('=') + 1);
    const bool replaced = std::any_of(additions.begin(), additions.end(),
                                      [name](const std::string& a) { return a.starts_with(name); });
    if (!replaced) entries.emplace_back(current);
  }
  return entries;
}

}  // namespace

ProcessResult RunConverter(const std::vector<std::string>& arguments,
                           const std::filesystem::path& working_folder, ErrorStream error_stream,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& standard_input) {
  TempFolder capture;
  const std::string out_path = (capture / "stdout").string();
  const std::string err_path = (capture / "stderr").string();

  std::vector<std::string> command{QUORVANE_CONVERT_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ArgumentVector argv(command);
  ArgumentVector envp(EnvironmentWith(environment));

  SpawnActions actions;
  const std::string in_path = standard_input.string();
  // The child runs its file actions in the order they are added.
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int master = -1;
  int slave = -1;
  if (error_stream == ErrorStream::Terminal) {
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    // The size is set on the slave side, so a size query on the converter's error stream answers
    // 24 rows by 80 columns.
    ioctl(slave, TIOCSWINSZ, &size);
    posix_spawn_file_actions_adddup2(actions.Get(), slave, STDERR_FILENO);
    // The child keeps only descriptor 2 on the terminal. Once it exits, no slave descriptor
    // remains open in it, and the master's read ends.
    posix_spawn_file_actions_addclose(actions.Get(), slave);
    posix_spawn_file_actions_addclose(actions.Get(), master);
  } else {
    posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  const std::string folder = working_folder.string();
  // This is added after the opens, so their paths are resolved in the test's own directory; only
  // the converter runs in working_folder.
  posix_spawn_file_actions_addchdir_np(actions.Get(), folder.c_str());

  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, command[0].c_str(), actions.Get(), nullptr, argv.Data(), envp.Data());
  ProcessResult result;
  // The parent's slave is closed whether or not the spawn worked. While it stays open,
  // DrainTerminal would only stop at its timeout.
  if (slave >= 0) close(slave);
  if (spawned != 0) {
    if (master >= 0) close(master);
    throw std::runtime_error("cannot start " + command[0]);
  }
  // The terminal is drained before waiting, because a child blocked writing to a full terminal
  // would never exit.
  if (master >= 0) {
    result.err = DrainTerminal(master);
    close(master);
  }
  result.exit_status = WaitForExit(pid);
  result.out = ReadAll(out_path);
  if (error_stream == ErrorStream::File) result.err = ReadAll(err_path);
  return result;
}

int RunProgram(const std::vector<std::string>& arguments) {
  ArgumentVector argv(arguments);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // Standard output and error stay the test's own; only standard input is replaced.
  if (posix_spawnp(&pid, arguments[0].c_str(), actions.Get(), nullptr, argv.Data(), environ) != 0) {
    return -1;
  }
  return WaitForExit(pid);
}

ProcessResult RunTool(const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder) {
  TempFolder capture;
  const std::string out_path = (capture / "stdout").string();
  const std::string err_path = (capture / "stderr").string();
  ArgumentVector argv(arguments);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string folder = working_folder.string();
  posix_spawn_file_actions_addchdir_np(actions.Get(), folder.c_str());
  pid_t pid = 0;
  ProcessResult result;
  if (posix_spawnp(&pid, arguments[0].c_str(), actions.Get(), nullptr, argv.Data(), environ) != 0) {
    // A failed start returns exit_status -1 with empty out and err.
    return result;
  }
  result.exit_status = WaitForExit(pid);
  result.out = ReadAll(out_path);
  result.err = ReadAll(err_path);
  return result;
}

}  // namespace quorvane::test_support
