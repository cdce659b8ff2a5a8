/*
 * Runs two small modal dialogs from the program's resource templates and turns how each ends into
 * the answer the caller returns. Each public function builds a question struct on its own stack
 * and passes its address through DialogBoxParamW. The matching procedure reads that struct on
 * WM_INITDIALOG to fill the caption and texts. The line dialog also keeps the address in
 * DWLP_USER, so its OK handler can write the typed line back before the modal loop returns. The
 * save dialog needs only the id it ends with.
 */
#include "win32/question_dialogs.h"

#include "resources/resource_ids.h"
#include "win32/win32_text.h"

namespace quorvane {

namespace {

namespace id = resource_id;

// It lives on AskLineOver's stack for the whole modal loop, so its views and the pointer kept in
// DWLP_USER stay valid while LineProcedure uses them.
struct LineQuestion {
  std::wstring_view label;
  std::wstring_view caption;
  std::wstring line;  // the start's, then the answer's
};

INT_PTR CALLBACK LineProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, l);
    const auto& question = *reinterpret_cast<const LineQuestion*>(l);
    ::SetWindowTextW(window, std::wstring(question.caption).c_str());
    ::SetDlgItemTextW(window, id::kLineLabel, std::wstring(question.label).c_str());
    HWND field = ::GetDlgItem(window, id::kLineField);
    ::SetWindowTextW(field, question.line.c_str());
    ::SetFocus(field);
    ::SendMessageW(field, EM_SETSEL, 0, -1);
    // Returning FALSE stops the system from moving the focus to the first tab stop, which would
    // undo the SetFocus and the whole-line selection above.
    return FALSE;  // the focus is placed
  }
  if (message != WM_COMMAND) return FALSE;
  auto* question = reinterpret_cast<LineQuestion*>(::GetWindowLongPtrW(window, DWLP_USER));
  // A null pointer means nothing was stored yet, so OK then does nothing rather than write through
  // it.
  if (LOWORD(w) == IDOK && question != nullptr) {
    question->line = WindowText(::GetDlgItem(window, id::kLineField));
    ::EndDialog(window, IDOK);
  } else if (LOWORD(w) == IDCANCEL) {
    ::EndDialog(window, IDCANCEL);
  }
  return TRUE;
}

struct SaveQuestion {
  std::wstring_view question;
  std::wstring_view caption;
};

INT_PTR CALLBACK SaveChangesProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    const auto& question = *reinterpret_cast<const SaveQuestion*>(l);
    ::SetWindowTextW(window, std::wstring(question.caption).c_str());
    ::SetDlgItemTextW(window, id::kQuestionText, std::wstring(question.question).c_str());
    // The system's question mark, as a message box that asks shows it.
    ::SendDlgItemMessageW(window, id::kQuestionIcon, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_QUESTION)), 0);
    ::MessageBeep(MB_ICONQUESTION);
    return TRUE;  // the focus goes to the first tab stop, 保存
  }
  if (message != WM_COMMAND) return FALSE;
  // Only the three answers end the dialog, and the id passed to EndDialog becomes
  // DialogBoxParamW's result in AskSaveChangesOver; Escape and the close box arrive as IDCANCEL.
  switch (LOWORD(w)) {
    case id::kYes:
    case id::kNo:
    case IDCANCEL:
      ::EndDialog(window, LOWORD(w));
      break;
    default:
      break;
  }
  return TRUE;
}

}  // namespace

std::optional<std::wstring> AskLineOver(HWND owner, HINSTANCE instance, std::wstring_view label,
                                        std::wstring_view caption, std::wstring_view initial) {
  // The initial text is copied into an owned string so the same field can carry the answer back.
  LineQuestion question{label, caption, std::wstring(initial)};
  // Anything but IDOK, including a failed DialogBoxParamW, reads as cancelled.
  if (::DialogBoxParamW(instance, MAKEINTRESOURCEW(id::kLineDialog), owner, LineProcedure,
                        reinterpret_cast<LPARAM>(&question)) != IDOK) {
    return std::nullopt;
  }
  return std::move(question.line);
}

SaveAnswer AskSaveChangesOver(HWND owner, HINSTANCE instance, std::wstring_view question,
                              std::wstring_view caption) {
  SaveQuestion asked{question, caption};
  // A failed DialogBoxParamW (-1) falls to the default and reads as Cancel, the same as Escape.
  switch (::DialogBoxParamW(instance, MAKEINTRESOURCEW(id::kSaveChangesDialog), owner,
                            SaveChangesProcedure, reinterpret_cast<LPARAM>(&asked))) {
    case id::kYes:
      return SaveAnswer::Save;
    case id::kNo:
      return SaveAnswer::Discard;
    default:
      return SaveAnswer::Cancel;
  }
}

}  // namespace quorvane
