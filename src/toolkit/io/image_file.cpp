// Loading and saving image files (qvfile.h): opening, recognising the kind, and writing
// through a temporary file so that a failed save never destroys an existing file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qvtoolkit/qvfile.h"
#include "toolkit/io/image_codecs.h"
#include "toolkit/kernel/bitmap_storage.h"
#include "toolkit/kernel/kernel_state.h"

namespace qvt {

namespace {

// Closes the stream on every way out of qvk_load_file. The guard is built before the fopen result
// is tested, so it must tolerate a null stream.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

// Judges by leading bytes alone and rewinds, because the codecs read from the start of the file.
// QV_FILE_AUTO here means that neither signature matched, which includes files too short to tell.
int32_t sniff(std::FILE* file)
{
    unsigned char head[8] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == 8 && std::memcmp(head, png, 8) == 0)
        return QV_FILE_PNG;
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return QV_FILE_JPEG;
    return QV_FILE_AUTO;
}

// Takes what follows the last dot of the whole path, ignoring case: "scan.v2.JPG" gives "jpg",
// while "a.jpg/scan" gives "jpg/scan" and does not match.
bool has_jpeg_extension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpg" || ext == "jpeg";
}

// Mode for a new file: what creat() would give under the current umask (read from the
// process status, since setting the umask to read it would race with other threads).
mode_t default_file_mode()
{
    // This value stays in force when the status file cannot be opened or has no Umask line.
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::strncmp(line, "Umask:", 6) == 0)
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        std::fclose(status);
    }
    // A umask of 027, for example, gives 0640.
    return 0666 & ~mask;
}

}  // namespace

}  // namespace qvt

extern "C" {

int32_t qvk_load_file(QvBitmap* bmp, uint32_t size, const char* path, int32_t format)
{
    using namespace qvt;
    if (path == nullptr || !is_writable(bmp, sizeof *bmp))
        return QV_ERR_INV_PARAMETER;
    if (size != QV_BITMAP_RECORD_SIZE)
        return QV_ERR_BAD_SIZE;
    if (format < QV_FILE_AUTO || format > QV_FILE_JPEG)
        return QV_ERR_INV_PARAMETER;
    kernel_tick();
    FileCloser file{std::fopen(path, "rb")};
    if (file.file == nullptr)
        return QV_ERR_FILE_OPEN;
    const int32_t kind = sniff(file.file);
    // An explicit format must agree with the content; it cannot force a codec onto the other kind.
    if (kind == QV_FILE_AUTO || (format != QV_FILE_AUTO && format != kind))
        return QV_ERR_FILE_FORMAT;
    QvBitmap made{};
    const int32_t rc = kind == QV_FILE_PNG ? read_png(file.file, made) : read_jpeg(file.file, made);
    if (rc != QV_SUCCESS)
        return rc;
    // Copied only after a successful read, so a failed load leaves the caller's record as it was.
    std::memcpy(bmp, &made, sizeof made);
    return QV_SUCCESS;
}

int32_t qvk_save_file(const QvBitmap* bmp, const char* path, int32_t format, int32_t quality)
{
    using namespace qvt;
    int32_t rc = validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    // Quality 0 is accepted: write_jpeg replaces it with its default of 90.
    if (path == nullptr || *path == '\0' || format < QV_FILE_AUTO || format > QV_FILE_JPEG || quality < 0 || quality > 100)
        return QV_ERR_INV_PARAMETER;
    const std::string target(path);
    if (format == QV_FILE_AUTO)
        format = has_jpeg_extension(target) ? QV_FILE_JPEG : QV_FILE_PNG;
    // The temporary sits in the target's directory because rename cannot cross file systems.
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return QV_ERR_FILE_OPEN;
    // mkstemp creates the file readable by its owner only, and rename would carry that mode over
    // to the target.
    fchmod(fd, default_file_mode());
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return QV_ERR_FILE_OPEN;
    }
    rc = format == QV_FILE_JPEG ? write_jpeg(file, *bmp, quality) : write_png(file, *bmp);
    // Buffered bytes may fail only when flushed. An earlier codec error is kept, as it says more.
    if (std::fflush(file) != 0 || std::ferror(file))
        rc = rc == QV_SUCCESS ? QV_ERR_FILE_WRITE : rc;
    // fclose stands first in the condition so that it runs even after a failure.
    if (std::fclose(file) != 0 && rc == QV_SUCCESS)
        rc = QV_ERR_FILE_WRITE;
    // The existing target is replaced only here, once everything has been written and closed.
    if (rc == QV_SUCCESS && std::rename(temp.c_str(), target.c_str()) != 0)
        rc = QV_ERR_FILE_WRITE;
    if (rc != QV_SUCCESS)
        unlink(temp.c_str());
    return rc;
}

}  // extern "C"
