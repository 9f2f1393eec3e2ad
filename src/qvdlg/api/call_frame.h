// The call frame an export runs once its entry checks have passed: wrap the host's parent,
// build the dialog on this stack, hand it the help callback, let it read the record, run it
// modally, let it write the record back after OK, and turn the outcome into the export's
// result code. Nothing is kept between calls.
//
// The frame is a template over the parent wrapper and the dialog class, so each export
// instantiates it with its own dialog and the tests with stand-ins:
//   Scope: Scope(QVHWND) attaches a framework window object to the handle (never destroying
//     it); get() answers that object; Detach() lets go (also done by the destructor).
//   Dialog: SetHelpCallback(QvHelpCallback, void*); int32_t ReadRecord(void*);
//     intptr_t DoModal() (1 OK, 2 Cancel, anything else failure); int32_t WriteRecord(void*).
//     Processing dialogs are constructed as (template ID, parent object, host bitmap or null,
//     help ID), Customize Palette as (parent object, record flags), the colour picker as
//     (parent object).
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/system/memory_check.h"
#include "qvdlg/api/export_table.h"
#include "qvdlg/qvdlg.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg::api {

// Records come from the host and need not be aligned: fields are read and written byte-wise.
template <typename T>
T RecordField(const void* record, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

template <typename T>
void SetRecordField(void* record, size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// The help callback and its data are the last two fields of every record.
inline size_t HelpOffset(const ExportInfo& info) { return info.record_size - 2 * sizeof(void*); }
inline size_t HelpDataOffset(const ExportInfo& info) { return info.record_size - sizeof(void*); }

// The modal run's answer after OK's write-back answered `written`.
inline int32_t ResultOfRun(intptr_t run, int32_t written_or_zero)
{
    if (run == 1)
        return written_or_zero == 1 ? QVDLG_OK : written_or_zero;
    return run == 2 ? QVDLG_CANCEL : QVDLG_ERR_NOT_RUN;
}

// Processing dialogs (Window Level included: it is built without the bitmap and reads it
// from the record itself). Color Resolution hands the host a duplicate of its palette.
template <class Scope, class Dialog>
int32_t RunProcessingFrame(const ExportInfo& info, QVHWND parent, void* record)
{
    Scope scope(parent);                                                      // 5
    QvBitmap* bitmap = info.kind == EntryKind::WindowLevel
                           ? nullptr
                           : RecordField<QvBitmap*>(record, offsetof(QvSliderParams, bitmap));
    // Without flag bits 0 and 2 the entry checks leave the bitmap field alone: one that
    // cannot be read is no bitmap.
    if (bitmap != nullptr && !qvp::IsMemoryAccessible(bitmap, sizeof *bitmap, false))
        bitmap = nullptr;
    Dialog dialog(info.template_id, scope.get(), bitmap, info.help_id);       // 6
    dialog.SetHelpCallback(RecordField<QvHelpCallback>(record, HelpOffset(info)),
                           RecordField<void*>(record, HelpDataOffset(info)));  // 7
    const int32_t read = dialog.ReadRecord(record);                           // 8
    if (read != 1) {
        scope.Detach();
        return read;
    }
    const intptr_t run = dialog.DoModal();                                    // 9
    scope.Detach();
    if (run != 1)                                                             // 10
        return ResultOfRun(run, 0);
    const int32_t written = dialog.WriteRecord(record);
    if (written != 1)
        return written;
    if (info.template_id == 3500) {  // Color Resolution: the host owns a duplicate palette
        constexpr size_t kPalette = offsetof(QvColorResParams, palette);
        if (auto palette = RecordField<QVHPALETTE>(record, kPalette))
            SetRecordField(record, kPalette, qvk_duplicate_palette(palette));
    }
    return QVDLG_OK;
}                                                                             // 11: scope, dialog

// Customize Palette: built with the parent and the record flags; reads the record before it
// gets the help callback, and writes the record itself while it closes.
template <class Scope, class Dialog>
int32_t RunCustomizePaletteFrame(const ExportInfo& info, QVHWND parent, void* record)
{
    Scope scope(parent);
    const uint32_t flags = RecordField<uint32_t>(record, info.flags_offset);
    Dialog dialog(scope.get(), flags);
    const int32_t read = dialog.ReadRecord(record);
    if (read != 1) {
        scope.Detach();
        return read;
    }
    dialog.SetHelpCallback(RecordField<QvHelpCallback>(record, HelpOffset(info)),
                           RecordField<void*>(record, HelpDataOffset(info)));
    const intptr_t run = dialog.DoModal();
    scope.Detach();
    if (run == 1)
        return (flags & 0x10000u) ? QVDLG_OK : QVDLG_OK_NOT_APPLIED;
    return run == 2 ? QVDLG_CANCEL : QVDLG_ERR_NOT_RUN;
}

// The colour picker: built with the parent alone; otherwise the processing frame's steps.
template <class Scope, class Dialog>
int32_t RunColorFrame(const ExportInfo& info, QVHWND parent, void* record)
{
    Scope scope(parent);
    Dialog dialog(scope.get());
    dialog.SetHelpCallback(RecordField<QvHelpCallback>(record, HelpOffset(info)),
                           RecordField<void*>(record, HelpDataOffset(info)));
    const int32_t read = dialog.ReadRecord(record);
    if (read != 1) {
        scope.Detach();
        return read;
    }
    const intptr_t run = dialog.DoModal();
    scope.Detach();
    if (run != 1)
        return ResultOfRun(run, 0);
    const int32_t written = dialog.WriteRecord(record);
    return written == 1 ? QVDLG_OK : written;
}

}  // namespace qvdlg::api
