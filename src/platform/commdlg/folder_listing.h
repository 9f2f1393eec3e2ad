// What the file dialogs list for a folder: its sub-folders (always), then the files that
// match the chosen filter, each group sorted by name without regard to ASCII case.
// Hidden entries (names starting with '.') are left out.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/file_filter.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct FolderEntry {
  std::string name;  // UTF-8, without the folder
  bool isFolder = false;
};

// Empty when the folder cannot be read (missing, no permission).
std::vector<FolderEntry> ListFolder(const std::string& folder, const FileFilter& filter);

// The folder and its ancestors, root first ("/", "/home", "/home/me").
std::vector<std::string> FolderChain(const std::string& folder);

// Joins a folder and a name ("/" stays single); an absolute name stands alone.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path ("/a/b.txt" → "/a", "b.txt" → "").
std::string FolderOf(const std::string& path);
// The last part of a path.
std::string NameOf(const std::string& path);
// Removes "." and ".." parts and doubled slashes of an absolute path, without asking the
// file system (so a missing folder can still be named in a message).
std::string NormalisePath(const std::string& path);

}  // namespace qvp
QVP_EXPORT_END
