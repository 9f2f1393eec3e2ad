// The window of the file open and save dialogs: the folder and its parents, an up
// button, the list of sub-folders and of files matching the chosen filter, the name box,
// the filter list and the read-only box; OK applies the rules of file_name_check.h.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/common_dialog_window.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/file_name_check.h"
#include "platform/commdlg/folder_listing.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct FileDialogSetup {
  bool save = false;
  DWORD flags = 0;                   // OFN_*
  std::string title;                 // empty: "Open" or "Save As"
  std::vector<FileFilter> filters;   // empty: one "All Files" filter
  int filterIndex = 0;               // zero-based
  std::string folder;                // absolute; empty: the working folder
  std::string fileName;              // initial text of the name box
  std::string defaultExt;            // without the dot
};

struct FileDialogAnswer {
  std::string path;       // absolute, normalised
  int filterIndex = 0;    // zero-based
  bool readOnly = false;  // the read-only box was ticked
};

class FileDialogWindow : public CommonDialogWindow {
 public:
  explicit FileDialogWindow(FileDialogSetup setup);

  // Runs the dialog; answers IDOK (and fills *answer) or IDCANCEL, or 0 on failure.
  int Run(HWND owner, FileDialogAnswer* answer);

  const std::string& folder() const { return folder_; }
  const std::vector<FolderEntry>& entries() const { return entries_; }
  // Types `path` into the name box and presses OK as a user would (posted, so that any
  // message box it raises runs from the dialog's own loop).
  void TypeAndConfirm(const std::string& path);

 protected:
  bool OnInit() override;
  bool OnCommand(int id, int code, HWND control) override;
  void OnOk() override;
  void OnIdle() override;

 private:
  std::string Title() const;
  bool Navigate(const std::string& folder);
  void Refill();
  const FileFilter& CurrentFilter() const;
  int SelectedEntry() const;
  void FocusNameBox();

  FileDialogSetup setup_;
  std::string folder_;
  std::vector<FolderEntry> entries_;
  FileFilter typedPattern_;  // a pattern typed into the name box, until the filter changes
  bool usingTypedPattern_ = false;
  FileDialogAnswer answer_;
};

}  // namespace qvp
QVP_EXPORT_END
