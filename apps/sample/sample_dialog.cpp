/*
 * Describes the settings dialog as constant data and ties its controls to the members of
 * SettingsDialog. UseSampleResources has to run before the dialog is created, because it registers
 * both the panel's window class, which the template names, and the module that holds the template.
 * DoDataExchange then links the edit and the check box to the dialog's fields.
 */
#include "sample_dialog.h"

#include <array>

#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/resources/resource_module.h"
#include "shapes_panel.h"

namespace sample {
namespace {

using namespace qvp;

constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The label stands directly before the edit because, by Win32 dialog convention, a static's
// mnemonic moves the focus to the next control that accepts it.
const std::array<DialogItemTemplate, 6> kItems{{
    {"Static", "&Name:", -1, 7, 9, 30, 8, WS_CHILD | WS_VISIBLE},
    {"Edit", "", kNameEdit, 40, 7, 100, 12, kTab | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {"Button", "Show &grid", kShowGrid, 150, 8, 60, 10, kTab | BS_AUTOCHECKBOX},
    {kShapesPanelClass, "Ellipse, hatched rectangle and polygon", kPanel, 7, 26, 203, 78, WS_CHILD | WS_VISIBLE,
     WS_EX_CLIENTEDGE},
    {"Button", "OK", IDOK, 106, 112, 50, 14, kTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {"Button", "Cancel", IDCANCEL, 160, 112, 50, 14, kTab},
}};

const DialogTemplate kSettings{kSampleTemplateId, "Sample window",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE,
                               WS_EX_CONTEXTHELP, 0, 0, 217, 133, "MS Sans Serif", 8, kItems};

const std::array<DialogTemplate, 1> kTemplates{kSettings};
const ResourceModule kModule{"qvsample", kTemplates};

}  // namespace

void UseSampleResources()
{
    RegisterShapesPanel();
    SetResourceHandle(RegisterResourceModule(&kModule));
}

void SettingsDialog::DoDataExchange(qvp::fw::DataExchange& dx)
{
    // The edit is bound to nameEdit_ ahead of the text exchange, as that object carries the length
    // limit.
    qvp::fw::ExchangeControl(dx, kNameEdit, nameEdit_);
    qvp::fw::ExchangeText(dx, kNameEdit, name);
    qvp::fw::ExchangeCheck(dx, kShowGrid, showGrid);
}

}  // namespace sample
