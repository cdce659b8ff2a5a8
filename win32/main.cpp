// quorvane.exe: the converter dialog on Windows.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "win32/converter_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The spin's class, and the current look of the others through the manifest.
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);

  // The command line's wide text, not WinMain's: an ANSI copy would lose a name's characters.
  quorvane::ConverterWindow window(instance,
                                   {quorvane::SystemFileSystem(), quorvane::SystemClock()});
  window.Run(::GetCommandLineW());  // converted or cancelled: the program ends either way
  return 0;
}
