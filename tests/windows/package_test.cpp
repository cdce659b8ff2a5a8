// The setup program and the portable ZIP as a Windows user gets them: the setup run silently
// into a folder of the Wine prefix puts the files, the Start-menu entries and the .mem file type
// in place, the installed converter converts as the build's does, and the uninstaller takes
// back all of it. The ZIP holds the same files.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/converter_process.h"
#include "cli/point_file_reading.h"
#include "support/temp_folder.h"
#include "support/worked_example.h"

namespace quorvane::test_support {
namespace {

namespace fs = std::filesystem;

constexpr bool kWithDialog = QUORVANE_PACKAGE_HAS_DIALOG != 0;
const std::wstring kProduct = L"" QUORVANE_PRODUCT;
const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kProduct;
const std::wstring kVendorKey = L"Software\\" QUORVANE_VENDOR;
const std::wstring kProgId = L"" QUORVANE_PROG_ID;

fs::path Beside(const fs::path& relative) {
  std::wstring self(32'768, L'\0');
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return (fs::path(self).parent_path() / relative).lexically_normal();
}

fs::path SetupProgram() {
  return Beside(QUORVANE_PACKAGE_PATH ".exe");
}
fs::path PortableFolder() {
  return Beside(QUORVANE_PACKAGE_PATH).parent_path() / "portable" / QUORVANE_PACKAGE_NAME;
}

// Runs a command line as typed and waits for the program; its exit status, or -1.
int RunAndWait(std::wstring command_line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  const bool ended = ::WaitForSingleObject(process.hProcess, 120'000) == WAIT_OBJECT_0;
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  return ended ? static_cast<int>(status) : -1;
}

std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key,
                                         const wchar_t* value = nullptr) {
  DWORD size = 0;
  if (::RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(size / sizeof(wchar_t) - 1);  // without the ending null
  return text;
}

bool KeyExists(HKEY root, const std::wstring& key) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  ::RegCloseKey(opened);
  return true;
}

// The Start-menu folder of all users, where a setup run by an administrator puts its entries.
fs::path StartMenuFolder() {
  wchar_t folder[MAX_PATH] = {};
  EXPECT_EQ(::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, 0, folder), S_OK);
  return fs::path(folder) / kProduct;
}

// The files below `folder`, by their names relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      names.push_back(entry.path().lexically_relative(folder).generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The programs and their licences, as both packages hold them.
std::vector<std::string> PackagedFiles() {
  std::vector<std::string> names{"LICENSE.txt", "quorvane-convert.exe"};
  if (kWithDialog) names.push_back("quorvane.exe");
  std::sort(names.begin(), names.end());
  return names;
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A point file without its time stamp and checksum, which follow the clock.
std::vector<std::vector<std::string>> PointsWithoutTime(const fs::path& point_file) {
  std::vector<std::vector<std::string>> points = PointGroups(point_file);
  for (std::vector<std::string>& groups : points) {
    if (groups.size() >= kTimeStampGroup) groups[kTimeStampGroup - 1].clear();
    if (!groups.empty()) groups.back().clear();
  }
  return points;
}

// Converts the worked example with `converter` (the build's when empty) into `output` and checks
// that the result is the build converter's.
void ExpectConvertsAsTheBuildDoes(const fs::path& converter) {
  TempFolder data;
  TokyoTowerImage().WriteTo(data / "tower.mem");
  const std::vector<std::string> arguments{"-i", "5", "-s", "00DC", "tower.mem", "-o"};
  std::vector<std::string> built = arguments;
  built.push_back("built.pmf");
  const ProcessResult by_build = RunConverter(built, data.Path());
  ASSERT_EQ(by_build.exit_status, 0) << by_build.err;

  std::vector<std::string> packaged{Utf8(converter)};
  packaged.insert(packaged.end(), arguments.begin(), arguments.end());
  packaged.push_back("packaged.pmf");
  const ProcessResult by_package = RunTool(packaged, data.Path());
  ASSERT_EQ(by_package.exit_status, 0) << by_package.err;
  EXPECT_EQ(by_package.out, "tower.mem -> packaged.pmf (1 point)\n");
  EXPECT_TRUE(StartsWithPointFileHeader(data / "packaged.pmf"));
  EXPECT_EQ(PointsWithoutTime(data / "packaged.pmf"), PointsWithoutTime(data / "built.pmf"));
  EXPECT_EQ(PointGroups(data / "packaged.pmf").at(0).at(kIconGroup - 1), "05");
}

TEST(WindowsPackages, SetupInstallsWhatTheZipHoldsAndTheUninstallerTakesItAllBack) {
  TempFolder work;
  // A folder with a blank and with 表 and ソ, whose second bytes in CP932 are backslashes.
  const fs::path installed = work / L"Program Files" / L"\u8868\u30BD" / kProduct;
  // /D takes the folder unquoted, blanks and all, as the last argument.
  ASSERT_EQ(RunAndWait(L"\"" + SetupProgram().wstring() + L"\" /S /D=" + installed.wstring()), 0);

  // The files: the programs and their licences, the same bytes as in the ZIP, and the
  // uninstaller.
  std::vector<std::string> expected = PackagedFiles();
  expected.push_back("Uninstall.exe");
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(FilesBelow(installed), expected);
  EXPECT_EQ(FilesBelow(PortableFolder()), PackagedFiles());
  for (const std::string& name : PackagedFiles()) {
    EXPECT_EQ(ReadAllBytes(installed / name), ReadAllBytes(PortableFolder() / name)) << name;
  }

  // Listed among the installed programs, with the uninstaller to remove it.
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"),
            L"" QUORVANE_VERSION);
  EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString"),
            L"\"" + (installed / L"Uninstall.exe").wstring() + L"\"");
  EXPECT_TRUE(fs::exists(StartMenuFolder() / L"Uninstall.lnk"));

  // The dialog: in the Start menu, and the program that opens a .mem file, showing its icon.
  if (kWithDialog) {
    const std::wstring dialog = (installed / L"quorvane.exe").wstring();
    EXPECT_TRUE(fs::exists(StartMenuFolder() / (kProduct + L".lnk")));
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, L".mem"), kProgId);
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, kProgId),
              fs::path(u8"" QUORVANE_MEM_TYPE_NAME).wstring());
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, kProgId + L"\\DefaultIcon"), dialog + L",-128");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, kProgId + L"\\shell\\open\\command"),
              L"\"" + dialog + L"\" \"%1\"");
  }

  ExpectConvertsAsTheBuildDoes(installed / "quorvane-convert.exe");

  // The uninstaller copies itself aside and returns at once; its copy removes the folder last
  // but one, before the Start-menu entries and the vendor's key.
  ASSERT_EQ(RunAndWait(L"\"" + (installed / L"Uninstall.exe").wstring() + L"\" /S"), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((fs::exists(installed) || fs::exists(StartMenuFolder()) ||
          KeyExists(HKEY_LOCAL_MACHINE, kVendorKey)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(fs::exists(installed));
  EXPECT_FALSE(fs::exists(StartMenuFolder()));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kVendorKey));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L".mem"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kProgId));
}

// The ZIP's converter runs from wherever it was unpacked, with no DLL beside it.
TEST(WindowsPackages, PortableConverterRunsWhereItWasUnpacked) {
  const ProcessResult version =
      RunTool({Utf8(PortableFolder() / "quorvane-convert.exe"), "--version"}, Beside("."));
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_NE(version.out.find(QUORVANE_VERSION), std::string::npos) << version.out;
  ExpectConvertsAsTheBuildDoes(PortableFolder() / "quorvane-convert.exe");
}

}  // namespace
}  // namespace quorvane::test_support
