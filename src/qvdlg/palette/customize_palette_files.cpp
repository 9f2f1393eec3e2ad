// New, Open, Save and Save As of the palette editor.
#include "platform/commdlg/file_dialog.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/palette/palette_file.h"
#include "qvdlg/palette/palette_file_format.h"
#include "qvdlg/resources/customize_palette_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace qvdlg::customize_palette;

namespace {

// Blank input gives an empty string. For a space, a.pal and a line break, first is 1 and the last
// kept position 5, so 5 characters remain.
std::string Trimmed(const std::string& s)
{
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

// Unsaved changes of a non-empty palette are dropped only after question 118/119.
bool CQVCustomizePaletteDlg::AskDiscard()
{
    // The question is asked only when both conditions hold, so an emptied list is dropped silently
    // even with modified_ still set.
    return !(modified_ && edit_list_.GetCount() > 0) || Ask(118, 119);
}

void CQVCustomizePaletteDlg::NewPalette()
{
    if (!AskDiscard())
        return;
    untitled_ = true;
    file_name_.clear();
    edit_list_.Clear();
    EnableForContents();
}

// The edited palette stays as it is until a file has been chosen, the discard question passed and
// the file read; a failed read has already shown its own message box.
void CQVCustomizePaletteDlg::OpenPalette()
{
    const std::string filter = KernelText(104);
    FileDialog dialog(true, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                      filter.c_str(), hwnd());
    if (dialog.DoModal() != IDOK)
        return;
    if (!AskDiscard())
        return;
    const std::string path = Trimmed(dialog.GetPathName());
    // Read into a copy: a file that fails part-way leaves the edited palette as it was.
    std::vector<uint32_t> colors;
    for (int i = 0; i < edit_list_.GetCount(); ++i)
        colors.push_back(edit_list_.GetColor(i));
    if (palette::ReadPaletteFile(hwnd(), path, colors) != 1)
        return;
    // Cleared first because SetColors writes only the given range: 3 colours over an old list of
    // 10 would leave 7 old ones behind. An empty file skips the call, whose last index would be
    // −1.
    edit_list_.Clear();
    if (!colors.empty())
        edit_list_.SetColors(colors.data(), 0, static_cast<int>(colors.size()) - 1);
    file_name_ = path;
    modified_ = false;
    untitled_ = false;
    EnableForContents();
    for (int id : {kSaveAsButton, kSaveButton, kNewButton, kApplyBox})
        EnableItem(id, true);
    if (flags_ & kFlagOkCancel)
        EnableItem(IDOK, true);
}

bool CQVCustomizePaletteDlg::WritePalette(const std::string& path)
{
    std::vector<uint32_t> colors;
    for (int i = 0; i < edit_list_.GetCount() && i < palette::kMaxPaletteColors; ++i)
        colors.push_back(edit_list_.GetColor(i));
    // A failure has already been reported to the user when this answers false, so the callers only
    // leave modified_ as it is.
    return palette::WritePaletteFile(hwnd(), path, colors) == 1;
}

void CQVCustomizePaletteDlg::SavePalette()
{
    if (untitled_)
        return SavePaletteAs();
    if (WritePalette(file_name_))
        modified_ = false;
}

void CQVCustomizePaletteDlg::SavePaletteAs()
{
    const std::string filter = KernelText(107);
    FileDialog dialog(false, palette::kPaletteExtension, nullptr,
                      OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter.c_str(), hwnd());
    if (dialog.DoModal() != IDOK)
        return;
    file_name_ = Trimmed(dialog.GetPathName());
    // modified_ and untitled_ change only after a successful write, so after a failed one
    // AskDiscard still asks about unsaved changes.
    if (!file_name_.empty() && WritePalette(file_name_)) {
        modified_ = false;
        untitled_ = false;
    }
}

}  // namespace qvdlg
