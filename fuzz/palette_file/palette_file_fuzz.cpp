// libFuzzer target for the palette file reader: any bytes, decoded from memory and read from a
// file through the editor's reader, must answer without reading past the input, keep the
// list when the signature is wrong, give at most 256 colours and no more than the bytes
// hold, and survive a write and re-read unchanged.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qvdlg/palette/palette_file.h"
#include "qvdlg/palette/palette_file_format.h"

namespace {

using namespace qvdlg::palette;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// One in-memory file reused by every input, named through /proc so the real reader opens it.
const std::string& MemoryFilePath()
{
    static const std::string path = [] {
        const int fd = memfd_create("palette_fuzz", 0);
        Check(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void PutInMemoryFile(const uint8_t* data, size_t size)
{
    const int fd = std::atoi(MemoryFilePath().c_str() + std::strlen("/proc/self/fd/"));
    Check(ftruncate(fd, 0) == 0);
    Check(size == 0 || pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint32_t> sentinel = {0x12345678u};
    std::vector<uint32_t> colors = sentinel;
    const PaletteDecodeResult r = DecodePaletteBytes({data, size}, colors);
    if (r.status == PaletteDecodeStatus::wrong_signature) {
        Check(colors == sentinel);
    } else {
        Check(size >= kPaletteSignatureSize && std::memcmp(data, kPaletteSignature, kPaletteSignatureSize) == 0);
        Check(colors.size() <= static_cast<size_t>(kMaxPaletteColors));
        Check(size < kPaletteHeaderSize || colors.size() <= (size - kPaletteHeaderSize) / 4);
        // What was read is what the file holds, and survives a write and a re-read.
        const std::vector<uint8_t> again = EncodePaletteFile(colors);
        Check(std::memcmp(again.data() + kPaletteHeaderSize, data + kPaletteHeaderSize, 4 * colors.size()) == 0);
        std::vector<uint32_t> back;
        Check(DecodePaletteBytes(again, back).status == PaletteDecodeStatus::ok && back == colors);
    }

    PutInMemoryFile(data, size);
    std::vector<uint32_t> from_file = sentinel;
    const PaletteFileOutcome outcome = ReadPaletteFileQuietly(MemoryFilePath(), from_file);
    Check(outcome.ok == (r.status == PaletteDecodeStatus::ok));
    Check(from_file == colors);
    return 0;
}
