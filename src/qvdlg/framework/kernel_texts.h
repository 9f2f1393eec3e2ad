// The dialog kernel's texts as the dialogs use them: the length is asked first, and only a
// length above 0 fetches the text into a buffer one character longer; everything else is
// an empty text. Shared numbers of the processing dialogs are named here.
#pragma once

#include <string>

namespace qvdlg {

namespace text {
inline constexpr int kOk = 0, kCancel = 1, kHelp = 2, kBefore = 3, kAfter = 4;
inline constexpr int kTipActualSize = 5, kTipFit = 6, kTipLivePreview = 7, kTipSendPreview = 8;
inline constexpr int kTipSendOriginal = 9, kTipCommand26204 = 10;
inline constexpr int kEmptyViewer = 11;
inline constexpr int kStatusCopying = 12, kStatusProcessing = 13, kStatusIdle = 14;
}  // namespace text

std::wstring KernelTextWide(int number);
std::string KernelText(int number);  // UTF-8

}  // namespace qvdlg
