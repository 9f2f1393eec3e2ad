// Sending, posting and fetching messages; the message loop and nested modal loops.
// The program has one thread and one queue. SendMessage calls the handler at once (and may
// nest to any depth); PostMessage appends to the queue. Fetching takes posted messages in
// order, then, when the queue is empty, timers that are due, then WM_PAINT for a window that
// needs painting; only then does it wait for the backend.
#pragma once

#include <functional>

#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Calls the window's handler (through its subclass filters). 0 for a bad handle or a
// window whose WM_NCDESTROY has been handled. HWND_BROADCAST sends to every top-level
// window (WM_SYSCOLORCHANGE, WM_PALETTECHANGED) and answers 1.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Sends to every descendant of `parent` (children only unless `deep`), parents first.
void SendMessageToDescendants(HWND parent, UINT msg, WPARAM wp, LPARAM lp, bool deep);
// Queues a message; a null window makes a thread message that DispatchMessage ignores;
// HWND_BROADCAST queues one for every top-level window. FALSE for a bad handle.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Queues WM_QUIT with the exit code, after what is already queued.
void PostQuitMessage(int exitCode);

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Looks for a message for `hwnd` (and its children) or for any window when null, within
// [filterMin, filterMax] (0, 0: all). Never waits. TRUE when one was found.
BOOL PeekMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message and removes it. Answers 0 for WM_QUIT, 1 otherwise, and -1 when no
// message can ever come (the headless backend has no input left and no timer is due):
// loops must stop then rather than hang.
int GetMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax);
// Waits until a message is there (or none can ever come) without removing it.
BOOL WaitMessage();
// The character TranslateMessage makes of a virtual key (a US keyboard layout), or 0.
uint32_t CharForVirtualKey(int vk, bool shift, bool ctrl, bool caps);
// Turns WM_KEYDOWN of a character key into a posted WM_CHAR (WM_SYSKEYDOWN into WM_SYSCHAR).
BOOL TranslateMessage(const MSG* msg);
// Calls the handler of msg->hwnd; WM_TIMER with a callback calls the callback.
LRESULT DispatchMessage(const MSG* msg);
// Time (GetTickCount) and pointer position (screen) of the last message fetched.
LONG GetMessageTime();
DWORD GetMessagePos();  // MAKELONG(x, y)
// TRUE while the current message came through SendMessage rather than the queue.
BOOL InSendMessage();
// TRUE when input (mouse or key) messages are queued.
BOOL GetInputState();

// A nested message loop that runs until `done()` answers true, WM_QUIT arrives (it is
// posted again so that outer loops also end) or no message can ever come. Each time the
// queue runs empty (once per idle period, not in a spin) it sends WM_ENTERIDLE
// (MSGF_DIALOGBOX, lParam: modalWindow) to `owner` and the framework's WM_KICKIDLE
// (MSGF_DIALOGBOX, lParam: idle count) to `modalWindow`, then waits. `preTranslate`
// (optional) sees each message first and answers true when it consumed it (dialog keyboard
// navigation). Answers 1 when done() ended it, 0 on WM_QUIT, -1 when starved.
struct ModalLoopOptions {
    HWND owner = nullptr;        // receives WM_ENTERIDLE
    HWND modalWindow = nullptr;  // receives WM_KICKIDLE
    std::function<bool()> done;
    std::function<bool(MSG&)> preTranslate;
};
int RunModalLoop(const ModalLoopOptions& options);

// The main loop: GetMessage/TranslateMessage/DispatchMessage until WM_QUIT; answers its
// exit code (-1 when starved).
int RunMessageLoop();

// Called when a loop must wait but the backend says no input can ever come (headless with
// nothing injected): the automation driver installs one that runs its next scripted step.
// It answers true when it made progress (posted, injected or advanced the clock); false
// makes the waiting loop give up with a clear message on stderr. Pass null to remove.
void SetStarvationHandler(std::function<bool()> handler);

// Called at the start of every PeekMessage (and so of every GetMessage round): the
// automation driver moves the virtual clock per peek with it. Not re-entered when the hook
// itself peeks. Pass null to remove.
void SetPeekHook(std::function<void()> hook);

}  // namespace qvp
QVP_EXPORT_END
