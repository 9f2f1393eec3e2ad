// One open level of a tracked popup menu: a topmost window that lays out and paints the
// items of one menu in the classic look (raised frame, check column, label and accelerator
// columns, submenu arrows, etched separators, highlight bar). It holds no tracking logic:
// the tracker tells it which item is hot, and asks it which item lies under a point.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/window.h"
#include "platform/menu/menu_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Geometry of a menu's items, shared by painting and hit testing.
struct PopupMenuLayout {
  SIZE size{0, 0};             // window size, frame included
  std::vector<RECT> items;     // one rectangle per item, client coordinates
  int accelLeft = 0;           // left edge of the accelerator column (client x)
};

class PopupMenuWindow : public Window {
 public:
  static constexpr const char* kClassName = "#32768";  // the conventional class of menus
  static constexpr int kFrame = 3;         // raised edge (2) and one pixel of menu colour
  static constexpr int kCheckColumn = 18;  // room for the check mark before the labels
  static constexpr int kArrowColumn = 18;  // room for the submenu arrow after the accelerators
  static constexpr int kAccelGap = 12;     // between the widest label and the accelerators
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kMinItemHeight = 18;

  explicit PopupMenuWindow(HMENU menu);
  ~PopupMenuWindow() override;

  // Creates the window (hidden) at screen point topLeft, owned by owner. FALSE on failure.
  BOOL Create(HWND owner, POINT topLeft);
  // Measures the menu's items (call before Create and after the menu changed).
  void Relayout();

  HMENU menu() const { return menu_; }
  const PopupMenuLayout& layout() const { return layout_; }
  int hot() const { return hot_; }
  void SetHot(int item);
  // The item under a screen point, or -1 (separators and the frame count as none).
  int ItemFromScreenPoint(POINT screen) const;
  // An item's rectangle in screen coordinates (empty for a bad index).
  RECT ItemScreenRect(int item) const;

  // Called on WM_ENTERIDLE, which the tracking loop sends before it waits for input.
  void SetIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc) const;
  void PaintItem(HDC dc, int index) const;

  HMENU menu_;
  PopupMenuLayout layout_;
  int hot_ = -1;
  HFONT boldFont_ = nullptr;  // for the MF_DEFAULT item, made on demand
  std::function<void()> onIdle_;
};

// Registers the menu window class once (idempotent).
void RegisterPopupMenuClass();

}  // namespace qvp
QVP_EXPORT_END
