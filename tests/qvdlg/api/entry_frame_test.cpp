// The export entry frame: the order of the checks, their codes, and that a refused call
// leaves the record byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace {

using Call = int32_t (*)(QVHWND, void*);

// One export brought to a common shape, so that a single set of tests can run over records of
// different types.
struct ExportCase {
    const char* name;
    Call call;
    size_t size;
    size_t flags_offset;
    bool has_bitmap;
};

// The export is a template argument, so each one gets a real function with the common signature.
// Casting the export's pointer to Call and calling through that would be undefined behaviour.
template <typename T, int32_t (*F)(QVHWND, T*)>
int32_t Thunk(QVHWND parent, void* record) { return F(parent, static_cast<T*>(record)); }

// Takes the name, size and flags offset from the same two arguments, so they cannot drift apart
// when a record type changes.
#define QV_CASE(fn, T, bmp) ExportCase{#fn, &Thunk<T, fn>, sizeof(T), offsetof(T, flags), bmp}
// Q_DlgWindowLevel is not listed because its bitmap rules differ; WindowLevelEntry tests it.
const ExportCase kCases[] = {
    QV_CASE(Q_DlgBalanceColors, QvBalanceColorsParams, true),
    QV_CASE(Q_DlgColoredGray, QvColoredGrayParams, true),
    QV_CASE(Q_DlgGrayScale, QvGrayScaleParams, true),
    QV_CASE(Q_DlgRemapIntensity, QvRemapIntensityParams, true),
    QV_CASE(Q_DlgRemapHue, QvRemapHueParams, true),
    QV_CASE(Q_DlgCustomizePalette, QvCustomizePaletteParams, false),
    QV_CASE(Q_DlgLocalHistoEqualize, QvLocalHistoParams, true),
    QV_CASE(Q_DlgIntensityDetect, QvIntensityDetectParams, true),
    QV_CASE(Q_DlgSolarize, QvSliderParams, true),
    QV_CASE(Q_DlgPosterize, QvSliderParams, true),
    QV_CASE(Q_DlgBrightness, QvSliderParams, true),
    QV_CASE(Q_DlgContrast, QvSliderParams, true),
    QV_CASE(Q_DlgHue, QvSliderParams, true),
    QV_CASE(Q_DlgSaturation, QvSliderParams, true),
    QV_CASE(Q_DlgGammaAdjustment, QvGammaParams, true),
    QV_CASE(Q_DlgHalftone, QvHalftoneParams, true),
    QV_CASE(Q_DlgColorRes, QvColorResParams, true),
    QV_CASE(Q_DlgHistoContrast, QvSliderParams, true),
    QV_CASE(Q_DlgColor, QvColorParams, false),
};
#undef QV_CASE

// GoogleTest finds this by overload and prints the export's name in failures instead of the
// struct's raw bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// A zeroed record of the export's size with its size field set.
std::vector<unsigned char> MakeRecord(const ExportCase& c, uint32_t size_field)
{
    std::vector<unsigned char> rec(c.size, 0);
    // Relies on each record starting with its 32-bit size field. The buffer keeps the true size
    // even when the field is given a wrong one.
    std::memcpy(rec.data(), &size_field, 4);
    return rec;
}

void SetFlags(std::vector<unsigned char>& rec, size_t offset, uint32_t flags) { std::memcpy(rec.data() + offset, &flags, 4); }
// Uses the slider record's offset for all exports, so the bitmap pointer must sit at the same
// place in each record that has one. Called only for those.
void SetBitmap(std::vector<unsigned char>& rec, QvBitmap* bmp) { std::memcpy(rec.data() + offsetof(QvSliderParams, bitmap), &bmp, sizeof bmp); }

// Starts each test with the dialog kernel initialised, since without it each call is refused
// before its record is looked at.
class EntryFrame : public ::testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
    void TearDown() override { qvdk_shutdown(); }
};

TEST_P(EntryFrame, NotReadyComesFirstEvenForANullRecord)
{
    // Undoes SetUp, so the calls below meet an uninitialised kernel.
    qvdk_shutdown();
    EXPECT_EQ(GetParam().call(nullptr, nullptr), QVDLG_ERR_NOT_READY);
    // The size field of 1 is wrong as well, yet the answer must still be the not-ready code, which
    // shows that this check comes before the size check.
    auto rec = MakeRecord(GetParam(), 1);
    const auto before = rec;
    EXPECT_EQ(GetParam().call(nullptr, rec.data()), QVDLG_ERR_NOT_READY);
    EXPECT_EQ(rec, before);
}

TEST_P(EntryFrame, RecordAddressAndSize)
{
    const ExportCase& c = GetParam();
    EXPECT_EQ(c.call(nullptr, nullptr), QVDLG_ERR_BAD_RECORD);
    // One byte short, one byte long and zero: the size must match exactly, so a larger record is
    // refused too.
    for (uint32_t size : {uint32_t(c.size - 1), uint32_t(c.size + 1), 0u}) {
        auto rec = MakeRecord(c, size);
        const auto before = rec;
        EXPECT_EQ(c.call(nullptr, rec.data()), QVDLG_ERR_RECORD_SIZE) << c.name << " size " << size;
        EXPECT_EQ(rec, before);
    }
}

TEST_P(EntryFrame, BitmapRulesForFlagBitsZeroAndTwo)
{
    const ExportCase& c = GetParam();
    if (!c.has_bitmap) {
        // Customize Palette and Color have no bitmap: their flags are never bitmap rules.
        auto rec = MakeRecord(c, uint32_t(c.size));
        SetFlags(rec, c.flags_offset, QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS);
        // Flags that would demand a bitmap elsewhere are ignored here. The not-run code means the
        // call passed the entry checks and reached the dialog stage.
        EXPECT_EQ(c.call(nullptr, rec.data()), QVDLG_ERR_NOT_RUN) << c.name;
        return;
    }
    QvBitmap unallocated{};
    // The size field is valid but no pixel memory was allocated, so this must be refused just like
    // a null bitmap.
    unallocated.size = sizeof(QvBitmap);
    QvBitmap signed16{};
    ASSERT_EQ(qvk_alloc_bitmap(&signed16, sizeof(QvBitmap), 1, 8, 8, 16, QV_ORDER_GRAY, 0, 1, 0, 0), 1);
    // Set by hand after allocation, so the bitmap is fine in all respects but its sign.
    signed16.flags |= QV_FLAG_SIGNED;

    // Either flag alone makes the bitmap compulsory, and a signed one gets a code of its own.
    struct { uint32_t flags; QvBitmap* bmp; int32_t expected; } rows[] = {
        {QVDLG_FLAG_PREVIEWS, nullptr, QVDLG_ERR_NO_BITMAP},
        {QVDLG_FLAG_APPLY, nullptr, QVDLG_ERR_NO_BITMAP},
        {QVDLG_FLAG_PREVIEWS, &unallocated, QVDLG_ERR_NO_BITMAP},
        {QVDLG_FLAG_PREVIEWS, &signed16, QVDLG_ERR_SIGNED},
        {QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS, &signed16, QVDLG_ERR_SIGNED},
        // Without bits 0 and 2 the bitmap is not looked at: the call gets past the checks.
        {0, nullptr, QVDLG_ERR_NOT_RUN},
    };
    for (const auto& row : rows) {
        auto rec = MakeRecord(c, uint32_t(c.size));
        SetFlags(rec, c.flags_offset, row.flags);
        SetBitmap(rec, row.bmp);
        // Copied after the flags and bitmap are filled in, so any difference comes from the call
        // itself.
        const auto before = rec;
        EXPECT_EQ(c.call(nullptr, rec.data()), row.expected) << c.name << " flags " << row.flags;
        EXPECT_EQ(rec, before);
    }
    // Hands the bitmap back for freeing with the flags it was allocated with.
    signed16.flags &= ~QV_FLAG_SIGNED;
    qvk_free_bitmap(&signed16);
}

// Names each instance after its export, as in
// AllExports/EntryFrame.BitmapRulesForFlagBitsZeroAndTwo/Q_DlgHue.
INSTANTIATE_TEST_SUITE_P(AllExports, EntryFrame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowLevelEntry : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
    void TearDown() override { qvdk_shutdown(); }
    // Builds a new zeroed record for each call, so nothing carries over from one check to the
    // next.
    int32_t CallWith(QvBitmap* bmp, uint32_t flags)
    {
        QvWindowLevelParams p{};
        p.size = sizeof p;
        p.bitmap = bmp;
        p.flags = flags;
        return Q_DlgWindowLevel(nullptr, &p);
    }
};

TEST_F(WindowLevelEntry, DepthRuleAndSignedAccepted)
{
    QvBitmap grey8{}, grey16{};
    ASSERT_EQ(qvk_alloc_bitmap(&grey8, sizeof(QvBitmap), 1, 4, 4, 8, QV_ORDER_GRAY, 0, 1, 0, 0), 1);
    ASSERT_EQ(qvk_alloc_bitmap(&grey16, sizeof(QvBitmap), 1, 4, 4, 16, QV_ORDER_GRAY, 0, 1, 0, 0), 1);
    // An allocated 8-bit bitmap is refused for its depth, a rule the exports in kCases are not
    // tested for.
    EXPECT_EQ(CallWith(&grey8, QVDLG_FLAG_PREVIEWS), QVDLG_ERR_BITS_PER_PIXEL);
    EXPECT_EQ(CallWith(nullptr, QVDLG_FLAG_APPLY), QVDLG_ERR_NO_BITMAP);
    grey16.flags |= QV_FLAG_SIGNED;
    // Only rules out the signed refusal that the other exports give for such a bitmap; whatever
    // code the call ends with is left open.
    EXPECT_NE(CallWith(&grey16, QVDLG_FLAG_PREVIEWS), QVDLG_ERR_SIGNED);
    grey16.flags &= ~QV_FLAG_SIGNED;
    qvk_free_bitmap(&grey8);
    qvk_free_bitmap(&grey16);
}

// A record that ends exactly where readable memory ends is accepted; one that starts in
// an unmapped page is refused without being touched.
TEST(EntryFrameMemory, RecordAtTheEndOfAMappedRegion)
{
    ASSERT_EQ(qvdk_init(), 1);
    const long page = sysconf(_SC_PAGESIZE);
    auto* base = static_cast<unsigned char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(base, MAP_FAILED);
    // Any access to the second page now faults, so a frame that touched the record before checking
    // its memory would crash the test.
    ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);

    // Places the record's last byte directly before the protected page; a check reaching even one
    // byte too far would refuse it.
    auto* rec = reinterpret_cast<QvCustomizePaletteParams*>(base + page - sizeof(QvCustomizePaletteParams));
    std::memset(rec, 0, sizeof *rec);
    rec->size = sizeof *rec;
    EXPECT_EQ(Q_DlgCustomizePalette(nullptr, rec), QVDLG_ERR_NOT_RUN);  // past every check

    // Shifted by 4 bytes the record runs into the protected page.
    auto* shifted = reinterpret_cast<QvCustomizePaletteParams*>(base + page - sizeof(QvCustomizePaletteParams) + 4);
    // The start is readable and only the last 4 bytes are not, so the whole range has to be
    // checked. The size field read here would be zero, and the bad-record code shows that the
    // address check comes before the size check.
    EXPECT_EQ(Q_DlgCustomizePalette(nullptr, shifted), QVDLG_ERR_BAD_RECORD);

    // A read-only record cannot be written back: refused too.
    ASSERT_EQ(mprotect(base, page, PROT_READ), 0);
    // The same record was accepted above; only the page's write permission has changed.
    EXPECT_EQ(Q_DlgCustomizePalette(nullptr, rec), QVDLG_ERR_BAD_RECORD);
    munmap(base, 2 * page);
    qvdk_shutdown();
}

}  // namespace
