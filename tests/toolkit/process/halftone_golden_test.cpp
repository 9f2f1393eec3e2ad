// The halftone's output pinned down bit for bit: every type in every pixel format, over a
// table of angles, cell sizes and pattern lists, hashed and compared with the hashes the
// straightforward implementation gave. The fast paths must not move a single pixel; a
// deliberate change of the screens records new hashes (the failure prints them).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "process_fixture.h"

namespace {

using namespace processtest;

// 301 is 256 + 45, so a row covers one full block and a partial one. Changing either size changes
// the recorded hashes.
constexpr int32_t kWidth = 301, kHeight = 19;  // rows longer than the 256-pixel blocks

// FNV-1a over the bytes, continuing from h, so that several pictures can be chained into one hash.
// The product wraps modulo 2^64 by design, and the order of the bytes counts.
uint64_t Fnv(uint64_t h, const std::vector<uint8_t>& bytes)
{
    for (uint8_t v : bytes)
        h = (h ^ v) * 0x100000001B3ull;
    return h;
}

// A stateless scrambler in wrapping unsigned arithmetic: the same input gives the same value on
// any platform, which recorded hashes need. Pictures and patterns both draw on it, so touching a
// constant invalidates the whole table.
uint32_t Mix(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    return v;
}

// A left-to-right gradient with noise of an eighth of the range on every channel; palette
// bitmaps get a palette of sample colours and scattered indexes.
void Fill(Bitmap& b)
{
    const Format& f = b.format;
    const int32_t w = b.rec.width, h = b.rec.height, m = f.max();
    if (f.palette()) {
        const int32_t count = 1 << f.bpp;
        set_sample_palette(b);
        // For palette formats the first component given to set() is the index, and the remainder
        // keeps it within 0 .. count - 1.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                b.set(x, y, {static_cast<int32_t>(Mix(static_cast<uint32_t>(x * 131 + y * 7919)) % count), 0, 0});
        return;
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            Rgb c{};
            for (int32_t i = 0; i < 3; ++i) {
                // The remainder is 0..1023 and is widened to a signed type before 512 is taken
                // off; in unsigned arithmetic the lower half would wrap to huge values instead of
                // going negative.
                const int64_t noise = static_cast<int64_t>(Mix(static_cast<uint32_t>((x * 3 + i) * 2654435761u + y * 40503u)) % 1024) - 512;
                // The gradient runs from 0 in the first column to m in the last, so the width must
                // be at least 2. With m = 255, column 150 of 301 gives 127 and the noise adds -31
                // to 31. With m = 1 the noise truncates to 0, leaving a black picture with a white
                // last column.
                const int64_t v = static_cast<int64_t>(x) * m / (w - 1) + noise * m / 4096;
                // Near both ends the noise can carry a sample past the range, so it is clamped
                // before it is stored.
                c[i] = static_cast<int32_t>(v < 0 ? 0 : (v > m ? m : v));
            }
            // Grey has a single sample, so the first channel's value is used for all three.
            if (f.grey())
                c[1] = c[2] = c[0];
            b.set(x, y, c);
        }
}

// The angle is in hundredths of a degree, 36000 being a whole turn, so 4500 is 45 degrees and
// -35999 stops just short of a full turn backwards.
struct Screen {
    int32_t angle, dimension;
};
// Straight and rotated, both signs, whole turns, the smallest and largest cells.
constexpr Screen kScreens[] = {{0, 2}, {4500, 8}, {-3000, 5}, {12345, 31}, {36000, 100}, {9000, 3}, {-35999, 17}};

// Pattern lists for type 7: nested sets (each pattern lights the cells of the one before and
// more, the usual ordered dither), unordered ones (up to 32 patterns and more), one of mixed
// sizes, colour patterns, and patterns too large to be laid out along a long row.
struct PatternCase {
    const char* name;
    // The dimension sets how many patterns there are, not their size: dimension 2 with side 50
    // means five patterns of 50 x 50, and dimension 6 means 37 patterns.
    int32_t dimension, side, odd_side;  // pattern 3 is odd_side x odd_side
    // Chooses between cells that stay lit in all later patterns and cells lit independently in
    // each one.
    bool nested;
    // The format of the patterns; the picture takes the format under test.
    Format format;
    int32_t width, height;  // of the picture
};
// These two formats are copied into the table below during initialisation, which runs in order of
// definition, so they must stay above it.
const Format kGrey8{8, QV_ORDER_GRAY, 0, "grey8"};
const Format kBgr24{24, QV_ORDER_BGR, 0, "bgr24"};
const PatternCase kPatternCases[] = {
    {"nested 2 x 2", 2, 2, 2, true, kGrey8, kWidth, kHeight},
    {"nested 3 x 3 colour", 3, 3, 3, true, kBgr24, kWidth, kHeight},
    {"unordered 3 x 3", 3, 3, 3, false, kGrey8, kWidth, kHeight},
    {"nested 4 x 4 at dimension 2", 2, 4, 4, true, kGrey8, kWidth, kHeight},
    {"mixed sizes", 2, 2, 4, true, kGrey8, kWidth, kHeight},
    {"nested 50 x 50, long rows", 2, 50, 50, true, kGrey8, 20000, 3},
    {"unordered 50 x 50, long rows", 2, 50, 50, false, kGrey8, 20000, 3},
    {"unordered 2 x 2 at dimension 6", 6, 2, 2, false, kGrey8, kWidth, kHeight},
    {"unordered 20 x 20 at dimension 6, long rows", 6, 20, 20, false, kGrey8, 20000, 3},
};

// Builds the pattern list for one case and keeps the bitmaps beside the list for as long as it
// exists, so the records handed to the list stay backed by live storage.
struct PatternList {
    QVHBITMAPLIST list = nullptr;
    std::vector<std::unique_ptr<Bitmap>> bitmaps;
    explicit PatternList(const PatternCase& c)
    {
        EXPECT_EQ(qvk_create_bitmap_list(&list), QV_SUCCESS);
        // One pattern for each level from 0 to d * d: 5 for dimension 2, 10 for 3, 37 for 6.
        // Pattern 3, the one that may differ in size, therefore exists in every case.
        const int32_t count = c.dimension * c.dimension + 1;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t side = k == 3 ? c.odd_side : c.side, cells = side * side;
            bitmaps.push_back(std::make_unique<Bitmap>(side, side, c.format));
            Bitmap& b = *bitmaps.back();
            for (int32_t i = 0; i < cells; ++i) {
                // Nested: cell i (in a scattered order) lights from pattern rank(i) on.
                const auto rank = static_cast<int32_t>(Mix(static_cast<uint32_t>(i) + 17u) % static_cast<uint32_t>(count));
                // The rank does not depend on k, which is what makes the sets nested: a cell of
                // rank 2 is dark in patterns 0 to 2 and lit from 3 on. Pattern 0 lights nothing,
                // as no rank is below 0.
                const bool lit = c.nested ? k > rank : (Mix(static_cast<uint32_t>(k * 1000 + i)) & 1) != 0;
                const int32_t v = lit ? 200 + i % 56 : i % 100;  // greys on both sides of the middle
                // The third channel runs against the other two, so cells of a colour pattern are
                // not grey: v = 200 gives 200, 200, 55.
                b.set(i % side, i / side, {v, v, 255 - v});
            }
            EXPECT_EQ(qvk_insert_bitmap_list_item(list, k, &b.rec), QV_SUCCESS);
        }
    }
    // The list is freed in the body and the bitmaps after it, when the members are destroyed, so
    // the list never outlives the pictures it was given.
    ~PatternList() { qvk_free_bitmap_list(list); }
};

// Runs one type over its whole table and folds the results into a single hash. Adding, removing or
// reordering a table entry thus changes the hash of each format, and a mismatch does not tell
// which entry moved.
uint64_t TypeHash(const Format& f, int32_t type)
{
    uint64_t h = 0xCBF29CE484222325ull;
    if (type != QV_HALFTONE_PATTERNS) {
        for (const Screen& s : kScreens) {
            // The halftone overwrites its picture, so each screen starts from a freshly filled
            // one.
            Bitmap b(kWidth, kHeight, f);
            Fill(b);
            EXPECT_EQ(qvip_halftone(&b.rec, type, s.angle, s.dimension, nullptr), QV_SUCCESS);
            h = Fnv(h, b.bytes());
        }
        return h;
    }
    for (const PatternCase& c : kPatternCases) {
        // Declared inside the loop so that the list lives through the call below and is released
        // before the next case builds its own.
        const PatternList patterns(c);
        Bitmap b(c.width, c.height, f);
        Fill(b);
        EXPECT_EQ(qvip_halftone(&b.rec, type, 0, c.dimension, patterns.list), QV_SUCCESS) << c.name;
        h = Fnv(h, b.bytes());
    }
    return h;
}

// Types 0 .. 7 per format, as the straightforward row-by-row implementation made them.
const std::map<std::string, std::vector<uint64_t>>& Golden()
{
    // Keyed by the format's name, with the type as the index. The RGB and BGR rows of one depth
    // are equal because black and white look the same in either order. In grey1 the types 0 to 6
    // agree, and only the patterns give another picture.
    static const std::map<std::string, std::vector<uint64_t>> golden = {
        {"pal1", {0x9F041F22A4E39E50ull, 0x8E577E140C752E7Cull, 0x6AFA3C11AD7A486Full, 0xAB87384ACC45BD01ull, 0xCB8B0AD86441EDEFull, 0x86365D9F6917E96Dull, 0xDDC69035AC2DCD66ull, 0x7DC8D0270F6169DEull}},
        {"pal2", {0x7E56C1038E81CA2Eull, 0x61DDB88D7A682D5Cull, 0xE3927FA767CAC1DCull, 0x0356C3F9EC07DB99ull, 0x731E450D8C018D6Eull, 0xB9F034C7793FCE84ull, 0x5E7365A0E3604BBAull, 0xAD4CE4E0ED6C99E2ull}},
        {"pal4", {0x0D4DDCA13CBCAAA2ull, 0xD5037D5B4D65385Full, 0x4187DF233E304BEFull, 0x361102553D45FACEull, 0x9D2FCF62AC0EF081ull, 0xB7040D937045AA26ull, 0x77413ECAAACF21BFull, 0x8295C185AB17FB50ull}},
        {"pal8", {0x983358CA668590C9ull, 0xE788661CBF68A6AFull, 0x4CBD518E46300BA2ull, 0xE4957E03EC37CB8Eull, 0xE507995136CCB936ull, 0xE51CA0F3377BDC6Eull, 0xF371DBE60EBEA987ull, 0x72E268DF68FAC1CCull}},
        {"grey1", {0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xF9925C342B17956Dull, 0xDC677D4DD052D477ull}},
        {"grey2", {0xC192A144F17F7873ull, 0x563D653F671727C5ull, 0x448C97A11FEA1E5Bull, 0xB58E2ACF9EC3CF5Cull, 0x2BA785B70FB47AF0ull, 0x61691560A0C81621ull, 0x3CD1A29088CF2C6Bull, 0x4BC3E02D3F7D59B6ull}},
        {"grey4", {0x958C4238516594DCull, 0x38CAD0D4B178B062ull, 0x43BBC039F457BE27ull, 0xCB93BAFDE4CAFEB1ull, 0x4ACD85FDA1F0A867ull, 0xC207E62726C8C99Dull, 0x4C921759769B1EA2ull, 0xC67E95B29D596103ull}},
        {"grey8", {0x7B96C709C5F065F5ull, 0xF75ACB46EA213FD1ull, 0x3327DA1E59D7B495ull, 0xC72F8353789F88DCull, 0x331971AE87DE0A12ull, 0xCF2175942588E6BFull, 0x10937AD4BF20348Eull, 0x632CBE0A3BFC0FDEull}},
        {"grey12", {0x37A3EA7A13D7FAA9ull, 0xB1554FB399473FDFull, 0xE1346C5CAD91CBC1ull, 0xCC39CA811EAA5471ull, 0x524EC0CB3B9BA615ull, 0x6BC0AF752AA2B52Dull, 0x55459306C434139Dull, 0x17B674A3DBD3CBA9ull}},
        {"grey12s", {0x1B6A841700CA3521ull, 0x1E3D6DE583558307ull, 0x8B0C04AB5BA52BF9ull, 0x64189AA11D1121A9ull, 0xBCC7B60B2793029Dull, 0x0289C9F974E834D5ull, 0x79E630376CCF1B15ull, 0xE4E8385C2DB8F719ull}},
        {"grey16", {0x1108AA5C82AEF10Dull, 0xA4E2496AED4A6389ull, 0x477B7BDD75BE584Full, 0xE122954CF226AB9Bull, 0x983579906134F967ull, 0x5C50F5553C5960B3ull, 0x04E53C16356AAB01ull, 0xB7B3FB2372794561ull}},
        {"grey16s", {0xA2261C1A7D3C358Dull, 0x074CF1998145F309ull, 0xEFBBCED6A73A41CFull, 0x21AE7B177D68781Bull, 0xE8647FE2C370F9E7ull, 0x334E4101715D0B33ull, 0x441C8978629D7B81ull, 0x9FD015931B8F0D61ull}},
        {"rgb565", {0xBFF635DE38B90861ull, 0x8C89C59B39CC79B9ull, 0x744A4C1849CB9E8Full, 0xE602AF26DF872935ull, 0x84F0FE8540D4A39Dull, 0x643D3D1D6C6C7259ull, 0xCFFC80C2B1A0BEBBull, 0x6A7A13AA816D559Full}},
        {"rgb24", {0xB55F8FD6A4AEB482ull, 0xE7D4A510ACC43034ull, 0x816BFC4B1A2F2422ull, 0xF8CB5B1D9E46E56Full, 0xD39A7A48BBB67375ull, 0x946EC9C32626F05Cull, 0x54A30585584F9177ull, 0xC8D757D0ED69DAACull}},
        {"bgr24", {0xB55F8FD6A4AEB482ull, 0xE7D4A510ACC43034ull, 0x816BFC4B1A2F2422ull, 0xF8CB5B1D9E46E56Full, 0xD39A7A48BBB67375ull, 0x946EC9C32626F05Cull, 0x54A30585584F9177ull, 0xC8D757D0ED69DAACull}},
        {"bgr32", {0x6C1E784E897987DCull, 0xBDDF09BD33BD685Cull, 0xA6CF2956DD75CF6Cull, 0xEC6C949A2B020825ull, 0xF14026C76E2DA835ull, 0xC778F7CB84B4101Cull, 0xB47FE9488785AA05ull, 0xE34FFB8EA6DAB1ACull}},
        {"rgb32", {0x6C1E784E897987DCull, 0xBDDF09BD33BD685Cull, 0xA6CF2956DD75CF6Cull, 0xEC6C949A2B020825ull, 0xF14026C76E2DA835ull, 0xC778F7CB84B4101Cull, 0xB47FE9488785AA05ull, 0xE34FFB8EA6DAB1ACull}},
        {"bgr48", {0xA61A6C91ABFE92D1ull, 0x42469AF0AF25652Bull, 0x34E33365404D00ADull, 0x2896E4048A181C69ull, 0x623EBAAD70C91325ull, 0xC520E935030F06A9ull, 0x8E7EE3E7709EA35Dull, 0x8FEB19E1852CE493ull}},
        {"rgb48", {0xA61A6C91ABFE92D1ull, 0x42469AF0AF25652Bull, 0x34E33365404D00ADull, 0x2896E4048A181C69ull, 0x623EBAAD70C91325ull, 0xC520E935030F06A9ull, 0x8E7EE3E7709EA35Dull, 0x8FEB19E1852CE493ull}},
        {"bgr64", {0x6993078860EEE941ull, 0x3C4DA001AFC96FDBull, 0xA0D55A714200DB9Dull, 0x4063F4628C6F72A9ull, 0x3A952505DBC0AF15ull, 0x6492CF379D8D5C99ull, 0x92BD739B475D389Dull, 0xD2EB1F813F47ACB3ull}},
    };
    return golden;
}

TEST(ProcessHalftoneGolden, EveryTypeAndFormatGivesTheRecordedPixels)
{
    std::string table;
    bool all_same = true;
    for (const Format& f : all_formats()) {
        const auto want = Golden().find(f.name);
        char line[512];
        int at = std::snprintf(line, sizeof line, "        {\"%s\", {", f.name);
        // The patterns type is the last one, so the loop covers the eight hashes of a row.
        for (int32_t type = 0; type <= QV_HALFTONE_PATTERNS; ++type) {
            const uint64_t got = TypeHash(f, type);
            // The order of the tests matters: the row must exist and hold eight hashes before it
            // is indexed. A format without a row counts as a failure.
            const bool same = want != Golden().end() && want->second.size() == 8 && want->second[type] == got;
            // A mismatch does not stop the loop, so the printed table is complete, unchanged rows
            // included.
            EXPECT_TRUE(same) << f.name << ", type " << type;
            all_same = all_same && same;
            // Writes the row in the syntax of the table above, ready to be pasted in. A row takes
            // 200 characters plus the name, well within the buffer, so the running offset stays
            // valid.
            at += std::snprintf(line + at, sizeof line - at, "0x%016llXull%s", static_cast<unsigned long long>(got),
                                type < QV_HALFTONE_PATTERNS ? ", " : "}},\n");
        }
        table += line;
    }
    if (!all_same)
        std::printf("hashes of this build:\n%s", table.c_str());
}

}  // namespace
