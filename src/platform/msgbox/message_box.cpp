#include "platform/msgbox/message_box.h"

#include <vector>

#include "platform/core/message_api.h"
#include "qvplatform/qvp_automation.h"
#include "platform/core/window_api.h"
#include "platform/msgbox/message_box_window.h"
#include "platform/msgbox/modal_owner_lock.h"

namespace qvp {

namespace {

// The layer's message-box state: what was shown, and the boxes open now (innermost last).
struct MessageBoxState {
  std::vector<MessageBoxRecord> shown;
  std::vector<MessageBoxWindow*> open;
};

MessageBoxState& State() {
  static MessageBoxState state;
  return state;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxState& state = State();
  HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
  const size_t record = state.shown.size();
  state.shown.push_back({text ? text : "", caption ? caption : "Error", type, 0});
  MessageBeep(type & MB_ICONMASK);

  int answer = 0;
  {
    MessageBoxWindow box(text ? text : "", caption ? caption : "", type);
    ModalOwnerLock lock(top, (type & MB_TASKMODAL) != 0);
    if (!box.Create(top)) return 0;
    box.Show();
    state.open.push_back(&box);
    ModalLoopOptions options;
    options.owner = box.hwnd();  // its WM_ENTERIDLE takes an answer a script has armed
    options.done = [&box] { return box.answered() || !IsWindow(box.hwnd()); };
    options.preTranslate = [&box](MSG& m) { return box.PreTranslate(m); };
    RunModalLoop(options);
    state.open.pop_back();
    // A loop that ended without an answer (quit, or no input can ever come) ends the box
    // as its close box would.
    answer = box.answered() ? box.answer() : box.EscapeAnswer();
    // The owner is enabled before the box goes so that the activation returns to it.
  }
  if (top && IsWindow(top)) SetActiveWindow(top);
  if (record < state.shown.size()) state.shown[record].answer = answer;
  automation::RecordMessageBox({text ? text : "", caption ? caption : "Error", type, answer});
  return answer;
}

const std::vector<MessageBoxRecord>& ShownMessageBoxes() { return State().shown; }
void ClearShownMessageBoxes() { State().shown.clear(); }

HWND GetActiveMessageBox() {
  const auto& open = State().open;
  return open.empty() ? nullptr : open.back()->hwnd();
}

BOOL AnswerMessageBox(int id, std::string* error) {
  const auto& open = State().open;
  if (open.empty()) {
    if (error) *error = "no message box is open to answer " + std::to_string(id);
    return FALSE;
  }
  MessageBoxWindow* box = open.back();
  if (!box->HasButton(id)) {
    if (error) *error = "the message box has no button " + std::to_string(id);
    return FALSE;
  }
  box->Answer(id);
  PostMessage(box->hwnd(), WM_NULL, 0, 0);  // wakes the box's loop to see the answer
  return TRUE;
}

}  // namespace qvp
