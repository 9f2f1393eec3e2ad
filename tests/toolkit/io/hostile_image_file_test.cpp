// The image fuzz targets' seed corpora replayed through the loader, and the files they
// found: arithmetic-coded JPEG data decodes as zeros once it ends, without a warning, so
// a few hundred bytes could fill a picture of gigabytes row by row.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qvtoolkit/qvfile.h"
#include "qvtoolkit/qvkernel.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(__FILE__).parent_path() / "../../../fuzz";

long PeakRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::vector<uint8_t> ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HostileImageFile : public testing::Test {
protected:
    void TearDown() override
    {
        qvk_free_bitmap(&bmp);
        fs::remove(path_);
    }
    int32_t Load(const std::vector<uint8_t>& bytes)
    {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        qvk_free_bitmap(&bmp);
        return qvk_load_file(&bmp, 164, path_.c_str(), QV_FILE_AUTO);
    }
    QvBitmap bmp{};

private:
    std::string path_ = (fs::temp_directory_path() / ("qv_hostile_" + std::to_string(getpid()))).string();
};

// Files named hostile_* are findings: refused, with little memory touched; the rest load.
TEST_F(HostileImageFile, SeedCorporaLoadAndFindingsAreRefusedWithoutTouchingTheirPictures)
{
    int files = 0;
    for (const char* corpus : {"png_file/corpus", "jpeg_file/corpus"}) {
        ASSERT_TRUE(fs::is_directory(kFuzzDir / corpus)) << kFuzzDir / corpus;
        for (const auto& entry : fs::directory_iterator(kFuzzDir / corpus)) {
            SCOPED_TRACE(entry.path().filename().string());
            ++files;
            const long rss_before = PeakRssKib();
            const int32_t rc = Load(ReadFile(entry.path()));
            if (entry.path().filename().string().rfind("hostile_", 0) == 0) {
                EXPECT_EQ(rc, QV_ERR_FILE_FORMAT);
                EXPECT_EQ(qvk_check_bitmap(&bmp), 0);
                EXPECT_LT(PeakRssKib() - rss_before, 128 * 1024);
            } else {
                EXPECT_EQ(rc, QV_SUCCESS);
                EXPECT_EQ(qvk_check_bitmap(&bmp), 1);
            }
        }
    }
    EXPECT_GE(files, 20);
}

// The frame header's height and width (big-endian words 3 and 5 bytes into the segment).
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height)
{
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC9 || jpeg[i + 1] == 0xCA)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8), jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8), jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    ADD_FAILURE() << "no arithmetic frame header";
    return jpeg;
}

TEST_F(HostileImageFile, ArithmeticJpegDeclaringAHugePictureStopsWhereItsDataEnds)
{
    struct Case {
        const char* file;
        uint16_t width, height;
    };
    // Sequential: 12 GB of rows that the data would run out of after one row of blocks;
    // progressive: the whole-picture coefficient buffer of 5 GB filled before any row.
    const Case cases[] = {{"arithmetic_16x8.jpg", 64627, 63215}, {"arithmetic_progressive_16x16.jpg", 40000, 40000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const long rss_before = PeakRssKib();
        EXPECT_EQ(Load(WithDeclaredSize(ReadFile(kFuzzDir / "jpeg_file/corpus" / c.file), c.width, c.height)),
                  QV_ERR_FILE_FORMAT);
        EXPECT_EQ(qvk_check_bitmap(&bmp), 0);
        EXPECT_LT(PeakRssKib() - rss_before, 128 * 1024);
    }
}

}  // namespace
