// One dialog run as a host does it: the record filled for the host's image, the preview
// callback registered, the export called. Headless there is nobody to press the buttons,
// so a scripted user sets the value and presses OK.
#pragma once

#include <optional>
#include <string>

#include "dialog_table.h"
#include "host_image.h"

namespace qvdemo {

struct HostRunResult {
    int32_t code = 0;           // the export's answer
    std::string failure;        // the script's failures (headless), "" when none
    std::string record_after;
};

// `value`: the setting to start from (interactive) or to type (scripted).
HostRunResult RunDialogOnImage(const DialogRow& row, HostImage& image, std::optional<int> value, QVHWND parent,
                               bool scripted);

// A readable text for an export's answer.
std::string DescribeDialogCode(int32_t code);

}  // namespace qvdemo
