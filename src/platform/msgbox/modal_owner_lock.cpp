/*
 * Windows pass through Disable, which records only those it changed itself, so that Release
 * enables exactly that list and leaves alone the windows an outer modal run had disabled.
 */
#include "platform/msgbox/modal_owner_lock.h"

#include "platform/core/window_api.h"

namespace qvp {

ModalOwnerLock::ModalOwnerLock(HWND owner, bool allTopLevel) {
  if (owner && IsWindow(owner)) {
    Disable(GetAncestor(owner, GA_ROOT));
  } else if (allTopLevel) {
    EnumWindows([](HWND w, LPARAM self) {
      if (IsWindowVisible(w)) reinterpret_cast<ModalOwnerLock*>(self)->Disable(w);
      return TRUE;
    }, reinterpret_cast<LPARAM>(this));
  }
}

ModalOwnerLock::~ModalOwnerLock() { Release(); }

void ModalOwnerLock::Release() {
  for (HWND w : disabled_) {
    // A window may have been destroyed during the modal run, so its handle is checked before use.
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
  disabled_.clear();
}

void ModalOwnerLock::Disable(HWND w) {
  if (w == nullptr || !IsWindowEnabled(w)) return;  // an outer modal run already holds it
  EnableWindow(w, FALSE);
  disabled_.push_back(w);
}

}  // namespace qvp
