// Sharing violations between processes on Windows: another program holds the input or the
// output, or is itself converting into the same new file, while quorvane-convert.exe runs. The
// converter names the file, fails with status 1 and writes nothing. Conversions started at once
// into one new file each convert or are told so, and leave no temporary file.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/mem_image_builder.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

// file_holder.exe, beside this test program, run with its standard streams as pipes: it holds
// the file from the moment it says so until its standard input is closed.
class SecondProgram {
 public:
  SecondProgram(const std::wstring& mode, const fs::path& file) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_in = nullptr;
    HANDLE child_out = nullptr;
    if (!::CreatePipe(&child_in, &release_, &inherit, 0) ||
        !::CreatePipe(&said_, &child_out, &inherit, 0)) {
      throw std::runtime_error("no pipe");
    }
    ::SetHandleInformation(release_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(said_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = child_out;
    startup.hStdError = child_out;
    std::wstring command_line =
        L"\"" + HolderPath() + L"\" " + mode + L" \"" + file.wstring() + L"\"";
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process);
    ::CloseHandle(child_in);
    ::CloseHandle(child_out);
    if (!started) throw std::runtime_error("cannot start file_holder");
    ::CloseHandle(process.hThread);
    process_ = process.hProcess;
    char said[5] = {};
    DWORD got = 0;
    held_ = ::ReadFile(said_, said, 5, &got, nullptr) && got == 5 &&
            std::string_view(said, 5) == "held\n";
  }
  ~SecondProgram() {
    Release();
    ::CloseHandle(said_);
    ::CloseHandle(process_);
  }
  SecondProgram(const SecondProgram&) = delete;
  SecondProgram& operator=(const SecondProgram&) = delete;

  bool Held() const { return held_; }

  // Lets the program go on and end; its exit status.
  int Release() {
    if (release_ != nullptr) {
      ::CloseHandle(release_);
      release_ = nullptr;
    }
    ::WaitForSingleObject(process_, 30'000);
    DWORD status = 0;
    ::GetExitCodeProcess(process_, &status);
    return static_cast<int>(status);
  }

 private:
  static std::wstring HolderPath() {
    std::wstring self(32'768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return (fs::path(self).parent_path() / L"file_holder.exe").wstring();
  }

  HANDLE release_ = nullptr;
  HANDLE said_ = nullptr;
  HANDLE process_ = nullptr;
  bool held_ = false;
};

std::string Text(const fs::path& file) {
  const std::vector<unsigned char> bytes = ReadAllBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

TEST(WindowsSharingEndToEnd, AFileHeldByAnotherProgramIsNamedAndNothingIsWritten) {
  const struct {
    std::wstring mode;
    std::string held;    // the file the other program holds
    bool output_exists;  // an earlier point file is there
    std::string left;    // the output's content afterwards ("" for none)
  } cases[] = {
      {L"open", "in.mem", false, ""},
      {L"open", "out.pmf", true, "earlier"},
      // A second conversion into the same new file, not finished yet: it made the file and
      // holds it, and its content is the one that stays.
      {L"convert", "out.pmf", false, "second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    TempFolder work;
    MemImageBuilder().Present(0).Name(0, "ABC").WriteTo(work / "in.mem");
    if (c.output_exists) WriteAllBytes(work / "out.pmf", "earlier");
    SecondProgram other(c.mode, work / c.held);
    ASSERT_TRUE(other.Held());

    const ProcessResult result = RunConverter({"-o", "out.pmf", "in.mem"}, work.Path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quorvane-convert: " + c.held +
                              ": sharing violation (another program holds the file)\n");
    EXPECT_EQ(other.Release(), 0);

    if (c.left.empty()) {
      EXPECT_EQ(work.Listing(), std::vector<std::string>{"in.mem"});
    } else {
      EXPECT_EQ(work.Listing(), (std::vector<std::string>{"in.mem", "out.pmf"}));
      EXPECT_EQ(Text(work / "out.pmf"), c.left);
    }
  }
}

// The point lines of a file with their time stamps left out, which differ between conversions.
std::vector<std::vector<std::string>> PointsWithoutTimeStamps(const fs::path& point_file) {
  std::vector<std::vector<std::string>> points = PointGroups(point_file);
  for (std::vector<std::string>& groups : points) {
    if (groups.size() >= kTimeStampGroup) groups[kTimeStampGroup - 1].clear();
  }
  return points;
}

// As a script that starts its conversions in the background: every one converts, or is told the
// sharing violation while another one holds the file; the file is a whole point file and nothing
// else is left beside it. Each reads an input of its own, since an input is read without sharing
// too. Several rounds, since which of them meet is a matter of timing.
TEST(WindowsSharingEndToEnd, ConversionsStartedAtOnceIntoOneNewFileConvertOrAreRefused) {
  constexpr int kRounds = 3;
  constexpr int kConversions = 8;
  TempFolder work;
  std::vector<std::string> listing;
  for (int k = 0; k < kConversions; ++k) {
    listing.push_back("in" + std::to_string(k) + ".mem");
    MemImageBuilder().Present(0).Name(0, "ABC").WriteTo(work / listing.back());
  }
  ASSERT_EQ(RunConverter({"-q", "-o", "alone.pmf", "in0.mem"}, work.Path()).exit_status, 0);
  const std::vector<std::vector<std::string>> alone = PointsWithoutTimeStamps(work / "alone.pmf");
  ASSERT_EQ(alone.size(), 1u);
  fs::remove(work / "alone.pmf");
  listing.push_back("out.pmf");

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<ProcessResult> results(kConversions);
    {
      std::vector<std::thread> starts;
      for (int k = 0; k < kConversions; ++k) {
        starts.emplace_back([&result = results[k], &work, k] {
          try {
            result =
                RunConverter({"-o", "out.pmf", "in" + std::to_string(k) + ".mem"}, work.Path());
          } catch (const std::exception& error) {
            result.err = error.what();
          }
        });
      }
      for (std::thread& start : starts) start.join();
    }
    int converted = 0;
    for (int k = 0; k < kConversions; ++k) {
      const ProcessResult& result = results[k];
      if (result.exit_status == 0) {
        ++converted;
        EXPECT_EQ(result.out, "in" + std::to_string(k) + ".mem -> out.pmf (1 point)\n");
        EXPECT_EQ(result.err, "");
      } else {
        EXPECT_EQ(result.exit_status, 1) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(
            result.err,
            "quorvane-convert: out.pmf: sharing violation (another program holds the file)\n");
      }
    }
    EXPECT_GE(converted, 1);
    EXPECT_EQ(work.Listing(), listing);
    EXPECT_EQ(PointsWithoutTimeStamps(work / "out.pmf"), alone);
    fs::remove(work / "out.pmf");
  }
}

}  // namespace
}  // namespace quorvane::test_support
