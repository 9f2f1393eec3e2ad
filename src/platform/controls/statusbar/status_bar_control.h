// StatusBarControl: the "msctls_statusbar32" window class — a bar along the bottom of its
// parent divided into parts by their right edges (-1: to the end), each with a text (tabs
// split it into left, centred and right pieces), drawn sunken, raised (SBT_POPOUT),
// without borders (SBT_NOBORDERS) or by the parent (SBT_OWNERDRAW); a simple mode with
// one part; a size grip with SBARS_SIZEGRIP. It keeps itself at the parent's bottom edge
// at its font's height unless CCS_NOPARENTALIGN or CCS_NORESIZE say otherwise.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/statusbar/statusbar_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class StatusBarControl : public ControlBase {
public:
    StatusBarControl();
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int part_count() const { return simple_ ? 1 : static_cast<int>(parts_.size()); }
    RECT PartRect(int part) const;
    const std::string& text(int part) const;
    int BarHeight() const;

    static constexpr int kHorizontalBorder = 0;  // SB_GETBORDERS: [0]
    static constexpr int kVerticalBorder = 2;    // [1]
    static constexpr int kSpacing = 2;           // [2] between parts
    static constexpr int kTextInset = 3;         // between a part's edge and its text
    static constexpr int kSimplePart = 255;      // SB_SETTEXT's part number of simple mode

private:
    struct Part {
        int right = -1;
        std::string text;
        UINT flags = 0;          // SBT_*
        uintptr_t data = 0;      // SBT_OWNERDRAW's value
        std::string tip;
        COLORREF color = CLR_DEFAULT;
    };

    Part* PartAt(int index);
    const Part* PartAt(int index) const;
    void Reposition();
    void Paint();
    void DrawPart(HDC dc, const Part& part, const RECT& rc, int index) const;
    LRESULT GetText(int index, char* buffer) const;

    std::vector<Part> parts_;
    Part simple_part_;
    bool simple_ = false;
    int min_height_ = 0;
    COLORREF back_color_ = CLR_DEFAULT;
    bool repositioning_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
