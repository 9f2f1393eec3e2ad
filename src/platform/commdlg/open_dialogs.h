// Private to the common dialogs: the dialogs of one kind open now, innermost last, so that
// the automation driver's answers reach the one the user would see.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::commdlg_detail {

template <typename DialogWindow>
class OpenDialogs {
 public:
  // Keeps `window` on the stack for the guard's lifetime (the run of one dialog).
  class Scope {
   public:
    Scope(OpenDialogs& stack, DialogWindow* window) : stack_(stack) { stack_.open_.push_back(window); }
    ~Scope() { stack_.open_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    OpenDialogs& stack_;
  };

  // The innermost dialog whose window exists, or null.
  DialogWindow* Top() const { return open_.empty() || open_.back()->hwnd() == nullptr ? nullptr : open_.back(); }
  HWND TopWindow() const { return Top() ? Top()->hwnd() : nullptr; }

  // Calls act(dialog) on the innermost dialog; FALSE with *error = missing when none is open.
  template <typename Act>
  BOOL WithTop(const std::string& missing, std::string* error, Act act) const {
    DialogWindow* top = Top();
    if (top == nullptr) {
      if (error) *error = missing;
      return FALSE;
    }
    act(*top);
    return TRUE;
  }

 private:
  std::vector<DialogWindow*> open_;
};

}  // namespace qvp::commdlg_detail
QVP_EXPORT_END
