// JPEG reading and writing with libjpeg. Its fatal errors arrive by longjmp: objects with
// destructors live in the callers of the guarded functions. (jpeglib.h defines TRUE and
// FALSE, so no windowing-layer header is included here.)
#include <sys/stat.h>

#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "toolkit/io/image_codecs.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/colorres/row_decode.h"
#include "toolkit/kernel/progress.h"

namespace qvt {

namespace {

constexpr int32_t kDefaultQuality = 90;

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void on_fatal(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings that mean the image data is damaged: libjpeg would go on with grey filler rows
// (and decode every row of a header that claims a huge picture), so the read stops at once.
bool is_corrupt_data_warning(int code)
{
    switch (code) {
    case JWRN_ARITH_BAD_CODE: case JWRN_BOGUS_PROGRESSION: case JWRN_EXTRANEOUS_DATA: case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE: case JWRN_JPEG_EOF: case JWRN_MUST_RESYNC: case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

void on_message(j_common_ptr info, int level)
{
    if (level < 0 && is_corrupt_data_warning(info->err->msg_code))
        on_fatal(info);
}

// Arithmetic-coded data past its end decodes as zeros without a warning, so a few hundred
// bytes could make the decoder fill a picture of gigabytes. Whole-file decoding (progressive
// or one scan per component) is therefore refused when the file is too short for its
// blocks at 1/64 bit each (far below what real coders reach); single-scan decoding stops
// instead once the data has ended with rows still to come (see ran_out_of_data).
bool too_short_for_its_blocks(jpeg_decompress_struct& info, std::FILE* file)
{
    struct stat st {};
    if (!info.arith_code || !jpeg_has_multiple_scans(&info) || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t{info.comp_info[c].width_in_blocks} * info.comp_info[c].height_in_blocks;
    return blocks > uint64_t(st.st_size) * 8 * 64;
}

// True when single-scan arithmetic data has reached a marker while more than the decoder's
// look-ahead (two rows of blocks) of the picture is still to come. A restart marker is the
// data going on only in a file with restart intervals (at most 65535 blocks apart); in any
// other file it is never consumed and the decoder would stuff zeros to the last row.
bool ran_out_of_data(jpeg_decompress_struct& info)
{
    const int marker = info.unread_marker;
    const bool restart = marker >= 0xD0 && marker <= 0xD7 && info.restart_interval != 0;
    if (!info.arith_code || jpeg_has_multiple_scans(&info) || marker == 0 || restart)
        return false;
    const auto lookahead = static_cast<JDIMENSION>(2 * DCTSIZE * info.max_v_samp_factor);
    return info.output_height - info.output_scanline > lookahead;
}

int32_t read_guarded(jpeg_decompress_struct& info, JpegError& err, std::FILE* file, QvBitmap& out, std::vector<uint8_t>& row)
{
    if (setjmp(err.jump))
        return QV_ERR_FILE_FORMAT;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = gray ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
    // The decoder's own buffers (a whole-image one for progressive files) come with
    // jpeg_start_decompress: the picture must fit the kernel's limits first.
    const int32_t fits = check_bitmap_size(static_cast<int32_t>(info.image_width), static_cast<int32_t>(info.image_height),
                                           gray ? 8 : 24, gray ? QV_ORDER_GRAY : QV_ORDER_BGR);
    if (fits != QV_SUCCESS)
        return fits;
    if (too_short_for_its_blocks(info, file))
        return QV_ERR_FILE_FORMAT;
    jpeg_start_decompress(&info);
    const int32_t rc = allocate_bitmap(out, static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height),
                                       gray ? 8 : 24, gray ? QV_ORDER_GRAY : QV_ORDER_BGR, 0, false);
    if (rc != QV_SUCCESS)
        return rc;
    row.resize(static_cast<size_t>(info.output_width) * 4);
    Progress progress(out.height);
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int32_t>(info.output_scanline);
        if (!progress.step())
            return QV_ERR_USER_ABORT;
        if (ran_out_of_data(info))
            return QV_ERR_FILE_FORMAT;
        if (!cmyk) {
            JSAMPROW target = row_ptr(out, y);
            jpeg_read_scanlines(&info, &target, 1);
            continue;
        }
        JSAMPROW target = row.data();
        jpeg_read_scanlines(&info, &target, 1);
        // Files with CMYK store inverted ink amounts (as written by the common prepress
        // tools): each channel times the inverted black gives the RGB level.
        uint8_t* p = row_ptr(out, y);
        for (uint32_t x = 0; x < info.output_width; ++x, p += 3) {
            const uint32_t c = row[4 * x], m = row[4 * x + 1], ye = row[4 * x + 2], k = row[4 * x + 3];
            p[0] = static_cast<uint8_t>(ye * k / 255), p[1] = static_cast<uint8_t>(m * k / 255), p[2] = static_cast<uint8_t>(c * k / 255);
        }
    }
    jpeg_finish_decompress(&info);
    progress.finish();
    return QV_SUCCESS;
}

int32_t write_guarded(jpeg_compress_struct& info, JpegError& err, std::FILE* file, const QvBitmap& b, int32_t quality,
                      std::vector<uint8_t>& row)
{
    if (setjmp(err.jump))
        return QV_ERR_FILE_WRITE;
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    const PixelKind kind = pixel_kind(b);
    const bool gray = is_gray(kind);
    info.image_width = static_cast<JDIMENSION>(b.width);
    info.image_height = static_cast<JDIMENSION>(b.height);
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int32_t y = 0; y < b.height; ++y) {
        decode_rgb8(b, y, row.data());
        if (gray)
            for (int32_t x = 0; x < b.width; ++x)
                row[static_cast<size_t>(x)] = row[3 * static_cast<size_t>(x)];
        JSAMPROW source = row.data();
        jpeg_write_scanlines(&info, &source, 1);
    }
    jpeg_finish_compress(&info);
    return QV_SUCCESS;
}

}  // namespace

int32_t read_jpeg(std::FILE* file, QvBitmap& out)
{
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = on_fatal;
    err.manager.emit_message = on_message;
    std::memset(&out, 0, sizeof out);
    std::vector<uint8_t> row;
    const int32_t rc = read_guarded(info, err, file, out, row);
    jpeg_destroy_decompress(&info);
    if (rc != QV_SUCCESS && (out.flags & QV_FLAG_ALLOCATED) != 0)
        release_bitmap(out);
    return rc;
}

int32_t write_jpeg(std::FILE* file, const QvBitmap& b, int32_t quality)
{
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = on_fatal;
    err.manager.emit_message = on_message;
    std::vector<uint8_t> row(static_cast<size_t>(b.width) * 3);
    const int32_t rc = write_guarded(info, err, file, b, quality == 0 ? kDefaultQuality : quality, row);
    jpeg_destroy_compress(&info);
    return rc;
}

}  // namespace qvt
