// The sample's settings dialog: a framework dialog built from template 100 of the sample's
// resource module, with a bound name edit (upper case, at most 12 characters) and check box.
#pragma once

#include <string>

#include "platform/framework/control_objects.h"
#include "platform/framework/dialog.h"

namespace sample {

enum : int {
    kSampleTemplateId = 100,
    kNameEdit = 101,
    kShowGrid = 102,
    kPanel = 103,
};

// Registers the sample's resources and makes them current.
void UseSampleResources();

class SettingsDialog : public qvp::fw::Dialog {
public:
    explicit SettingsDialog(qvp::fw::WindowObject* parent = nullptr) : qvp::fw::Dialog(kSampleTemplateId, parent) {}

    std::string name = "sample";
    int showGrid = 0;

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override;

private:
    // The name edit after its set-up at attachment: a 12-character limit.
    class NameEdit : public qvp::fw::EditObject {
    protected:
        void PreSubclassWindow() override { SetLimitText(12); }
    };
    NameEdit nameEdit_;
};

}  // namespace sample
