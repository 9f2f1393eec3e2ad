// Disables the windows a modal box or common dialog makes wait, and on destruction
// enables them again (only those it disabled itself, so nested modal runs stay correct).
#pragma once

#include <vector>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ModalOwnerLock {
 public:
  // Disables `owner`'s top-level window; with a null owner and `allTopLevel`, every
  // visible top-level window (a task-modal box).
  ModalOwnerLock(HWND owner, bool allTopLevel = false);
  ~ModalOwnerLock();
  ModalOwnerLock(const ModalOwnerLock&) = delete;
  ModalOwnerLock& operator=(const ModalOwnerLock&) = delete;

  // Enables them again now (the destructor then does nothing).
  void Release();

 private:
  void Disable(HWND w);
  std::vector<HWND> disabled_;
};

}  // namespace qvp
QVP_EXPORT_END
