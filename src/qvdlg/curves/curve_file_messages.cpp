/*
 * Puts message boxes around reading and writing curve files and decides what a failed load leaves
 * behind. A load either returns from the switch, with the curves replaced or untouched, or falls
 * through to the shared ending, which shows the bad-file text and resets the curves. A save shows
 * one box for each error text it gets back.
 */
#include "qvdlg/curves/curve_file_messages.h"

#include "platform/msgbox/message_box.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg {

namespace {

void Stop(qvp::HWND owner, const std::string& text, int caption)
{
    qvp::MessageBox(owner, text.c_str(), KernelText(caption).c_str(), qvp::MB_OK | qvp::MB_ICONHAND);
}

}  // namespace

bool LoadCurvesShowingErrors(qvp::HWND owner, const CurveFileKind& kind, const std::string& path, uint32_t length,
                             std::span<RemapCurve> curves)
{
    const CurveReadOutcome out = ReadCurveFile(path, kind, length, curves);
    switch (out.status) {
    case CurveReadStatus::kOk: return true;
    case CurveReadStatus::kCannotRead: Stop(owner, out.file_error, kind.load_caption); return false;
    case CurveReadStatus::kWrongHeader: Stop(owner, KernelText(kind.bad_file_text), kind.load_caption); return false;
    case CurveReadStatus::kEndedInCurve: Stop(owner, out.file_error, kind.load_caption); break;
    case CurveReadStatus::kBadContent: break;
    }
    Stop(owner, KernelText(kind.bad_file_text), kind.load_caption);
    for (RemapCurve& c : curves) {
        // The length goes first, because ResetToCurvePoints derives its second point from it:
        // (255, 255) for 256.
        c.set_length(length);
        c.ResetToCurvePoints();
    }
    return false;
}

bool SaveCurvesShowingErrors(qvp::HWND owner, const CurveFileKind& kind, const std::string& path, uint32_t length,
                             std::span<const RemapCurve> curves)
{
    const std::vector<std::string> errors = WriteCurveFile(path, kind, length, curves);
    for (const std::string& e : errors)
        Stop(owner, e, kind.save_caption);
    return errors.empty();
}

}  // namespace qvdlg
