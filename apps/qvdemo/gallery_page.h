// The gallery's index.html: one row per dialog and sample with the dialog's screenshot,
// the Before and After images and the record before and after.
#pragma once

#include <string>
#include <vector>

namespace qvdemo {

struct GalleryEntry {
    std::string dialog, sample;
    std::string dialog_png, before_png, after_png, record_txt;  // file names; empty when missing
    std::string record_before, record_after, result;
    int preview_calls = 0;
    std::vector<std::string> problems;
};

// `launcher`: pictures of the launcher window, shown first.
std::string GalleryPage(const std::vector<GalleryEntry>& entries, const std::vector<std::string>& launcher);

}  // namespace qvdemo
