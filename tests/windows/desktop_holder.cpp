// Holds Wine's desktop open for the whole Windows stage, started by the stage before its tests.
//
// The first program of a session that uses the window system makes Wine start the desktop
// process (explorer.exe), which inherits that program's standard output and error and ends only
// a while after the last program on the desktop. Started by a test, it kept the test's output
// pipe open, so CTest waited for it: a test that took a second was counted at 20. Started here,
// with no standard handles, the desktop is up before the first test and stays up.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  // A message-only window: on the desktop, never shown, never in front of a test's window.
  if (::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                        nullptr) == nullptr) {
    return 1;
  }
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
