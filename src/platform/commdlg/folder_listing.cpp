/*
 * Reads one folder for the list and does the path arithmetic around it. Only ListFolder touches
 * the disk; the other functions work on text with '/' as the separator. FolderChain relies on the
 * form NormalisePath returns: a leading slash, and no trailing one except for the root.
 */
#include "platform/commdlg/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qvp {

namespace {

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower needs an unsigned char value, as UTF-8 bytes above 0x7F may be negative in a plain
    // char.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder, const FileFilter& filter) {
  namespace fs = std::filesystem;
  std::vector<FolderEntry> folders, files;
  std::error_code ec;
  // With ec the constructor reports a failure instead of throwing, which gives the empty list.
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
  if (ec) return {};
  for (const fs::directory_entry& entry : it) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    // is_directory follows links, so a link to a folder is listed with the folders. On an error it
    // returns false, and the entry must pass the filter like a file.
    if (entry.is_directory(typeError)) folders.push_back({std::move(name), true});
    else if (MatchesFilter(name, filter)) files.push_back({std::move(name), false});
  }
  auto byName = [](const FolderEntry& a, const FolderEntry& b) { return LessNoCase(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folders.insert(folders.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  return folders;
}

std::vector<std::string> FolderChain(const std::string& folder) {
  std::vector<std::string> chain{"/"};
  const std::string path = NormalisePath(folder);
  // Starts behind the root slash, as "/" is already in the chain. In "/home/me" the slash at 5
  // gives "/home", then the end at 8 gives the whole path.
  size_t pos = 1;
  while (pos < path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    chain.push_back(path.substr(0, slash));
    pos = slash + 1;
  }
  return chain;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // For "/b.txt" the slash is at 0, and cutting there would give an empty string instead of the
  // root.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NormalisePath(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    if (part == "..") {
      // Above the root there is nothing to drop, so "/a/../../b" becomes "/b".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

}  // namespace qvp
