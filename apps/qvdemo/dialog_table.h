// Every dialog the library exports, one row each. A row the demo can drive carries a
// factory for its session: the host code that fills the dialog's record as a host would,
// calls the export, describes the record as text and plays the gallery's user. A dialog
// added to the library adds one row here (and a session class when its record is new).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host_image.h"
#include "qvplatform/qvp_types.h"
#include "qvtoolkit/qvbitmap.h"

namespace qvp::automation {
class Script;
}

namespace qvdemo {

// One picture the gallery takes of a dialog on a sample: appended to the file stem and to the
// sample's title, and the setting its user makes.
struct GallerySetting {
    std::string slug;
    std::string title;
    int value;
};

class DialogSession {
public:
    virtual ~DialogSession() = default;
    // Fills the record for `image` (owned by the host for the whole run).
    virtual void Fill(QvBitmap* image) = 0;
    // Sets the dialog's main setting in the record (the direct mode's --value).
    virtual void SetValue(int value) = 0;
    // Calls the export with the record; answers its result code.
    virtual int32_t Call(QVHWND parent) = 0;
    // The record as readable text, one field a line.
    virtual std::string RecordText() const = 0;
    // The gallery's user changing the setting to `value` (the preview then follows).
    virtual void ChangeSetting(qvp::automation::Script& script, int value) const = 0;
    // The gallery's pictures on a sample of `sample_bits` bits per pixel: one, with the
    // row's value, unless the dialog shows more.
    virtual std::vector<GallerySetting> GallerySettings(int sample_bits, int gallery_value) const
    {
        return {{"", "", gallery_value}};
    }
    // Further pictures for the gallery, saved as `base` + "-….png" (none by default).
    virtual void AddGalleryShots(qvp::automation::Script& /*script*/, const std::string& /*base*/) const {}
};

struct DialogRow {
    const char* name;          // as the launcher shows it
    const char* slug;          // command-line name and file-name stem
    const char* export_name;   // the C function a host calls
    // Calls the export with the smallest valid record (no bitmap, no flags): a dialog that
    // is not built yet answers QVDLG_ERR_NOT_RUN at once.
    int32_t (*probe)();
    // Null while the demo has no host code for this dialog.
    std::unique_ptr<DialogSession> (*make_session)();
    int gallery_value;         // what the gallery's user sets
    uint32_t samples = kClassicSamples;  // the samples the gallery runs it on (SampleBit mask)
};

const std::vector<DialogRow>& DialogTable();
// The row whose slug or name matches (case-insensitively); null when none.
const DialogRow* FindDialog(const std::string& name);

// Probes every row with a session under an empty automation script (headless only: a
// built dialog is closed at once by the driver) and answers those whose export runs.
std::vector<const DialogRow*> AvailableDialogs();

}  // namespace qvdemo
