/*
 * Shows one folder at a time and turns what the user picks or types into a path, a filter index
 * and a read-only flag. Navigate is the way into a folder: it sets folder_, rebuilds the list of
 * parents and calls Refill, which reads entries_ through CurrentFilter. OnCommand handles the
 * lists and the up button, while OK reaches OnOk, where DecideFileName settles what the name box
 * means. An accepted name fills answer_ and ends the run with IDOK, and Run then copies it out.
 */
#include "platform/commdlg/file_dialog_window.h"

#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/msgbox/message_box.h"
#include "qvplatform/qvp_automation.h"

namespace qvp {

namespace {

constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kEditStyle = kTab | ES_AUTOHSCROLL;
// There is no sorting style here: SelectedEntry uses a row number as an index into entries_, so
// the rows must stay in the order Refill adds them.
constexpr DWORD kListStyle = kTab | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kComboStyle = kTab | CBS_DROPDOWNLIST;
constexpr SIZE kSizeDlu{280, 172};

// The layout, in dialog units.
std::array<DialogItem, 12> Items(bool save) {
  // The array size of 12 must match the rows. A row too few would leave a zeroed item whose null
  // className goes to CreateCustomItem, which is not overridden here and so fails the dialog.
  return {{
      {"Static", save ? "Save &in:" : "Look &in:", stc4, 7, 7, 42, 8, SS_LEFT},
      {"ComboBox", "", cmb2, 52, 5, 166, 120, kComboStyle},
      {"Button", "&Up", psh1, 222, 4, 50, 14, kTab | BS_PUSHBUTTON},
      {"ListBox", "", lst1, 7, 23, 265, 92, kListStyle, WS_EX_CLIENTEDGE},
      {"Static", "File &name:", stc3, 7, 126, 50, 8, SS_LEFT},
      {"Edit", "", edt1, 60, 124, 154, 12, kEditStyle, WS_EX_CLIENTEDGE},
      {"Button", save ? "&Save" : "&Open", IDOK, 222, 123, 50, 14, kTab | BS_DEFPUSHBUTTON},
      {"Static", "Files of &type:", stc2, 7, 144, 50, 8, SS_LEFT},
      {"ComboBox", "", cmb1, 60, 142, 154, 100, kComboStyle},
      {"Button", "Cancel", IDCANCEL, 222, 141, 50, 14, kTab | BS_PUSHBUTTON},
      {"Button", "Open as &read-only", chx1, 60, 158, 100, 10, kTab | BS_AUTOCHECKBOX},
      {"Button", "&Help", pshHelp, 222, 157, 50, 14, kTab | BS_PUSHBUTTON},
  }};
}

std::string ListText(const FolderEntry& e) { return e.isFolder ? "[" + e.name + "]" : e.name; }

std::string WorkingFolder() {
  std::error_code ec;
  const auto p = std::filesystem::current_path(ec);
  return ec ? std::string("/") : p.string();
}

const FileFilter kAllFiles{"All Files (*.*)", {"*.*"}};

}  // namespace

FileDialogWindow::FileDialogWindow(FileDialogSetup setup) : setup_(std::move(setup)) {
  // The fallback comes before the clamp, which needs an upper bound of at least 0. With three
  // filters an index of 7 becomes 2.
  if (setup_.filters.empty()) setup_.filters.push_back(kAllFiles);
  setup_.filterIndex = std::clamp(setup_.filterIndex, 0, static_cast<int>(setup_.filters.size()) - 1);
  folder_ = NormalisePath(setup_.folder.empty() || setup_.folder[0] != '/' ? JoinPath(WorkingFolder(), setup_.folder)
                                                                          : setup_.folder);
}

std::string FileDialogWindow::Title() const {
  if (!setup_.title.empty()) return setup_.title;
  return setup_.save ? "Save As" : "Open";
}

int FileDialogWindow::Run(HWND owner, FileDialogAnswer* answer) {
  const auto items = Items(setup_.save);
  const int result = RunModal(owner, Title(), kSizeDlu, items);
  if (result == IDOK && answer) *answer = answer_;
  return result;
}

bool FileDialogWindow::OnInit() {
  for (size_t i = 0; i < setup_.filters.size(); ++i) {
    SendMessage(Item(cmb1), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(setup_.filters[i].description.c_str()));
  }
  SendMessage(Item(cmb1), CB_SETCURSEL, static_cast<WPARAM>(setup_.filterIndex), 0);
  if (setup_.flags & OFN_HIDEREADONLY) ShowWindow(Item(chx1), SW_HIDE);
  // Set even when the box is hidden, because OnOk reads it either way: OFN_READONLY passed with
  // OFN_HIDEREADONLY comes back in the answer.
  SendMessage(Item(chx1), BM_SETCHECK, (setup_.flags & OFN_READONLY) ? 1 : 0, 0);
  if (!(setup_.flags & OFN_SHOWHELP)) ShowWindow(Item(pshHelp), SW_HIDE);
  SetItemText(edt1, setup_.fileName);
  // The dialog is not visible yet, so a start folder that cannot be opened raises no message box
  // and the working folder is tried instead.
  if (!Navigate(folder_)) Navigate(WorkingFolder());
  FocusNameBox();
  return true;
}

// The name box with its whole text selected, so that typing replaces it.
void FileDialogWindow::FocusNameBox() {
  SetFocus(Item(edt1));
  SendMessage(Item(edt1), EM_SETSEL, 0, -1);
}

const FileFilter& FileDialogWindow::CurrentFilter() const {
  if (usingTypedPattern_) return typedPattern_;
  return setup_.filters[static_cast<size_t>(setup_.filterIndex)];
}

bool FileDialogWindow::Navigate(const std::string& folder) {
  const std::string target = NormalisePath(folder);
  std::error_code ec;
  // Checked before anything changes, so a refusal leaves folder_ and both lists as they were.
  // Listing a folder needs read permission, and reaching its entries needs search permission
  // (X_OK).
  if (!std::filesystem::is_directory(target, ec) || ::access(target.c_str(), R_OK | X_OK) != 0) {
    if (hwnd() && IsWindowVisible(hwnd())) {
      MessageBox(hwnd(), (target + " is not accessible.\n\nAccess is denied.").c_str(), Title().c_str(),
                 MB_OK | MB_ICONHAND);
    }
    return false;
  }
  folder_ = target;
  HWND chain = Item(cmb2);
  SendMessage(chain, CB_RESETCONTENT, 0, 0);
  // Row i of the combo box stands for parts[i]: OnCommand rebuilds the same chain from folder_ to
  // turn the selected row into a path.
  const std::vector<std::string> parts = FolderChain(folder_);
  for (size_t i = 0; i < parts.size(); ++i) {
    // Each level indented under its parent, as the classic folder list shows them.
    const std::string text = std::string(2 * i, ' ') + (i == 0 ? "/" : NameOf(parts[i]));
    SendMessage(chain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessage(chain, CB_SETCURSEL, parts.size() - 1, 0);
  EnableWindow(Item(psh1), folder_ != "/");
  Refill();
  return true;
}

void FileDialogWindow::Refill() {
  entries_ = ListFolder(folder_, CurrentFilter());
  HWND list = Item(lst1);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const FolderEntry& e : entries_) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ListText(e).c_str()));
  }
}

int FileDialogWindow::SelectedEntry() const {
  const LRESULT sel = SendMessage(Item(lst1), LB_GETCURSEL, 0, 0);
  return sel >= 0 && static_cast<size_t>(sel) < entries_.size() ? static_cast<int>(sel) : -1;
}

bool FileDialogWindow::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case lst1: {
      const int sel = SelectedEntry();
      if (sel < 0) return true;
      const FolderEntry& e = entries_[static_cast<size_t>(sel)];
      // Selecting a folder leaves the name box alone, so a name typed for saving survives
      // browsing.
      if (code == LBN_SELCHANGE && !e.isFolder) SetItemText(edt1, e.name);
      if (code == LBN_DBLCLK) {
        // Navigate refills entries_ when it succeeds and leaves e dangling, so e must not be read
        // after that call.
        if (e.isFolder) Navigate(JoinPath(folder_, e.name));
        else OnOk();
      }
      return true;
    }
    case cmb2:
      if (code == CBN_SELCHANGE) {
        const LRESULT sel = SendMessage(Item(cmb2), CB_GETCURSEL, 0, 0);
        const std::vector<std::string> parts = FolderChain(folder_);
        if (sel >= 0 && static_cast<size_t>(sel) < parts.size()) Navigate(parts[static_cast<size_t>(sel)]);
      }
      return true;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        const LRESULT sel = SendMessage(Item(cmb1), CB_GETCURSEL, 0, 0);
        if (sel >= 0 && static_cast<size_t>(sel) < setup_.filters.size()) setup_.filterIndex = static_cast<int>(sel);
        usingTypedPattern_ = false;
        Refill();
      }
      return true;
    case psh1:
      if (code == BN_CLICKED) Navigate(FolderOf(folder_).empty() ? "/" : FolderOf(folder_));
      return true;
    // OK and Cancel arrive here too; answering false lets the base class call OnOk or end the run.
    default:
      return false;
  }
}

void FileDialogWindow::OnOk() {
  // Enter on a folder in the list opens it, as a double click would.
  if (GetFocus() == Item(lst1)) {
    const int sel = SelectedEntry();
    if (sel >= 0 && entries_[static_cast<size_t>(sel)].isFolder) {
      Navigate(JoinPath(folder_, entries_[static_cast<size_t>(sel)].name));
      return;
    }
  }
  const FileNameDecision d =
      DecideFileName(folder_, ItemText(edt1), FileNameRules{setup_.save, setup_.flags, setup_.defaultExt});
  switch (d.kind) {
    case FileNameDecision::Ignore:
      return;
    case FileNameDecision::Navigate:
      // The box is emptied only after a successful move; a folder that cannot be opened stays
      // there to be corrected.
      if (Navigate(d.path)) SetItemText(edt1, "");
      return;
    case FileNameDecision::ApplyPattern:
      // Typing "*.txt;*.md" lists the files matching either pattern. setup_.filterIndex stays as
      // it was, and that is what the answer reports.
      typedPattern_ = FileFilter{d.path, SplitPatterns(d.path)};
      usingTypedPattern_ = true;
      Refill();
      return;
    case FileNameDecision::Refuse:
      MessageBox(hwnd(), d.message.c_str(), Title().c_str(), d.boxType);
      FocusNameBox();
      return;
    case FileNameDecision::Ask:
      // An answer other than Yes goes back to the name box; Yes falls through to the acceptance
      // below.
      if (MessageBox(hwnd(), d.message.c_str(), Title().c_str(), d.boxType) != IDYES) {
        FocusNameBox();
        return;
      }
      [[fallthrough]];
    case FileNameDecision::Accept:
      answer_.path = d.path;
      answer_.filterIndex = setup_.filterIndex;
      answer_.readOnly = SendMessage(Item(chx1), BM_GETCHECK, 0, 0) != 0;
      End(IDOK);
      return;
  }
}

void FileDialogWindow::TypeAndConfirm(const std::string& path) {
  SetItemText(edt1, path);
  // OnOk looks at the focus: with a folder selected in a focused list it would open that folder
  // and not read the typed path.
  SetFocus(Item(edt1));
  PostMessage(hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK)));
}

// Before the loop waits: a script may have armed the answer (Cancel, or a path typed and confirmed).
void FileDialogWindow::OnIdle() {
  if (auto armed = automation::TakeAnswer("file")) {
    // A code other than IDCANCEL means there is a path to type, which then passes the same checks
    // as a user's entry.
    if (armed->code == IDCANCEL) End(IDCANCEL);
    else TypeAndConfirm(armed->text);
  }
}

}  // namespace qvp
