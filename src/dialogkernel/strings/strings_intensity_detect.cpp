// Intensity Detect dialog (template 7800).
#include "dialogkernel/strings/string_entry.h"

namespace qvdk {

namespace {
constexpr StringEntry kIntensityDetect[] = {
    {1205, u8"Intensity Detect"},  // title
    {1206, u8"Low:"},              // group 7806
    {1207, u8"High:"},             // group 7805
    {1208, u8"&Channel:"},         // 7813
    {1209, u8"&In:"},              // 7814
    {1210, u8"&Out:"},             // 7815
    {1211, u8"Intensity"},         // list 7816, item data 0
    {1212, u8"Color Channels"},    // list 7816, item data 1
    {1213, u8"Color:"},            // group 7809
    {1214, u8"&Red"},              // 7810
    {1215, u8"&Green"},            // 7811
    {1216, u8"&Blue"},             // 7812
};
}  // namespace

std::span<const StringEntry> IntensityDetectStrings() { return kIntensityDetect; }

}  // namespace qvdk
