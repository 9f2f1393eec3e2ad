// The base of the file and colour dialogs: a modal dialog frame whose controls come from
// an item table in dialog units (of the dialog font, "MS Sans Serif" 8 pt), with the
// classic keyboard rules: Tab and Shift+Tab over the tab stops, Enter for the focused
// push button or else OK, Esc for Cancel, Alt+letter for a control's mnemonic.
#pragma once

#include <span>
#include <string>

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct DialogItem {
  const char* className;  // "Static", "Button", ...; null: made by CreateCustomItem
  const char* text;
  int id;
  int x, y, cx, cy;       // dialog units
  DWORD style;            // WS_CHILD and WS_VISIBLE are added
  DWORD exStyle = 0;
};

class CommonDialogWindow : public Window {
 public:
  static constexpr const char* kClassName = "QvpCommonDialog";

  ~CommonDialogWindow() override;

  // Creates the dialog centred over `owner` (or the screen), runs it modally with the owner
  // disabled, and answers IDOK or IDCANCEL (IDCANCEL too when the loop ended without an
  // answer), or 0 when it could not be made.
  int RunModal(HWND owner, const std::string& caption, SIZE sizeDlu, std::span<const DialogItem> items);
  // Ends the run with `result` once the current message has been handled.
  void End(int result);

  HWND Item(int id) const;
  std::string ItemText(int id) const;
  void SetItemText(int id, const std::string& text);
  // Dialog units to client pixels.
  RECT MapDlu(int x, int y, int cx, int cy) const;
  HFONT font() const;

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  // Makes an item whose className is null (a control object of the derived dialog) at
  // `rect` (client pixels); answers its window, or null to fail the dialog.
  virtual HWND CreateCustomItem(const DialogItem& item, const RECT& rect) { return nullptr; }
  // After every item exists and before the dialog shows; may set the focus (answer true).
  virtual bool OnInit() { return false; }
  // A WM_COMMAND from a control; answer true when handled. By default OK calls OnOk and
  // Cancel ends with IDCANCEL.
  virtual bool OnCommand(int id, int code, HWND control) { return false; }
  virtual void OnOk();
  // Extra painting over the face-coloured background.
  virtual void OnPaint(HDC dc) const {}
  // As the dialog shows, and whenever its loop is about to wait for input.
  virtual void OnIdle() {}
  // Other messages; answer true (and *result) when handled.
  virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) { return false; }

 private:
  bool PreTranslate(MSG& msg);
  void MoveFocus(bool backward);
  bool PressMnemonic(char letter);
  void Command(int id, int code, HWND control);

  bool ended_ = false;
  int result_ = 0;
  int baseX_ = 6, baseY_ = 13;  // dialog base units of the font, measured at RunModal
};

}  // namespace qvp
QVP_EXPORT_END
