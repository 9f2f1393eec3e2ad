// A grid of colour cells (the colour dialog's basic and custom colours): each cell a
// sunken swatch; the selected one framed, with a focus rectangle while the grid has the
// focus. A click or an arrow key selects and tells the parent with WM_COMMAND
// (MAKEWPARAM(id, kPicked), grid window); a double click sends kChosen.
#pragma once

#include <vector>

#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ColorGrid : public Window {
 public:
  static constexpr const char* kClassName = "QvpColorGrid";
  static constexpr WORD kPicked = 1;
  static constexpr WORD kChosen = 2;

  ColorGrid(int rows, int columns, std::vector<COLORREF> colors);
  ~ColorGrid() override;

  BOOL Create(HWND parent, int id, const RECT& rect);
  int count() const { return rows_ * columns_; }
  COLORREF color(int index) const;
  void SetColor(int index, COLORREF color);
  const std::vector<COLORREF>& colors() const { return colors_; }
  int selected() const { return selected_; }  // -1: none
  void Select(int index, bool notify);
  // The first cell holding exactly `color`, or -1.
  int Find(COLORREF color) const;
  // A cell's rectangle in the grid's client coordinates.
  RECT CellRect(int index) const;

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  int CellAt(POINT client) const;
  int FocusCell() const;  // the selected cell, else the first: where the keys start
  void Paint(HDC dc) const;
  void Notify(WORD code) const;

  int rows_, columns_;
  std::vector<COLORREF> colors_;
  int selected_ = -1;
  bool focused_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
