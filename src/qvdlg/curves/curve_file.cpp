/*
 * Turns remapping curves into file bytes and back. Reading runs through a CurveByteSource, so the
 * same ReadCurves serves a disk file and a block of memory: the header and table length come
 * first, then each curve is read, checked, sorted and rescaled in a private copy, and the caller's
 * curves are replaced only after the last one has passed. Writing goes the other way, with
 * CurveFileBytes laying out the bytes and WriteCurveFile sending them out piece by piece. File
 * exceptions caught on the way come back as description texts.
 */
#include "qvdlg/curves/curve_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file/file.h"

namespace qvdlg {

namespace {

constexpr unsigned kFileErrorChars = 200;  // longest file error description shown

// An error without a description gives an empty string, so success has to be told from the status
// or the number of errors, not from an empty text.
std::string Describe(const qvp::FileException& e)
{
    char text[kFileErrorChars + 1];
    return e.GetErrorMessage(text, sizeof text) ? std::string(text) : std::string();
}

class FileSource : public CurveByteSource {
public:
    explicit FileSource(qvp::File& file) : file_(file) {}
    bool Read(void* buffer, size_t count, std::string* error) override
    {
        // ReadCurves works with false and a text alone, so the file's exception has to end here.
        try {
            file_.ReadExact(buffer, static_cast<qvp::UINT>(count));
            return true;
        } catch (const qvp::FileException& e) {
            *error = Describe(e);
            return false;
        }
    }

private:
    qvp::File& file_;
};

// Puts the value together lowest byte first, so the result does not depend on the machine's byte
// order or alignment: the bytes 00 10 00 00 give 4096. After a failed read *value keeps what it
// had.
bool ReadInt(CurveByteSource& source, int32_t* value, std::string* error)
{
    uint8_t b[4];
    if (!source.Read(b, sizeof b, error))
        return false;
    *value = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

// Counterpart of ReadInt. The value is shifted as unsigned, so a factor of -1 goes out as four FF
// bytes and reads back as -1.
void PutInt(std::vector<uint8_t>& out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(u >> shift));
}

// The count must already be known to lie in 2 .. 32, because p[n - 1] is read without a test.
// Coordinates are still in the file's own value space here, so the limit comes from the file's
// length (255 for 256), not from the dialog's.
bool CurveAccepted(const RemapCurve& c, uint32_t file_length)
{
    const int32_t top = static_cast<int32_t>(file_length) - 1;
    const QvCurvePoint* p = c.points();
    const int32_t n = c.count();
    switch (c.mode()) {
    case 1:
    case 4:
        // The end points are judged in file order, before sorting. They carry the smallest and the
        // largest allowed x, so the later stable sort leaves them first and last.
        if (p[0].x != 0 || p[n - 1].x != top)
            return false;
        for (int32_t i = 0; i < n; ++i)
            if (p[i].x < 0 || p[i].x > top || p[i].y < 0 || p[i].y > top)
                return false;
        return true;
    case 2:
    case 3: {
        const FactorRange range = RemapCurve::FactorRangeOf(c.mode());
        return n == 2 && p[0].x == 0 && p[0].y == 0 && p[1].x == top && p[1].y == top &&
               c.factor() >= range.minimum && c.factor() <= range.maximum;
    }
    default: return false;
    }
}

// Unsigned 32-bit products: both factors are at most 65535.
void Rescale(RemapCurve& c, uint32_t from, uint32_t to)
{
    if (from == to)
        return;
    // Needs accepted points, since a negative coordinate would turn into a huge unsigned one.
    // Multiplying first keeps the top level exact: from 256 to 4096, 255 becomes 4095 and 128
    // becomes 524160 / 255 = 2055. Going down, neighbours can fall together: from 4096 to 256, x =
    // 16 becomes 4080 / 4095 = 0.
    for (int32_t i = 0; i < c.count(); ++i) {
        QvCurvePoint& p = c.points()[i];
        p.x = static_cast<int32_t>(((to - 1) * static_cast<uint32_t>(p.x)) / (from - 1));
        p.y = static_cast<int32_t>((static_cast<uint32_t>(p.y) * (to - 1)) / (from - 1));
    }
}

}  // namespace

bool CurveMemorySource::Read(void* buffer, size_t count, std::string* error)
{
    // Compared by subtraction because offset_ never exceeds size_, whereas offset_ + count could
    // wrap round. A read that does not fit consumes nothing.
    if (count > size_ - offset_) {
        *error = Describe(qvp::FileException(qvp::FileException::endOfFile, -1, std::string()));
        return false;
    }
    std::memcpy(buffer, data_ + offset_, count);
    offset_ += count;
    return true;
}

bool IsCurveFileLength(uint32_t length) { return length == 256 || length == 4096 || length == 65536; }

CurveReadOutcome ReadCurves(CurveByteSource& source, const CurveFileKind& kind, uint32_t length,
                            std::span<RemapCurve> curves)
{
    CurveReadOutcome out;
    const size_t header_size = std::strlen(kind.header);
    char header[64];
    int32_t file_length = 0;
    if (!source.Read(header, header_size, &out.file_error)) {
        out.status = CurveReadStatus::kCannotRead;
        return out;
    }
    if (std::memcmp(header, kind.header, header_size) != 0) {
        out.status = CurveReadStatus::kWrongHeader;
        return out;
    }
    if (!ReadInt(source, &file_length, &out.file_error)) {
        out.status = CurveReadStatus::kCannotRead;
        return out;
    }
    // A negative stored length becomes a very large unsigned number and is turned away by the same
    // test as other wrong lengths.
    const auto f = static_cast<uint32_t>(file_length);
    if (!IsCurveFileLength(f) || curves.size() < static_cast<size_t>(kind.curve_count)) {
        out.status = CurveReadStatus::kBadContent;
        return out;
    }
    // Read into copies: a refusal anywhere leaves no curve half read.
    std::vector<RemapCurve> read(static_cast<size_t>(kind.curve_count), RemapCurve(length));
    for (RemapCurve& c : read) {
        int32_t mode = 0, factor = 0, count = 0;
        if (!ReadInt(source, &mode, &out.file_error) || !ReadInt(source, &factor, &out.file_error) ||
            !ReadInt(source, &count, &out.file_error)) {
            out.status = CurveReadStatus::kEndedInCurve;
            return out;
        }
        // Has to come before the point loop, which writes count entries into a fixed array of 32.
        // Mode and factor are stored unjudged; CurveAccepted tests them once the points are in.
        if (count < RemapCurve::kMinPoints || count > RemapCurve::kMaxPoints) {
            out.status = CurveReadStatus::kBadContent;
            return out;
        }
        c.set_mode(mode);
        c.set_factor(factor);
        c.set_count(count);
        for (int32_t i = 0; i < count; ++i) {
            if (!ReadInt(source, &c.points()[i].x, &out.file_error) ||
                !ReadInt(source, &c.points()[i].y, &out.file_error)) {
                out.status = CurveReadStatus::kEndedInCurve;
                return out;
            }
        }
        if (!CurveAccepted(c, f)) {
            out.status = CurveReadStatus::kBadContent;
            return out;
        }
        // Scaling never reverses the order of two x values, so one sort before it is enough.
        c.SortPoints();
        Rescale(c, f, length);
        c.set_length(length);
    }
    std::copy(read.begin(), read.end(), curves.begin());
    return out;
}

CurveReadOutcome ReadCurveFile(const std::string& path, const CurveFileKind& kind, uint32_t length,
                               std::span<RemapCurve> curves)
{
    qvp::File file;
    qvp::FileException error;
    if (!file.Open(path, qvp::File::modeRead | qvp::File::shareDenyNone, &error))
        return {CurveReadStatus::kCannotRead, Describe(error)};
    FileSource source(file);
    CurveReadOutcome out = ReadCurves(source, kind, length, curves);
    file.Abort();
    return out;
}

std::vector<uint8_t> CurveFileBytes(const CurveFileKind& kind, uint32_t length, std::span<const RemapCurve> curves)
{
    std::vector<uint8_t> out(kind.header, kind.header + std::strlen(kind.header));
    PutInt(out, static_cast<int32_t>(length));
    for (const RemapCurve& c : curves.first(std::min(curves.size(), static_cast<size_t>(kind.curve_count)))) {
        PutInt(out, c.mode());
        PutInt(out, c.factor());
        // set_count stores any number, so the count is limited to the storage. The limited number
        // is also the one written, which keeps the count and the point list in the file in
        // agreement.
        const int32_t n = std::clamp(c.count(), 0, RemapCurve::kMaxPoints);
        PutInt(out, n);
        for (int32_t i = 0; i < n; ++i) {
            PutInt(out, c.points()[i].x);
            PutInt(out, c.points()[i].y);
        }
    }
    return out;
}

std::vector<std::string> WriteCurveFile(const std::string& path, const CurveFileKind& kind, uint32_t length,
                                        std::span<const RemapCurve> curves)
{
    std::vector<std::string> errors;
    qvp::File file;
    qvp::FileException error;
    if (!file.Open(path, qvp::File::modeWrite | qvp::File::modeCreate | qvp::File::shareDenyNone, &error)) {
        errors.push_back(Describe(error));
        return errors;
    }
    // Without curves this is the header text and the table length alone. Its size is also where a
    // curve's own bytes begin in the one-curve images built below: 35 for intensity, 29 for hue.
    const std::vector<uint8_t> head = CurveFileBytes(kind, length, {});
    try {
        file.Write(head.data(), static_cast<qvp::UINT>(head.size()));
    } catch (const qvp::FileException& e) {
        errors.push_back(Describe(e));
        file.Abort();
        return errors;
    }
    // One curve at a time, so that a failing device reports each curve it lost.
    const size_t n = std::min(curves.size(), static_cast<size_t>(kind.curve_count));
    for (size_t i = 0; i < n; ++i) {
        const std::vector<uint8_t> all = CurveFileBytes(kind, length, curves.subspan(i, 1));
        try {
            file.Write(all.data() + head.size(), static_cast<qvp::UINT>(all.size() - head.size()));
        } catch (const qvp::FileException& e) {
            errors.push_back(Describe(e));
        }
    }
    // Data still buffered can fail as late as here, so flushing and closing are guarded too.
    try {
        file.Flush();
        file.Close();
    } catch (const qvp::FileException& e) {
        errors.push_back(Describe(e));
        file.Abort();
    }
    return errors;
}

}  // namespace qvdlg
