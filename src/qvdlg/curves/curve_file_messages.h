// Load and Save of the remap dialogs around the curve file format: the stop-icon message
// boxes (texts and captions from the dialog kernel) and what a refusal does to the curves.
//   wrong header, or the file unreadable before the curves: its message, curves unchanged;
//   a bad table length, point count or curve: the bad-file message, every curve reset to
//     Curve Points through the two default points (as Reset All does);
//   a read failing inside a curve: the file error, then the bad-file message, all reset;
//   a file that cannot be created or written: one file error per failure.
#pragma once

#include <span>
#include <string>

#include "platform/types.h"
#include "qvdlg/curves/curve_file.h"

namespace qvdlg {

// True when `curves` now hold the file's curves (rescaled to `length`).
bool LoadCurvesShowingErrors(qvp::HWND owner, const CurveFileKind& kind, const std::string& path, uint32_t length,
                             std::span<RemapCurve> curves);
// True when the file was written without a failure.
bool SaveCurvesShowingErrors(qvp::HWND owner, const CurveFileKind& kind, const std::string& path, uint32_t length,
                             std::span<const RemapCurve> curves);

}  // namespace qvdlg
