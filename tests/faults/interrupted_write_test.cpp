// A write that is stopped: a terminating signal removes what the write had made; a process killed
// outright leaves a locked temporary file that the next write into the folder removes once its
// lock is free, never one that another process is writing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/internal/posix_temporary_files.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOld = "old point file\r\n";

std::span<const std::byte> AsBytes(std::string_view text) {
  return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

// A process that has begun to replace a file and waits, half-written, until it is stopped; with
// several targets, a set of files: all before the last are written and finished, none committed.
class WriterInTheMiddle {
 public:
  explicit WriterInTheMiddle(const std::string& target)
      : WriterInTheMiddle(std::vector<std::string>{target}) {}
  explicit WriterInTheMiddle(const std::vector<std::string>& targets) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      std::vector<std::unique_ptr<ReplacementFile>> files;
      bool begun = true;
      for (const std::string& target : targets) {
        OpenResult<ReplacementFile> opened = SystemFileSystem().OpenForReplacing(target);
        begun = begun && opened.file && opened.file->Reserve(4096) &&
                opened.file->Write(AsBytes("half of the new")) &&
                (files.size() + 1 == targets.size() || opened.file->Finish());
        files.push_back(std::move(opened.file));
      }
      if (!begun || ::write(ends[1], "w", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ends[1]);
    char byte = 0;
    while (pid_ > 0 && ::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
    }
    started_ = byte == 'w';
    ::close(ends[0]);
  }
  ~WriterInTheMiddle() {
    if (pid_ > 0 && !waited_) Stop(SIGKILL);
  }

  bool Started() const { return started_; }
  // Sends the signal and returns the signal that ended the process (0 when it exited).
  int Stop(int signal_number) {
    ::kill(pid_, signal_number);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
  bool waited_ = false;
};

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".quorvane-")) found.push_back(name);
  }
  return found;
}

std::string Content(const fs::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct SignalCase {
  int signal_number;
  bool old_file;  // replacing a file, or making a new one
};

// By value, not by the struct's raw bytes, which hold padding.
void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << "signal " << c.signal_number << (c.old_file ? ", replacing a file" : ", a new file");
}

class InterruptedWriteTest : public testing::TestWithParam<SignalCase> {};

TEST_P(InterruptedWriteTest, TheSignalRemovesWhatTheWriteMade) {
  const SignalCase c = GetParam();
  TempFolder folder;
  const fs::path target = folder / "地点表.pmf";
  if (c.old_file) WriteAllBytes(target, kOld);

  WriterInTheMiddle writer(target.string());
  ASSERT_TRUE(writer.Started());
  EXPECT_EQ(TemporaryFiles(folder.Path()).size(), 1u);
  EXPECT_EQ(writer.Stop(c.signal_number), c.signal_number);  // it ends as the signal asks

  EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
  if (c.old_file) {
    EXPECT_EQ(Content(target), kOld);
  } else {
    EXPECT_FALSE(fs::exists(target));
  }
}

INSTANTIATE_TEST_SUITE_P(All, InterruptedWriteTest,
                         testing::Values(SignalCase{SIGINT, true}, SignalCase{SIGTERM, true},
                                         SignalCase{SIGHUP, true}, SignalCase{SIGINT, false},
                                         SignalCase{SIGTERM, false}, SignalCase{SIGHUP, false}),
                         [](const auto& info) {
                           const int signal_number = info.param.signal_number;
                           const std::string name = signal_number == SIGINT    ? "Sigint"
                                                    : signal_number == SIGTERM ? "Sigterm"
                                                                               : "Sighup";
                           return name + (info.param.old_file ? "OldFile" : "NewFile");
                         });

// A set is put in place only once all its files are written: a signal before then removes the
// temporary file of every file of the set and the new names it made, and leaves the old files.
TEST(InterruptedWrite, ASignalBeforeASetIsPutInPlaceLeavesEveryOldFile) {
  TempFolder folder;
  const fs::path first = folder / "big.pmf";
  const fs::path second = folder / "big-2.pmf";
  const fs::path third = folder / "big-3.pmf";
  WriteAllBytes(first, kOld);
  WriteAllBytes(second, kOld);

  WriterInTheMiddle writer({first.string(), second.string(), third.string()});
  ASSERT_TRUE(writer.Started());
  EXPECT_EQ(TemporaryFiles(folder.Path()).size(), 3u);
  EXPECT_EQ(writer.Stop(SIGTERM), SIGTERM);

  EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
  EXPECT_EQ(Content(first), kOld);
  EXPECT_EQ(Content(second), kOld);
  EXPECT_FALSE(fs::exists(third));
}

// A program with threads of its own (the dialog has them) may take the signal in any of them,
// also while the writing thread is between making a file and keeping its name. The handler then
// puts the signal off until the writer is done, and the writer takes it.
TEST(InterruptedWrite, ASignalInAnotherThreadWaitsForTheWriterAndRemovesItsFiles) {
  TempFolder folder;
  const fs::path target = folder / "new.pmf";
  int to_test[2];
  ASSERT_EQ(::pipe(to_test), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(to_test[0]);
    ::alarm(20);  // a child that waits for ever fails the test instead
    int handled[2];
    if (::pipe(handled) != 0) ::_exit(1);
    {
      const HeldOffSignals held;
      // The other thread starts with the signals blocked, as the writer holds them, and waits
      // for one with them let in: the signal is taken there, whenever it comes.
      std::thread other([&handled] {
        sigset_t none;
        ::sigemptyset(&none);
        ::sigsuspend(&none);
        [[maybe_unused]] const ssize_t ignored = ::write(handled[1], "h", 1);
      });
      other.detach();
      OpenResult<ReplacementFile> opened = SystemFileSystem().OpenForReplacing(target.string());
      if (!opened.file || !opened.file->Write(AsBytes("half of the new"))) ::_exit(1);
      ::kill(::getpid(), SIGTERM);
      char byte = 0;
      // The handler has run in the other thread and returned: the process lives on.
      if (::read(handled[0], &byte, 1) != 1 || ::write(to_test[1], "a", 1) != 1) ::_exit(1);
    }
    ::_exit(1);  // not reached: the signal ends the process when the writer lets it in
  }
  ::close(to_test[1]);
  char byte = 0;
  while (::read(to_test[0], &byte, 1) < 0 && errno == EINTR) {
  }
  ::close(to_test[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_EQ(byte, 'a');  // still alive after the handler had run
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(KilledWrite, ItsLeftoverIsRemovedByTheNextWriteButAWriteInProgressIsNot) {
  TempFolder folder;
  WriteAllBytes(folder / "a.pmf", kOld);
  WriteAllBytes(folder / "b.pmf", kOld);
  WriterInTheMiddle busy((folder / "b.pmf").string());
  ASSERT_TRUE(busy.Started());
  const std::vector<std::string> busy_file = TemporaryFiles(folder.Path());
  ASSERT_EQ(busy_file.size(), 1u);
  {
    WriterInTheMiddle killed((folder / "a.pmf").string());
    ASSERT_TRUE(killed.Started());
    EXPECT_EQ(killed.Stop(SIGKILL), SIGKILL);
  }
  ASSERT_EQ(TemporaryFiles(folder.Path()).size(), 2u);  // the leftover and the busy file
  EXPECT_EQ(Content(folder / "a.pmf"), kOld);

  // The next write into the folder: its own file, and the dead one's leftover gone.
  OpenResult<ReplacementFile> next =
      SystemFileSystem().OpenForReplacing((folder / "c.pmf").string());
  ASSERT_NE(next.file, nullptr);
  ASSERT_TRUE(next.file->Reserve(3) && next.file->Write(AsBytes("new")) && next.file->Commit());
  EXPECT_EQ(TemporaryFiles(folder.Path()), busy_file);

  EXPECT_EQ(busy.Stop(SIGTERM), SIGTERM);
  EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
  EXPECT_EQ(Content(folder / "b.pmf"), kOld);
  EXPECT_EQ(Content(folder / "c.pmf"), "new");
}

}  // namespace
}  // namespace quorvane::test_support
