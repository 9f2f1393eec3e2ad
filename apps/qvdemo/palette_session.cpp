/*
 * Drives the Customize Palette dialog and reports what came out of it. Fill prepares the record
 * and picks a temporary file name; ChangeSetting scripts the clicks and has the dialog save to
 * that name; RecordText lists the result palette and then reads the saved file back. Fill must
 * come first, as the other two use its saved_path_. The session owns both the result palette and
 * the file, and disposes of them in its destructor.
 */
#include "palette_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

namespace {

namespace qa = qvp::automation;
constexpr int kSourceList = 3000, kAddButton = 9659, kSortButton = 9664, kSaveAsButton = 9642;
constexpr int kSortByRgb = 9674;
constexpr int kIdOk = 1;
constexpr int kCell = 16, kGap = 3, kScrollBar = 17, kEdges = 2;

// A packed colour 0x00BBGGRR as RRGGBB.
std::string Hex(uint32_t packed)
{
    char b[16];
    // The red byte is the lowest: 0x00332211 prints as 112233.
    std::snprintf(b, sizeof b, "%02X%02X%02X", packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
    return b;
}

// The colours a palette file holds, as its bytes state them (at most 256; stops at the end).
std::string SavedFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The layout read here is a 17-byte signature, a 4-byte count and 4 bytes per colour, so 21
    // bytes is the least that can be parsed.
    if (bytes.size() < 21 || std::memcmp(bytes.data(), "QUARVENTO Palette", 17) != 0)
        return "saved     (no palette file)\n";
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 17, 4);
    std::string s = "saved     " + std::to_string(count) + " colours:";
    // The count comes from the file and is not relied on: the loop also stops at 256 and at the
    // last whole entry. A negative count lists nothing.
    for (int32_t i = 0; i < count && i < 256 && 21 + 4 * static_cast<size_t>(i) + 4 <= bytes.size(); ++i) {
        uint32_t c = 0;
        // Entries start at offset 21, which is not aligned for uint32_t, hence the copy.
        std::memcpy(&c, bytes.data() + 21 + 4 * i, 4);
        s += " " + Hex(c);
    }
    return s + "\n";
}

}  // namespace

PaletteSession::~PaletteSession()
{
    if (record_.result)
        qvp::DeleteObject(record_.result);  // the host owns the palette it was handed
    // remove() does not mind a file that was never written.
    if (!saved_path_.empty())
        std::filesystem::remove(saved_path_);
}

void PaletteSession::Fill(QvBitmap* /*image*/)
{
    // The reset below would lose the handle of an earlier run's palette.
    if (record_.result)
        qvp::DeleteObject(record_.result);
    record_ = QvCustomizePaletteParams{};
    record_.size = sizeof record_;
    record_.flags = 0xFFFEu | 0x10000u;  // every button and readout, OK/Cancel mode
    // The process ID keeps two running copies off each other's file.
    saved_path_ = (std::filesystem::temp_directory_path() /
                   ("qvdemo-palette-" + std::to_string(::getpid()) + ".qvp")).string();
}

std::string PaletteSession::RecordText() const
{
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "source    " + std::string(record_.source ? "a palette" : "none") + "\n";
    s += "apply     " + std::to_string(record_.apply) + "\n";
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", record_.flags);
    s += std::string("flags     ") + flags + "\n";
    if (record_.result) {
        // The first call just asks for the number of entries; the second fills a vector of that
        // size.
        const qvp::UINT n = qvp::GetPaletteEntries(record_.result, 0, 0, nullptr);
        std::vector<qvp::PALETTEENTRY> e(n);
        qvp::GetPaletteEntries(record_.result, 0, n, e.data());
        s += "result    " + std::to_string(n) + " colours:";
        for (const auto& x : e)
            s += " " + Hex(static_cast<uint32_t>(x.peBlue << 16 | x.peGreen << 8 | x.peRed));
        s += "\n";
        s += SavedFileText(saved_path_);
    } else {
        s += "result    none\n";
    }
    return s;
}

// Ctrl-clicks every seventh cell of the source list, adds them, sorts by RGB and saves.
void PaletteSession::ChangeSetting(qa::Script& script, int value) const
{
    const std::string path = saved_path_;
    // Deferred until the script runs with the dialog on screen, because the list's rectangle is
    // not known earlier. The value is captured by copy since this function has returned by then.
    script.inspect([value](qa::Script& more) {
        const QVRECT r = qa::Rect(kSourceList);
        if (r.right <= r.left)
            return;  // no palette dialog open
        const int width = r.right - r.left - kEdges - kScrollBar;
        const int columns = width / (kCell + kGap) > 0 ? width / (kCell + kGap) : 1;
        // Works out the centred grid. For a list 400 wide, width is 381, columns 381 / 19 = 20 and
        // left (381 - 57 - 320) / 2 = 2.
        const int left = (width - kGap * (columns - 1) - columns * kCell) / 2;
        for (int k = 0; k < value; ++k) {
            // Stays within the first six rows. With 20 columns, k = 3 gives cell 21: column 1, row
            // 1, clicked at x = 2 + 19 + 8 = 29 and y = 1 + 19 + 8 = 28.
            const int i = (k * 7) % (columns * 6);
            const int x = left + (i % columns) * (kCell + kGap) + kCell / 2;
            const int y = 1 + (i / columns) * (kCell + kGap) + kCell / 2;
            // The first click is plain and starts the selection; the later ones hold Ctrl to add
            // to it.
            more.click(qa::Target(kSourceList).at(x, y), k == 0 ? 0u : static_cast<unsigned>(qa::kCtrl));
        }
    });
    script.click(kAddButton);
    // The reply is queued ahead of the click that opens the menu, and likewise for the file dialog
    // below.
    script.answer("menu", {kSortByRgb, "", 0}).click(kSortButton);
    script.answer("file", {kIdOk, path, 0}).click(kSaveAsButton);
}

std::unique_ptr<DialogSession> MakePaletteSession() { return std::make_unique<PaletteSession>(); }

}  // namespace qvdemo
