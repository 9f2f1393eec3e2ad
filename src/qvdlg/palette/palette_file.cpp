/*
 * Reads and writes palette files in two layers. The quiet functions do the file work, turn file
 * exceptions and a wrong signature into an outcome, and show nothing; the other two pass that
 * outcome to Report, which shows the message box on failure and reduces the outcome to 1 or 0. The
 * byte format is left to the encode and decode functions.
 */
#include "qvdlg/palette/palette_file.h"

#include <array>

#include "platform/msgbox/message_box.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg::palette {

namespace {

constexpr qvp::UINT kDescriptionBuffer = 200;  // characters with the terminator

PaletteFileOutcome Failure(int caption, std::string text) { return {false, caption, std::move(text)}; }

int Report(qvp::HWND owner, const PaletteFileOutcome& outcome)
{
    if (outcome.ok)
        return 1;
    qvp::MessageBox(owner, outcome.text.c_str(), KernelText(outcome.caption_string).c_str(),
                    qvp::MB_OK | qvp::MB_ICONEXCLAMATION);
    return 0;
}

}  // namespace

std::string FileErrorDescription(const qvp::FileException& error)
{
    char buffer[kDescriptionBuffer] = {};
    error.GetErrorMessage(buffer, kDescriptionBuffer);
    return buffer;
}

PaletteDecodeResult ReadAndDecodePalette(qvp::File& file, std::vector<uint32_t>& colors)
{
    std::array<uint8_t, kMaxPaletteFileBytes> bytes;
    size_t got = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the buffer is full
    // or a read gives 0; only the bytes received are decoded.
    while (got < bytes.size()) {
        const qvp::UINT n = file.Read(bytes.data() + got, static_cast<qvp::UINT>(bytes.size() - got));
        if (n == 0)
            break;
        got += n;
    }
    return DecodePaletteBytes({bytes.data(), got}, colors);
}

PaletteFileOutcome WritePaletteFileQuietly(const std::string& path, std::span<const uint32_t> colors)
{
    const std::vector<uint8_t> bytes = EncodePaletteFile(colors);
    try {
        qvp::File file(path, qvp::File::modeCreate | qvp::File::modeWrite | qvp::File::shareDenyNone);
        file.Write(bytes.data(), static_cast<qvp::UINT>(bytes.size()));
        // Flushed and closed inside the try block so that a file error raised this late is
        // reported as a write error too.
        file.Flush();
        file.Close();
    } catch (const qvp::FileException& e) {
        return Failure(text::kWriteErrorCaption, FileErrorDescription(e));
    }
    return {true, 0, {}};
}

PaletteFileOutcome ReadPaletteFileQuietly(const std::string& path, std::vector<uint32_t>& colors)
{
    try {
        qvp::File file(path, qvp::File::modeRead | qvp::File::shareDenyNone);
        // Only a wrong signature is singled out here; a file cut short still succeeds with the
        // entries it had. The list is filled directly, so a caller that must keep its colours on
        // failure passes a copy.
        if (ReadAndDecodePalette(file, colors).status == PaletteDecodeStatus::wrong_signature)
            return Failure(text::kSignatureCaption, KernelText(text::kSignatureText));
    } catch (const qvp::FileException& e) {
        return Failure(text::kReadErrorCaption, FileErrorDescription(e));
    }
    return {true, 0, {}};
}

int WritePaletteFile(qvp::HWND owner, const std::string& path, std::span<const uint32_t> colors)
{
    return Report(owner, WritePaletteFileQuietly(path, colors));
}

int ReadPaletteFile(qvp::HWND owner, const std::string& path, std::vector<uint32_t>& colors)
{
    return Report(owner, ReadPaletteFileQuietly(path, colors));
}

}  // namespace qvdlg::palette
