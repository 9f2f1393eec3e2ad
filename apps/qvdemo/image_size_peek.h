// The pixel count a PNG or JPEG file declares in its header, read before anything is decoded,
// so that a huge picture is refused at once instead of after allocating it.
#pragma once

#include <optional>
#include <string>

namespace qvdemo {

// width x height from the PNG header or the JPEG frame header; none when the file is neither
// (or too short to say): the loader then gives the reason.
std::optional<long long> PeekPixelCount(const std::string& path);

}  // namespace qvdemo
