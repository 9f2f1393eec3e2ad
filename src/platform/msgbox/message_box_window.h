// The window of one message box: icon, wrapped text and buttons in the classic layout,
// and its keyboard rules. MessageBox() runs it modally.
#pragma once

#include <string>
#include <vector>

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class MessageBoxWindow : public Window {
 public:
  static constexpr const char* kClassName = "QvpMessageBox";
  static constexpr int kMargin = 11;         // around the contents
  static constexpr int kIconTextGap = 14;    // between the icon and the text
  static constexpr int kMaxTextWidth = 420;  // longer lines wrap
  static constexpr int kTextButtonGap = 16;  // above the button row
  static constexpr int kButtonWidth = 75;
  static constexpr int kButtonHeight = 23;
  static constexpr int kButtonGap = 6;

  MessageBoxWindow(std::string text, std::string caption, UINT type);
  ~MessageBoxWindow() override;

  // Creates the box (hidden) centred over `owner`'s window, or the screen.
  BOOL Create(HWND owner);
  // Shows it, activates it and focuses the default button.
  void Show();
  // Takes an answer a script has armed (when it shows, and whenever its loop goes idle).
  void TakeArmedAnswer();

  bool answered() const { return answer_ != 0; }
  int answer() const { return answer_; }
  // Ends the box with `id` (one of its buttons' IDs).
  void Answer(int id);
  bool HasButton(int id) const;
  // The answer of Esc and the close box; 0 when they do nothing (Yes/No boxes).
  int EscapeAnswer() const;
  // Keyboard rules; true when the message was used.
  bool PreTranslate(MSG& msg);

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  struct Button {
    int id;
    const char* text;
  };
  struct Layout {
    SIZE client{0, 0};
    POINT icon{0, 0};
    RECT text{0, 0, 0, 0};
    std::vector<RECT> buttons;
  };
  Layout ComputeLayout() const;
  void Paint(HDC dc) const;
  void FocusButton(int index);
  int FocusedButton() const;

  std::string text_;
  std::string caption_;
  UINT type_;
  std::vector<Button> buttons_;
  std::vector<HWND> buttonWindows_;
  int defaultButton_ = 0;
  Layout layout_;
  int answer_ = 0;
};

}  // namespace qvp
QVP_EXPORT_END
