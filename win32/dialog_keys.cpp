#include "win32/dialog_keys.h"

namespace quorvane {

namespace {

// What a window asked for lives in its own property list, so that the hook, which gets no
// context of its own, finds it from the message.
constexpr wchar_t kAcceleratorsProperty[] = L"Quorvane.Accelerators";
constexpr wchar_t kDialogKeysProperty[] = L"Quorvane.DialogKeys";

bool IsKeyMessage(UINT message) {
  return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

LRESULT CALLBACK TakeKeys(int code, WPARAM removal, LPARAM l) {
  auto* message = reinterpret_cast<MSG*>(l);
  // A message looked at without being taken is seen again when it is taken.
  if (code == HC_ACTION && removal == PM_REMOVE && message->hwnd != nullptr &&
      IsKeyMessage(message->message)) {
    HWND root = ::GetAncestor(message->hwnd, GA_ROOT);
    auto* accelerators = static_cast<HACCEL>(::GetPropW(root, kAcceleratorsProperty));
    const bool handled =
        (accelerators != nullptr && ::TranslateAcceleratorW(root, accelerators, message) != 0) ||
        (::GetPropW(root, kDialogKeysProperty) != nullptr && ::IsDialogMessageW(root, message));
    // Handled here: the loop that took it dispatches nothing.
    if (handled) message->message = WM_NULL;
  }
  return ::CallNextHookEx(nullptr, code, removal, l);
}

}  // namespace

DialogKeys::DialogKeys()
    : hook_(::SetWindowsHookExW(WH_GETMESSAGE, TakeKeys, nullptr, ::GetCurrentThreadId())) {}

DialogKeys::~DialogKeys() {
  if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
}

void DialogKeys::UseAccelerators(HWND window, HACCEL accelerators) {
  if (accelerators != nullptr) ::SetPropW(window, kAcceleratorsProperty, accelerators);
}

void DialogKeys::UseDialogKeys(HWND window) {
  ::SetPropW(window, kDialogKeysProperty, reinterpret_cast<HANDLE>(1));
}

void DialogKeys::Forget(HWND window) {
  ::RemovePropW(window, kAcceleratorsProperty);
  ::RemovePropW(window, kDialogKeysProperty);
}

}  // namespace quorvane
