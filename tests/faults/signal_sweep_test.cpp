// A terminating signal at any moment of a real conversion: quorvane-convert runs under strace,
// which delivers the signal as the process enters one chosen system call, once for every system
// call from the open of the input to the exit. Whatever the moment, the folder then holds the
// input and either the point file as it was (none, or the old one) or the complete new one:
// never a temporary file, never an empty or half-written point file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fault_run.h"
#include "support/temp_folder.h"

extern char** environ;

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOld = "old point file\r\n";

// The test's environment for the traced converter. A sanitizer build's leak check stops every
// thread with ptrace at the exit, which cannot be done to a process that strace traces.
std::vector<std::string> TracedEnvironment() {
  std::vector<std::string> entries;
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view current(*entry);
    if (current.starts_with("ASAN_OPTIONS=")) {
      asan = std::string(current) + ":detect_leaks=0";
    } else {
      entries.emplace_back(current);
    }
  }
  entries.push_back(asan);
  return entries;
}

// Runs `arguments` (the program found on PATH) in `folder`, every standard stream on /dev/null,
// and returns its wait status; -1 when it could not be started.
int RunIn(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = arguments;
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = TracedEnvironment();
  std::vector<char*> envp;
  for (std::string& s : environment) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  const std::string where = folder.string();
  posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// One system call of the traced run: its name and which call of that name it is (1 for the
// first), the count that strace's when= takes.
struct SystemCall {
  std::string name;
  int nth = 0;
};

// The system calls of the trace that strace wrote into `trace`, from the first open of `input`.
std::vector<SystemCall> CallsFromOpenOf(const fs::path& trace, std::string_view input) {
  std::ifstream lines(trace);
  std::map<std::string, int, std::less<>> seen;
  std::vector<SystemCall> calls;
  const std::string opening = "\"" + std::string(input) + "\"";
  for (std::string line; std::getline(lines, line);) {
    // "--- SIGCHLD ... ---" and "+++ exited with 0 +++" are events, not calls.
    if (line.starts_with("---") || line.starts_with("+++")) continue;
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos || paren == 0) continue;
    const std::string name = line.substr(0, paren);
    const int nth = ++seen[name];
    if (calls.empty() && !(name.starts_with("open") && line.find(opening) != std::string::npos)) {
      continue;
    }
    calls.push_back({name, nth});
  }
  return calls;
}

// The folder's names and sizes, to tell what a moment left.
std::string Sizes(const fs::path& folder) {
  std::string text;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    text += " " + entry.path().filename().string() + " (" +
            std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " bytes)";
  }
  return text;
}

// The point file of the traced run, written again: the same bytes but for the time stamps.
bool SameButTheTime(std::string_view written, std::string_view complete) {
  if (written.size() != complete.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (written[i] != complete[i] && !(digit(written[i]) && digit(complete[i]))) return false;
  }
  return true;
}

// The folder holds the input unchanged and the point file as it was (the old one, or none) or
// complete, and nothing else; the complete one alone after a run that was not `stopped`.
bool AsBefore(const fs::path& folder, std::string_view image, bool old_file,
              std::string_view complete, bool stopped) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "a.mem" && name != "a.pmf") return false;
  }
  const auto content = [&](const char* name) {
    const std::vector<unsigned char> bytes = ReadAllBytes(folder / name);
    return std::string(bytes.begin(), bytes.end());
  };
  if (content("a.mem") != image) return false;
  if (!fs::exists(folder / "a.pmf")) return stopped && !old_file;
  const std::string written = content("a.pmf");
  return (stopped && old_file && written == kOld) || SameButTheTime(written, complete);
}

struct SweepCase {
  const char* signal_name;  // as strace names it
  int signal_number;
  bool old_file;  // an a.pmf is there before the conversion
};

void PrintTo(const SweepCase& c, std::ostream* out) {
  *out << c.signal_name << (c.old_file ? " over an old a.pmf" : " into a new a.pmf");
}

class SignalSweepTest : public testing::TestWithParam<SweepCase> {};

TEST_P(SignalSweepTest, NoMomentLeavesAFileBehind) {
  const SweepCase c = GetParam();
  const std::string image = FullImage();
  // A fresh folder for every run, as the case starts it.
  const auto prepare = [&](const TempFolder& folder) {
    WriteAllBytes(folder / "a.mem", image);
    if (c.old_file) WriteAllBytes(folder / "a.pmf", kOld);
  };

  // One run traced whole: the calls to stop at, and the complete point file.
  TempFolder traced;
  prepare(traced);
  TempFolder trace_folder;
  const fs::path trace = trace_folder / "trace";
  const int clean =
      RunIn(traced.Path(), {"strace", "-qq", "-o", trace.string(), QUORVANE_CONVERT_PATH, "a.mem"});
  ASSERT_NE(clean, -1) << "strace is not installed (scripts/install-deps.sh installs it)";
  ASSERT_TRUE(WIFEXITED(clean) && WEXITSTATUS(clean) == 0)
      << "the traced conversion failed (wait status " << clean << "); may strace trace here?";
  const std::vector<unsigned char> converted = ReadAllBytes(traced / "a.pmf");
  const std::string complete(converted.begin(), converted.end());
  ASSERT_NE(complete, kOld);
  const std::vector<SystemCall> calls = CallsFromOpenOf(trace, "a.mem");
  ASSERT_GT(calls.size(), 20u) << "the trace shows no open of a.mem";

  std::string faults;
  std::size_t stopped = 0;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const SystemCall& call = calls[k];
    TempFolder folder;
    prepare(folder);
    const std::string when = std::to_string(call.nth);
    const int status =
        RunIn(folder.Path(), {"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                              "inject=" + call.name + ":signal=" + c.signal_name + ":when=" + when,
                              QUORVANE_CONVERT_PATH, "a.mem"});
    const std::string moment = "call " + std::to_string(k) + ", " + call.name + " #" + when + ":";
    const bool signalled = WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number;
    if (signalled) ++stopped;
    if (!signalled && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      faults += moment + " ended with wait status " + std::to_string(status) + "\n";
    } else if (!AsBefore(folder.Path(), image, c.old_file, complete, signalled)) {
      faults += moment + " left" + Sizes(folder.Path()) + "\n";
    }
  }
  EXPECT_TRUE(faults.empty()) << "moments (of " << calls.size() << ") that went wrong:\n" << faults;
  // A run that never makes the chosen call converts as usual: the exit takes no signal, and the
  // letters of a temporary name are now and then drawn again (one more getrandom). Nearly every
  // moment stops the converter, or strace did not deliver the signal.
  EXPECT_GE(stopped * 10, calls.size() * 9) << stopped << " of " << calls.size() << " stopped";
}

INSTANTIATE_TEST_SUITE_P(
    All, SignalSweepTest,
    testing::Values(SweepCase{"SIGTERM", SIGTERM, true}, SweepCase{"SIGINT", SIGINT, true},
                    SweepCase{"SIGHUP", SIGHUP, true}, SweepCase{"SIGTERM", SIGTERM, false},
                    SweepCase{"SIGINT", SIGINT, false}, SweepCase{"SIGHUP", SIGHUP, false}),
    [](const auto& info) {
      return std::string(info.param.signal_name) + (info.param.old_file ? "OldFile" : "NewFile");
    });

}  // namespace
}  // namespace quorvane::test_support
