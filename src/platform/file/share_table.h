// Private to the file objects: which files this process holds open, with what access and
// what sharing, so that a new open can be refused as a sharing violation.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::file_detail {

struct ShareRequest {
  bool read, write;             // the access asked for
  bool shareRead, shareWrite;   // what the opener lets others do meanwhile
};

// Records an open of file (device, inode); answers its slot (never 0), or 0 when the
// request conflicts with an open already recorded.
UINT AcquireShare(uint64_t device, uint64_t inode, const ShareRequest& request);
void ReleaseShare(uint64_t device, uint64_t inode, UINT slot);

}  // namespace qvp::file_detail
QVP_EXPORT_END
