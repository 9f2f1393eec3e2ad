// The launcher's file questions: Open... and Save As... through the windowing layer's file
// dialogs, offering PNG and JPEG, and the path helpers the caption and the folder memory use.
#pragma once

#include <optional>
#include <string>

#include "qvplatform/qvp_types.h"

namespace qvdemo {

// Asks for an image to open (`save` false: the file must exist) or a name to save as (`save`
// true: ".png" is added to a name without an extension; replacing a file is asked first).
// Starts in `folder` ("" for the working folder) with `name` filled in. None on Cancel.
std::optional<std::string> AskImagePath(QVHWND owner, bool save, const std::string& folder, const std::string& name);

std::string FileNameOf(const std::string& path);  // "photo.png" of "/a/b/photo.png"
std::string FolderOf(const std::string& path);    // "/a/b"; "" for a bare name

}  // namespace qvdemo
