/*
 * Wraps a POSIX descriptor together with a slot in the process-wide share table; an open object
 * holds both. Open acquires them in steps, undoing the earlier ones on failure, and fills in the
 * members only once everything has succeeded. The I/O methods first check that the file is open
 * and then turn system errors into exceptions carrying the path. Close and Abort both go through
 * Release and differ only in whether a failing close is reported.
 */
#include "platform/file/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "platform/file/share_table.h"

namespace qvp {

namespace {

// A missing file whose folder is missing too is a bad path, as the classic desktop says.
int RefineNotFound(const std::string& path) {
  // With /tmp/none/a.txt and no folder /tmp/none the answer is ENOTDIR; a.txt and /a.txt stay
  // ENOENT, as their folder is the current one or the root.
  if (path.empty()) return ENOTDIR;
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return ENOENT;
  struct stat st{};
  const std::string parent = path.substr(0, slash);
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOTDIR;
  return ENOENT;
}

// Splits the flags into what this object does and what it lets others do: 0x0022 (read-write, deny
// write) gives read, write and shareRead.
file_detail::ShareRequest ShareOf(UINT flags) {
  const UINT access = flags & 0x3;
  file_detail::ShareRequest r{};
  r.read = access == File::modeRead || access == File::modeReadWrite;
  r.write = access == File::modeWrite || access == File::modeReadWrite;
  switch (flags & 0x70) {
    case File::shareDenyWrite: r.shareRead = true; break;
    case File::shareDenyRead: r.shareWrite = true; break;
    case File::shareDenyNone: r.shareRead = r.shareWrite = true; break;
    default: break;  // compat and exclusive share nothing
  }
  return r;
}

}  // namespace

File::File(const std::string& path, UINT openFlags) {
  FileException error;
  if (!Open(path, openFlags, &error)) throw error;
}

File::~File() { Abort(); }

File::File(File&& other) noexcept { *this = std::move(other); }

// The source is left with no descriptor and no slot, so its destructor neither closes the file nor
// frees the share entry now held here.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Abort();
    fd_ = std::exchange(other.fd_, -1);
    access_ = other.access_;
    path_ = std::move(other.path_);
    shareKey_[0] = other.shareKey_[0];
    shareKey_[1] = other.shareKey_[1];
    shareSlot_ = std::exchange(other.shareSlot_, 0);
  }
  return *this;
}

BOOL File::Open(const std::string& path, UINT openFlags, FileException* error) {
  // Whatever was open is closed first, so it is gone even when the new open fails.
  Abort();
  auto fail = [&](int cause, int osError) {
    if (error) *error = FileException(cause, osError, path);
    return FALSE;
  };
  const UINT access = openFlags & 0x3;
  // Refuses the unused access value 3 and share values 0x50 to 0x70 before the file system is
  // touched.
  if (access == 0x3 || (openFlags & 0x70) > shareDenyNone) return fail(FileException::genericException, EINVAL);

  int oflags = O_CLOEXEC | O_NONBLOCK;  // non-blocking only so that opening a FIFO cannot hang
  oflags |= access == modeRead ? O_RDONLY : access == modeWrite ? O_WRONLY : O_RDWR;
  if (openFlags & modeCreate) oflags |= O_CREAT;
  // Truncation waits until the share check has passed: a refused open must not destroy
  // the contents that another file object is protecting.
  const int fd = ::open(path.c_str(), oflags, 0666);
  if (fd < 0) {
    const int e = errno == ENOENT ? RefineNotFound(path) : errno;
    return fail(FileException::OsErrorToCause(e), e);
  }
  struct stat st{};
  // A directory can be opened for reading, so it has to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return fail(FileException::OsErrorToCause(e), e);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  // Keyed by device and inode, not by path, so hard links and different spellings of a path meet
  // the same entry.
  const UINT slot = file_detail::AcquireShare(st.st_dev, st.st_ino, ShareOf(openFlags));
  if (slot == 0) {
    ::close(fd);
    return fail(FileException::sharingViolation, EBUSY);
  }
  if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0) {
    // Saved first, because the clean-up calls may change errno.
    const int e = errno;
    file_detail::ReleaseShare(st.st_dev, st.st_ino, slot);
    ::close(fd);
    return fail(FileException::OsErrorToCause(e), e);
  }
  fd_ = fd;
  access_ = access;
  path_ = path;
  shareKey_[0] = st.st_dev;
  shareKey_[1] = st.st_ino;
  shareSlot_ = slot;
  return TRUE;
}

UINT File::Read(void* buffer, UINT count) {
  RequireOpen();
  if (count == 0) return 0;
  if (buffer == nullptr) ThrowErrno(EFAULT);
  if (access_ == modeWrite) ThrowErrno(EACCES);
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  // One system call may deliver less than asked, so it repeats until count is reached or a read
  // gives 0: for 10 bytes, reads of 4, 4 and 0 answer 8.
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void File::ReadExact(void* buffer, UINT count) {
  // On a short read the bytes already fetched stay in the buffer and the position has moved past
  // them.
  if (Read(buffer, count) != count) throw FileException(FileException::endOfFile, -1, path_);
}

void File::Write(const void* buffer, UINT count) {
  RequireOpen();
  if (count == 0) return;
  if (buffer == nullptr) ThrowErrno(EFAULT);
  if (access_ == modeRead) ThrowErrno(EACCES);
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // Treated as a full disk; retrying a write that makes no progress could loop forever.
    if (n == 0) ThrowErrno(ENOSPC);
    done += static_cast<UINT>(n);
  }
}

uint64_t File::Seek(int64_t offset, UINT from) {
  RequireOpen();
  // An unknown origin becomes -1, which no SEEK_ constant uses, and is reported as badSeek.
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
  if (whence < 0) throw FileException(FileException::badSeek, EINVAL, path_);
  const off_t pos = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (pos < 0) throw FileException(FileException::badSeek, errno, path_);
  return static_cast<uint64_t>(pos);
}

uint64_t File::GetPosition() const {
  RequireOpen();
  const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
  if (pos < 0) throw FileException(FileException::badSeek, errno, path_);
  return static_cast<uint64_t>(pos);
}

uint64_t File::GetLength() const {
  RequireOpen();
  struct stat st{};
  if (::fstat(fd_, &st) != 0) ThrowErrno(errno);
  return static_cast<uint64_t>(st.st_size);
}

void File::SetLength(uint64_t length) {
  RequireOpen();
  if (access_ == modeRead) ThrowErrno(EACCES);
  // off_t is signed, so a larger length would turn negative in the cast.
  if (length > static_cast<uint64_t>(LLONG_MAX)) ThrowErrno(EFBIG);
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

void File::Flush() {
  RequireOpen();
  if (access_ == modeRead) return;
  // EINVAL: the file (a pipe, a device) cannot be synchronised; there is nothing to push.
  if (::fsync(fd_) != 0 && errno != EINVAL) ThrowErrno(errno);
}

void File::Close() {
  if (fd_ < 0) return;
  // Copied because Release clears fd_. The object therefore counts as closed even if the close
  // below raises, and a second Close does nothing.
  const int fd = fd_;
  Release();
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void File::Abort() noexcept {
  if (fd_ < 0) return;
  const int fd = fd_;
  Release();
  ::close(fd);
}

std::string File::GetFileName() const {
  const size_t slash = path_.find_last_of('/');
  // A path ending in a slash gives an empty name. The path outlives Close, so this also works on a
  // closed file.
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void File::RequireOpen() const {
  if (fd_ < 0) throw FileException(FileException::invalidFile, EBADF, path_);
}

void File::ThrowErrno(int osError) const { FileException::ThrowOsError(osError, path_); }

// Gives back the share slot and forgets the descriptor without closing it; the caller must have
// kept a copy.
void File::Release() noexcept {
  if (shareSlot_ != 0) file_detail::ReleaseShare(shareKey_[0], shareKey_[1], shareSlot_);
  shareSlot_ = 0;
  fd_ = -1;
}

}  // namespace qvp
