/*
 * Asks for an image path through the system-style open and save dialogs, and splits paths at their
 * last slash. One function fills the dialog's structure for both questions, with `save` choosing
 * the flags, the default extension and the call.
 */
#include "editor_files.h"

#include <vector>

#include "platform/commdlg/file_dialog.h"

namespace qvdemo {

namespace {

// "desc\0patterns\0...\0\0": the file dialogs' filter form.
const char kFilter[] =
    "Images (*.png;*.jpg;*.jpeg)\0*.png;*.jpg;*.jpeg\0PNG images (*.png)\0*.png\0JPEG images (*.jpg;*.jpeg)\0"
    "*.jpg;*.jpeg\0";

}  // namespace

std::optional<std::string> AskImagePath(QVHWND owner, bool save, const std::string& folder, const std::string& name)
{
    // The buffer goes both ways: it carries the suggested name in and the chosen path out. At most
    // 4095 characters of the name are copied, so the last zero always ends the string.
    std::vector<char> buffer(4096, '\0');
    name.copy(buffer.data(), buffer.size() - 1);
    qvp::OPENFILENAME ofn{};
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<qvp::DWORD>(buffer.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrDefExt = save ? "png" : nullptr;
    ofn.Flags = qvp::OFN_HIDEREADONLY | qvp::OFN_PATHMUSTEXIST |
                (save ? qvp::OFN_OVERWRITEPROMPT | qvp::OFN_NOREADONLYRETURN : qvp::OFN_FILEMUSTEXIST);
    const qvp::BOOL ok = save ? qvp::GetSaveFileName(&ofn) : qvp::GetOpenFileName(&ofn);
    if (!ok)
        return std::nullopt;
    return std::string(buffer.data());
}

std::string FileNameOf(const std::string& path)
{
    // A path that ends in a slash gives an empty name.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return "";
    // For "/photo.png" the slash is at 0, and substr would give "", which means a bare name; the
    // root is therefore answered as "/".
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace qvdemo
