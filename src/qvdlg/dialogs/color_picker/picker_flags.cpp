/*
 * Translates between the record's flag bits and the view kinds and display models by scanning two
 * constant tables. Lookups compare whole values, so combined bits match no row; a miss gives 0,
 * except when choosing a view, where table order decides the fallback.
 */
#include "qvdlg/dialogs/color_picker/picker_flags.h"

namespace qvdlg::picker {

namespace {

struct KindBit {
    int kind;
    uint32_t bit;
};
// In the fallback order.
constexpr KindBit kViews[] = {{1, 0x10}, {4, 0x80}, {2, 0x20}, {3, 0x40}, {7, 0x100}, {5, 0x200}, {6, 0x400}};
constexpr KindBit kDisplays[] = {{1, 0x800}, {4, 0x1000}, {5, 0x2000}, {2, 0x4000}, {3, 0x8000}, {7, 0x10000}};

}  // namespace

uint32_t ViewBitOfKind(int kind)
{
    for (const KindBit& v : kViews)
        if (v.kind == kind)
            return v.bit;
    return 0;
}

int ChooseViewKind(int32_t view_flag, uint32_t flags)
{
    // A view flag of -1, as written back for kind 8, equals no row's bit and so reaches the
    // fallback below.
    for (const KindBit& v : kViews)
        if (static_cast<uint32_t>(view_flag) == v.bit && (flags & v.bit))
            return v.kind;
    for (const KindBit& v : kViews)
        if (flags & v.bit)
            return v.kind;
    return 1;
}

int32_t ViewFlagAfterOk(int kind)
{
    return kind == 8 ? -1 : static_cast<int32_t>(ViewBitOfKind(kind));
}

uint32_t DisplayBitOfModel(int model)
{
    for (const KindBit& d : kDisplays)
        if (d.kind == model)
            return d.bit;
    return 0;
}

int DisplayModelOfBit(uint32_t bit)
{
    for (const KindBit& d : kDisplays)
        if (d.bit == bit)
            return d.kind;
    return 0;
}

}  // namespace qvdlg::picker
