// CQVStatusBar: the processing dialogs' status bar (a state pane and a progress pane). It
// adds to the kit's bar only the pane rectangle it reports: inside the pane's borders, so
// that an attached progress bar does not cover them.
#pragma once

#include "qvdlg/controls/status_bar_kit.h"

namespace qvdlg {

class CQVStatusBar : public StatusBarKit {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // The kit's rectangle; unless `raw`, shrunk left and right by the spacing between panes
    // and at the top and bottom by the horizontal border width plus 1. 0 for an empty one.
    int GetPaneRect(int index, qvp::RECT* rect, bool raw) const override;
};

}  // namespace qvdlg
