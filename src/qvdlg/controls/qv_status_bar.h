// CQVStatusBar: the processing dialogs' status bar (a state pane and a progress pane), the
// extension kit's status bar with one change: the pane rectangle it reports lies inside
// the pane's borders, so that an attached progress bar does not cover them.
#pragma once

#include "platform/extkit/status_bar.h"

namespace qvdlg {

class CQVStatusBar : public qvp::ext::StatusBar {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    // The kit's rectangle; unless `raw`, shrunk left and right by the spacing between panes
    // and at the top and bottom by the horizontal border width plus 1. False when empty.
    bool GetPaneRect(int index, qvp::RECT* rect, bool raw) const override;
};

}  // namespace qvdlg
