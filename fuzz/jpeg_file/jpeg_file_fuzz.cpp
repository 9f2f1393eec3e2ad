// libFuzzer target: any bytes loaded through the public loader as a JPEG file.
#include "support/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::FuzzImageFile(QV_FILE_JPEG, data, size);
    return 0;
}
