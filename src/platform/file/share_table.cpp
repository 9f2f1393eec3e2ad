/*
 * Keeps one process-wide table of open files, keyed by device and inode, and refuses an open that
 * clashes with a recorded one. AcquireShare checks and records under a single lock, so two threads
 * cannot both pass the check. Its slot must go back to ReleaseShare with the same device and
 * inode.
 */
#include "platform/file/share_table.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qvp::file_detail {

namespace {

struct Holder {
  UINT slot;
  ShareRequest request;
};

struct ShareTable {
  std::mutex mutex;
  std::map<std::pair<uint64_t, uint64_t>, std::vector<Holder>> open;
  UINT nextSlot = 1;
};

ShareTable& Table() {
  static ShareTable table;
  return table;
}

// The classic rule: each side's access must be allowed by the other side's share mode.
bool Compatible(const ShareRequest& held, const ShareRequest& asked) {
  if (asked.read && !held.shareRead) return false;
  // A holder that shares only reading fails a request to write here, whatever that request shares
  // itself.
  if (asked.write && !held.shareWrite) return false;
  if (held.read && !asked.shareRead) return false;
  if (held.write && !asked.shareWrite) return false;
  return true;
}

}  // namespace

UINT AcquireShare(uint64_t device, uint64_t inode, const ShareRequest& request) {
  ShareTable& t = Table();
  std::lock_guard lock(t.mutex);
  // This creates an empty list for a new file, but an empty list cannot conflict, so a refusal
  // never leaves an empty entry behind.
  auto& holders = t.open[{device, inode}];
  for (const Holder& h : holders) {
    if (!Compatible(h.request, request)) return 0;
  }
  UINT slot = t.nextSlot++;
  // Zero means refusal, so the counter skips it when it wraps.
  if (t.nextSlot == 0) t.nextSlot = 1;
  holders.push_back({slot, request});
  return slot;
}

void ReleaseShare(uint64_t device, uint64_t inode, UINT slot) {
  ShareTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.open.find({device, inode});
  if (it == t.open.end()) return;
  std::erase_if(it->second, [slot](const Holder& h) { return h.slot == slot; });
  if (it->second.empty()) t.open.erase(it);
}

}  // namespace qvp::file_detail
