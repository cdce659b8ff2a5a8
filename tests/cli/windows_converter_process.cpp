// Starting the converter on Windows: CreateProcessW with a command line quoted the way
// CommandLineToArgvW splits it, standard output and error captured in files.

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <stdexcept>

#include "cli/converter_process.h"
#include "platform/wide_text.h"
#include "support/temp_folder.h"

namespace quorvane::test_support {

namespace {

// One argument quoted for CommandLineToArgvW: backslashes are literal except before a quote.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring Wide(const std::string& utf8) {
  const std::optional<std::wstring> wide = Utf8ToWide(utf8);
  if (!wide) throw std::runtime_error("argument is no UTF-8: " + utf8);
  return *wide;
}

// The converter lies at a fixed place relative to this test program in the build folder.
std::wstring ConverterPath() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) throw std::runtime_error("no module file name");
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);
  }
  return (std::filesystem::path(self).parent_path() / Wide(QUORVANE_CONVERT_PATH))
      .lexically_normal()
      .wstring();
}

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

HANDLE Inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The test's environment with each "NAME=value" of `additions` set, replacing the same NAME
// (names compared without case, as Windows does), as a block for CreateProcessW. The converter's
// language is pinned to English unless a test names another: the user interface language of the
// machine (Wine's follows the Linux locale) must not change what the tests read.
std::wstring EnvironmentBlockWith(std::vector<std::string> additions) {
  if (std::none_of(additions.begin(), additions.end(),
                   [](const std::string& a) { return a.starts_with("LC_ALL="); })) {
    additions.emplace_back("LC_ALL=C");
  }
  std::vector<std::wstring> entries;
  for (const std::string& addition : additions) entries.push_back(Wide(addition));
  wchar_t* const current = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = current; entry != nullptr && *entry != L'\0';
       entry += std::wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    const std::wstring_view name = text.substr(0, text.find(L'=', 1) + 1);
    const bool replaced = std::any_of(
        entries.begin(), entries.begin() + additions.size(), [name](const std::wstring& added) {
          return ::CompareStringOrdinal(added.data(), static_cast<int>(name.size()), name.data(),
                                        static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
        });
    if (!replaced) entries.emplace_back(text);
  }
  if (current != nullptr) ::FreeEnvironmentStringsW(current);
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  return block + L'\0';
}

// Runs `command_line` with the given standard handles (and environment block, when one is
// given); returns its exit status, or -1 when it could not be started.
int Run(std::wstring command_line, const std::filesystem::path* working_folder, HANDLE in,
        HANDLE out, HANDLE err, std::wstring* environment = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring folder = working_folder != nullptr ? working_folder->wstring() : L"";
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                        environment != nullptr ? CREATE_UNICODE_ENVIRONMENT : 0,
                        environment != nullptr ? environment->data() : nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

std::string ReadAll(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Runs `command_line` in `working_folder`, its standard output and error kept.
ProcessResult RunCaptured(const std::wstring& command_line,
                          const std::filesystem::path& working_folder, std::wstring* environment) {
  TempFolder capture;
  ProcessResult result;
  {
    const OwnedHandle in(Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING));
    const OwnedHandle out(Inheritable(capture / "stdout", GENERIC_WRITE, CREATE_ALWAYS));
    const OwnedHandle err(Inheritable(capture / "stderr", GENERIC_WRITE, CREATE_ALWAYS));
    result.exit_status =
        Run(command_line, &working_folder, in.Get(), out.Get(), err.Get(), environment);
  }
  if (result.exit_status < 0) return result;
  result.out = ReadAll(capture / "stdout");
  result.err = ReadAll(capture / "stderr");
  return result;
}

std::wstring CommandLine(std::wstring program, const std::vector<std::string>& arguments) {
  std::wstring command_line = Quoted(program);
  for (const std::string& argument : arguments) command_line += L" " + Quoted(Wide(argument));
  return command_line;
}

}  // namespace

ProcessResult RunConverter(const std::vector<std::string>& arguments,
                           const std::filesystem::path& working_folder, ErrorStream error_stream,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& standard_input) {
  // The standard-stream cases are Linux's (conventions_end_to_end_test.cpp); here it is NUL.
  if (standard_input != "/dev/null") throw std::runtime_error("no standard input file on Windows");
  if (error_stream == ErrorStream::Terminal) {
    // Under Wine without a display there is no console to give the converter.
    throw std::runtime_error("no terminal for the converter on Windows");
  }
  std::wstring block = EnvironmentBlockWith(environment);
  ProcessResult result =
      RunCaptured(CommandLine(ConverterPath(), arguments), working_folder, &block);
  if (result.exit_status < 0) throw std::runtime_error("cannot start the converter");
  return result;
}

ProcessResult RunTool(const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder) {
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  // An installed converter speaks the language the environment names, as the build's does.
  std::wstring block = EnvironmentBlockWith({});
  return RunCaptured(CommandLine(Wide(arguments[0]), rest), working_folder, &block);
}

int RunProgram(const std::vector<std::string>& arguments) {
  std::wstring command_line;
  for (const std::string& argument : arguments) {
    command_line += (command_line.empty() ? L"" : L" ") + Quoted(Wide(argument));
  }
  const OwnedHandle in(Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING));
  const OwnedHandle out(Inheritable(L"NUL", GENERIC_WRITE, OPEN_EXISTING));
  return Run(command_line, nullptr, in.Get(), out.Get(), out.Get());
}

}  // namespace quorvane::test_support
