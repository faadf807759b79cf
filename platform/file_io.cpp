/*
 * Gives DOS-style file access over POSIX calls, in two layers that share one FileRec. The Sys
 * functions do the work and report trouble through Fail, which leaves a numeric code pending; the
 * File wrappers built on them let Failed take that code, set ErrorState and write a log line. A
 * file is first bound to a name, then opened for records, text reading or text writing, used and
 * closed. Records are read and written at a position kept in the FileRec, while text passes
 * through its buffer. The replacing opens write to a temporary file, which the close renames over
 * the target.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/drawing.h"
#include "platform/event_log.h"
#include "platform/file_names.h"

namespace pelo {

namespace {

// The buffer gets this size at the first text read or write, so a file used for records alone
// needs none.
constexpr std::size_t kTextBufferSize = 65536;

// DOS-style result codes of the run time.
constexpr int kIoFileNotFound = 2;
constexpr int kIoPathNotFound = 3;
constexpr int kIoTooManyFiles = 4;
constexpr int kIoAccessDenied = 5;
constexpr int kIoNotSameDevice = 17;
constexpr int kIoReadError = 100;
constexpr int kIoWriteError = 101;
constexpr int kIoNotAssigned = 102;
constexpr int kIoNotOpen = 103;
constexpr int kIoNotOpenInput = 104;
constexpr int kIoNotOpenOutput = 105;

// The capture of the calling thread, when it has one.
thread_local FailureCapture* ThreadCapture = nullptr;

// Keeps the first code until somebody takes it, so that follow-up errors do not hide the cause. On
// a thread with a capture the code goes there and IoResultPending stays untouched; Failed then
// sees nothing, and the owner of the capture hands the code to FileTakeFailure later.
void Fail(int code) {
  if (ThreadCapture) {
    if (ThreadCapture->code == 0) ThreadCapture->code = code;
    return;
  }
  if (IoResultPending == 0) IoResultPending = code;
}

// Errors without a DOS counterpart take the fallback, which the caller picks to suit its
// operation: access denied for opening and renaming, write error for writing.
int CodeOfErrno(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return kIoAccessDenied;
    case EXDEV:
      return kIoNotSameDevice;
    case ENOSPC:
      return kIoWriteError;
    default:
      return fallback;
  }
}

// "File not found" when the folder exists, "path not found" when it does not.
void FailOpen(int err, const std::string& path) {
  // ENOENT does not tell which part of the path is missing, so the folder is looked up by itself.
  // For /a/b.txt that is /a; a name without a folder part goes straight to code 2.
  if (err == ENOENT) {
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      struct stat st;
      if (::stat(path.substr(0, slash).c_str(), &st) != 0) {
        Fail(kIoPathNotFound);
        return;
      }
    }
  }
  Fail(CodeOfErrno(err, kIoAccessDenied));
}

// Drops buffered text without writing it, so FlushText has to come first where the text matters.
// The bound name stays, and the file can be opened again. With fd already at -1 this only resets
// the fields.
void CloseFd(FileRec& f) {
  if (f.fd >= 0) ::close(f.fd);
  f.fd = -1;
  f.state = FileRec::State::Closed;
  f.pos = 0;
  f.bufPos = f.bufLen = 0;
  f.textEof = false;
}

// A write may take only part of the data or be interrupted by a signal; the loop carries on with
// the rest until everything is out or a real error comes. On false, errno still holds the reason.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FlushText(FileRec& f) {
  if (f.state != FileRec::State::TextWrite || f.bufLen == 0) return true;
  bool ok = WriteAll(f.fd, f.buf.data(), f.bufLen);
  // The buffer is emptied even after a failure, so the same text is not tried again at the close.
  // writeFailed remembers the loss for EndReplacement.
  f.bufLen = 0;
  if (!ok) {
    Fail(CodeOfErrno(errno, kIoWriteError));
    f.writeFailed = true;
  }
  return ok;
}

// Ends a replacing write: with keep, the temporary file is synced, closed and
// renamed over the target when every write succeeded (a failure leaves a write
// error pending); without keep, or when anything failed, the temporary file
// is removed. The target is replaced whole or not at all.
bool EndReplacement(FileRec& f, bool keep) {
  // Taking both paths out first ends the replacing state of the record, so that a later close or
  // destructor does not try to finish it a second time.
  const std::string temp = std::move(f.replacePath);
  const std::string target = std::move(f.replaceTarget);
  f.replacePath.clear();
  f.replaceTarget.clear();
  // An earlier failed write forbids the rename even when its code was taken and reported long ago.
  bool ok = keep && FlushText(f) && !f.writeFailed;
  // The data must be on the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (ok && ::fsync(f.fd) != 0) {
    Fail(CodeOfErrno(errno, kIoWriteError));
    ok = false;
  }
  const int rc = ::close(f.fd);
  // Set before CloseFd, so that the descriptor is not closed twice and errno still belongs to the
  // close above.
  f.fd = -1;
  CloseFd(f);
  if (ok && rc != 0) {
    Fail(CodeOfErrno(errno, kIoWriteError));
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    Fail(CodeOfErrno(errno, kIoWriteError));
    ok = false;
  }
  // Fail keeps an earlier code, so this one counts when the failed write was already reported and
  // nothing is pending. The caller thus learns in every case that the target was not replaced.
  if (keep && !ok) Fail(kIoWriteError);
  f.writeFailed = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const std::size_t slash = target.rfind('/');
  // The slash stays in the folder name, so that a target directly under the root gives / and not
  // an empty string.
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // From here on the target is already replaced, so a folder that cannot be opened or synced is
  // not reported as a failure.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Closes an open file before it is bound or opened again; a replacing write
// is completed as a close would.
void CloseForReopen(FileRec& f) {
  if (!f.replacePath.empty()) {
    EndReplacement(f, true);
    return;
  }
  FlushText(f);
  CloseFd(f);
}

// Opens the bound name; a record file already open is closed first.
bool OpenBound(FileRec& f, int flags) {
  if (!f.bound) {
    Fail(kIoNotAssigned);
    return false;
  }
  if (f.isOpen()) CloseForReopen(f);
  // A file that exists under the name as given opens at once; the name's
  // spelling is looked for only when it does not. An open that creates
  // always looks first, so that it takes the spelling of a file there.
  std::string path = f.name;
  int fd = -1;
  if (!(flags & O_CREAT) && !path.empty()) fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  // Only a missing name or folder justifies a second try under another spelling. An error such as
  // access denied means that the file was found, and it is reported as it is.
  if (fd < 0 && ((flags & O_CREAT) || path.empty() || errno == ENOENT || errno == ENOTDIR)) {
    path = ResolveFileName(f.name);
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    FailOpen(errno, path);
    return false;
  }
  // A folder opens for reading only; an open for writing has been refused
  // with EISDIR already, which is the same access denied.
  struct stat st;
  if ((flags & O_ACCMODE) == O_RDONLY && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(kIoAccessDenied);
    return false;
  }
  // The state is left to the caller, because the same opening serves records, text reading and
  // text writing.
  f.fd = fd;
  f.pos = 0;
  f.bufPos = f.bufLen = 0;
  f.textEof = false;
  return true;
}

// Opens the temporary file of a replacing write of the bound name. An
// existing target must be writable, as an open for writing would demand; the
// new file takes its permissions.
bool OpenReplacement(FileRec& f, int plainFlags) {
  if (!f.bound) {
    Fail(kIoNotAssigned);
    return false;
  }
  // Comes before the target is examined, because completing an earlier replacing write can itself
  // create or exchange that file.
  if (f.isOpen()) CloseForReopen(f);
  const std::string target = ResolveFileName(f.name);
  const std::string temp = ReplacementFileName(target);
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // A rename asks for rights on the folder and not on the file, so without this check a
  // write-protected target would be replaced all the same.
  if (exists && (S_ISDIR(st.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
    Fail(kIoAccessDenied);
    return false;
  }
  // A device or a pipe is written where it is: it cannot be replaced.
  if (exists && !S_ISREG(st.st_mode)) return OpenBound(f, plainFlags);
  // A temporary file left over from an interrupted run is emptied and used again.
  const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    FailOpen(errno, temp);
    return false;
  }
  // Done on the open descriptor, because the mode given to open is cut by the umask and does not
  // apply to a file that was already there.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  f.fd = fd;
  f.pos = 0;
  f.bufPos = f.bufLen = 0;
  f.textEof = false;
  f.writeFailed = false;
  // From here on, closing or reopening the file goes through EndReplacement, which recognises the
  // replacing write by this path.
  f.replacePath = temp;
  f.replaceTarget = target;
  return true;
}

// True means that at least one unread character is in the buffer. The buffer is refilled only when
// it is used up, so no character is lost. A read error also sets textEof, which ends the callers'
// loops, and leaves code 100 pending.
bool FillText(FileRec& f) {
  if (f.bufPos < f.bufLen) return true;
  if (f.textEof) return false;
  if (f.buf.size() < kTextBufferSize) f.buf.resize(kTextBufferSize);
  for (;;) {
    ssize_t n = ::read(f.fd, f.buf.data(), f.buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(kIoReadError);
      f.textEof = true;
      return false;
    }
    f.bufPos = 0;
    f.bufLen = static_cast<std::size_t>(n);
    if (n == 0) f.textEof = true;
    return n > 0;
  }
}

// Mode 1 is open for writing only, mode 0 for reading only and 2 for both. A text file is refused
// here as not open, since its position lives in the buffer and not in pos.
bool CanReadRecords(const FileRec& f) {
  if (f.state != FileRec::State::Record) {
    Fail(kIoNotOpen);
    return false;
  }
  if (f.mode == 1) {
    Fail(kIoNotOpenInput);
    return false;
  }
  return true;
}

bool CanWriteRecords(const FileRec& f) {
  if (f.state != FileRec::State::Record) {
    Fail(kIoNotOpen);
    return false;
  }
  if (f.mode == 0) {
    Fail(kIoNotOpenOutput);
    return false;
  }
  return true;
}

// The name bound to a file as the log shows it: up to its first zero
// character and at most 184 characters.
std::string LoggedName(const FileRec& f) {
  std::string n = f.name.substr(0, f.name.find('\0'));
  if (n.size() > 184) n.resize(184);
  return n;
}

// The failure branch shared by the wrappers: the I/O check, then the code
// and the wrapper's own line.
bool Failed(int32_t code, const std::string& text) {
  // CheckIOResult takes the pending code, so the check can be made once per operation. ErrorState
  // is set before the logging, which restores it. One failure gives two log lines, such as
  // "IOResult 2" and then the wrapper's text; while the log itself is being written there are
  // none.
  if (CheckIOResult() == 0) return false;
  ErrorState = code;
  if (!EventLogBusy()) LogLine(0, text);
  return true;
}

}  // namespace

// Captures nest: each remembers the one before it and puts it back at its end. They therefore have
// to end in reverse order, on the thread that created them.
FailureCapture::FailureCapture() : outer_(ThreadCapture) {
  ThreadCapture = this;
}
FailureCapture::~FailureCapture() {
  ThreadCapture = outer_;
}

// Replays a code caught by a FailureCapture as if the operation had failed here, with the same
// message, log lines and ErrorState. A code that is already pending keeps its place and is the one
// reported. Zero means no failure and changes nothing.
bool FileTakeFailure(int ioCode, std::int32_t code, const std::string& text) {
  if (ioCode == 0) return false;
  if (IoResultPending == 0) IoResultPending = ioCode;
  return Failed(code, text);
}

// Text still in the buffer of an ordinary file is written out; records need no such step, as they
// are never buffered.
FileRec::~FileRec() {
  // A replacing write that was never closed is unfinished: it is dropped.
  if (!replacePath.empty() && isOpen()) {
    const int pending = IoResultPending;
    EndReplacement(*this, false);
    IoResultPending = pending;
    return;
  }
  if (state == State::TextWrite) FlushText(*this);
  if (fd >= 0) ::close(fd);
}

FileRec::FileRec(FileRec&& o) noexcept
    : name(std::move(o.name)),
      bound(o.bound),
      state(o.state),
      fd(std::exchange(o.fd, -1)),
      recSize(o.recSize),
      mode(o.mode),
      pos(o.pos),
      buf(std::move(o.buf)),
      bufPos(o.bufPos),
      bufLen(o.bufLen),
      textEof(o.textEof),
      replacePath(std::move(o.replacePath)),
      replaceTarget(std::move(o.replaceTarget)),
      writeFailed(o.writeFailed) {
  // The source gives up the descriptor, so that its destructor does not close the file under the
  // new owner. Its path is cleared by hand because a moved-from string has no guaranteed content,
  // and a path left there would pass for a replacing write.
  o.state = State::Closed;
  o.replacePath.clear();
}

FileRec& FileRec::operator=(FileRec&& o) noexcept {
  if (this != &o) {
    // The file held so far ends as in the destructor. After EndReplacement the state is Closed and
    // fd is -1, so the two lines below find nothing more to do.
    if (!replacePath.empty() && isOpen()) {
      const int pending = IoResultPending;
      EndReplacement(*this, false);
      IoResultPending = pending;
    }
    if (state == State::TextWrite) FlushText(*this);
    if (fd >= 0) ::close(fd);
    name = std::move(o.name);
    bound = o.bound;
    state = std::exchange(o.state, State::Closed);
    fd = std::exchange(o.fd, -1);
    recSize = o.recSize;
    mode = o.mode;
    pos = o.pos;
    buf = std::move(o.buf);
    bufPos = o.bufPos;
    bufLen = o.bufLen;
    textEof = o.textEof;
    replacePath = std::exchange(o.replacePath, std::string());
    replaceTarget = std::exchange(o.replaceTarget, std::string());
    writeFailed = o.writeFailed;
  }
  return *this;
}

// Reading the code also clears it; a second call returns 0 until something new fails.
int IOResult() {
  return std::exchange(IoResultPending, 0);
}

// Only notes the name; whether the file exists shows at the opening. A file still open is
// completed and closed under its old name first.
void SysAssign(FileRec& f, std::string_view name) {
  if (f.isOpen()) CloseForReopen(f);
  f.name = std::string(name);
  f.bound = true;
}

void SysReset(FileRec& f, std::uint32_t recSize) {
  SysResetMode(f, recSize, FileMode);
}

void SysResetMode(FileRec& f, std::uint32_t recSize, int mode) {
  int flags = mode == 0 ? O_RDONLY : mode == 1 ? O_WRONLY : O_RDWR;
  if (!OpenBound(f, flags)) return;
  f.state = FileRec::State::Record;
  // Size 0 becomes 1, because SysFilePos, SysFileSize and the block functions divide by it.
  f.recSize = recSize == 0 ? 1 : recSize;
  f.mode = (mode == 0 || mode == 1) ? mode : 2;
}

// Empties an existing file at once, so its old content is gone even if nothing is written
// afterwards. SysRewriteReplacing keeps it until the close.
void SysRewrite(FileRec& f, std::uint32_t recSize) {
  if (!OpenBound(f, O_RDWR | O_CREAT | O_TRUNC)) return;
  f.state = FileRec::State::Record;
  f.recSize = recSize == 0 ? 1 : recSize;
  f.mode = 2;
}

void SysRewriteReplacing(FileRec& f, std::uint32_t recSize) {
  if (!OpenReplacement(f, O_RDWR | O_CREAT | O_TRUNC)) return;
  f.state = FileRec::State::Record;
  f.recSize = recSize == 0 ? 1 : recSize;
  f.mode = 2;
}

void SysRewriteTextReplacing(TextFile& f) {
  if (!OpenReplacement(f, O_WRONLY | O_CREAT | O_TRUNC)) return;
  f.state = FileRec::State::TextWrite;
}

// Ends the work without completing it. A replacing write leaves its target as it was; with an
// ordinary file, whatever was already written stays and only text still in the buffer is lost.
void SysAbandon(FileRec& f) {
  if (!f.isOpen()) return;
  if (!f.replacePath.empty()) {
    EndReplacement(f, false);
    return;
  }
  CloseFd(f);
}

// The temporary file lies in the target's own folder, since a rename cannot cross from one file
// system to another.
std::string ReplacementFileName(std::string_view target) {
  return std::string(target) + ".part~";
}

void SysResetText(TextFile& f) {
  if (!OpenBound(f, O_RDONLY)) return;
  f.state = FileRec::State::TextRead;
}

void SysRewriteText(TextFile& f) {
  if (!OpenBound(f, O_WRONLY | O_CREAT | O_TRUNC)) return;
  f.state = FileRec::State::TextWrite;
}

// Does not create the file: a missing one fails with code 2, or 3 when its folder is missing.
void SysAppendText(TextFile& f) {
  if (!OpenBound(f, O_WRONLY | O_APPEND)) return;
  f.state = FileRec::State::TextWrite;
}

void SysClose(FileRec& f) {
  if (!f.isOpen()) {
    // 103 for a file with a name that is not open, 102 for one that was never bound.
    Fail(f.bound ? kIoNotOpen : kIoNotAssigned);
    return;
  }
  if (!f.replacePath.empty()) {
    EndReplacement(f, true);
    return;
  }
  FlushText(f);
  int rc = ::close(f.fd);
  f.fd = -1;
  CloseFd(f);
  // The system may report a late write error only at the close. If FlushText has failed already,
  // its code stays the pending one.
  if (rc != 0) Fail(CodeOfErrno(errno, kIoWriteError));
}

void SysErase(FileRec& f) {
  if (!f.bound) {
    Fail(kIoNotAssigned);
    return;
  }
  std::string path = ResolveFileName(f.name);
  struct stat st;
  // lstat looks at the name itself, so a link to a folder is removed as a link, while a real
  // folder is refused.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Fail(kIoAccessDenied);
    return;
  }
  if (::unlink(path.c_str()) != 0) FailOpen(errno, path);
}

void SysRename(FileRec& f, std::string_view newName) {
  if (!f.bound) {
    Fail(kIoNotAssigned);
    return;
  }
  std::string from = ResolveFileName(f.name);
  std::string to = ResolveFileName(newName);
  struct stat a, b;
  if (::lstat(from.c_str(), &a) != 0) {
    FailOpen(errno, from);
    return;
  }
  // Like the original file system, renaming onto an existing other file is
  // refused here; a change of case only is allowed.
  bool sameFile = ::lstat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  if (sameFile)
    to = std::string(newName);
  else if (::lstat(to.c_str(), &b) == 0) {
    Fail(kIoAccessDenied);
    return;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) {
    Fail(CodeOfErrno(errno, kIoAccessDenied));
    return;
  }
  // Only a successful rename changes the bound name, so the next opening finds the file in either
  // case.
  f.name = std::string(newName);
}

// Reads from pos until the wanted bytes are there or the file ends; reaching the end is no error,
// so callers must look at got. Only whole records count: with records of 4 bytes and 10 bytes
// left, a request for 3 gives got = 2 and moves pos by 8. After a read error got is 0 and pos
// stays.
void SysBlockRead(FileRec& f, void* buffer, std::int64_t count, std::int64_t& got) {
  got = 0;
  if (!CanReadRecords(f) || count <= 0) return;
  const std::size_t want = static_cast<std::size_t>(count) * f.recSize;
  char* out = static_cast<char*>(buffer);
  std::size_t have = 0;
  while (have < want) {
    ssize_t n = ::pread(f.fd, out + have, want - have, f.pos + static_cast<off_t>(have));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(kIoReadError);
      return;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  got = static_cast<std::int64_t>(have / f.recSize);
  f.pos += got * f.recSize;
}

void SysBlockWrite(FileRec& f, const void* buffer, std::int64_t count, std::int64_t& written) {
  written = 0;
  if (!CanWriteRecords(f) || count <= 0) return;
  const std::size_t want = static_cast<std::size_t>(count) * f.recSize;
  const char* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < want) {
    ssize_t n = ::pwrite(f.fd, in + done, want - done, f.pos + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(CodeOfErrno(errno, kIoWriteError));
      // Keeps EndReplacement from putting an incomplete file in place of the target.
      f.writeFailed = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Whole records only: 10 bytes written with records of 4 give 2.
  written = static_cast<std::int64_t>(done / f.recSize);
  f.pos += static_cast<std::int64_t>(done);
}

// Only notes the position for the next read, write or truncation. A position behind the end is
// accepted.
void SysSeek(FileRec& f, std::int64_t record) {
  if (f.state != FileRec::State::Record) {
    Fail(kIoNotOpen);
    return;
  }
  if (record < 0) {
    Fail(131);  // seek before the start
    return;
  }
  f.pos = record * f.recSize;
}

std::int64_t SysFilePos(FileRec& f) {
  if (f.state != FileRec::State::Record) {
    Fail(kIoNotOpen);
    return 0;
  }
  return f.pos / f.recSize;
}

std::int64_t SysFileSize(FileRec& f) {
  if (f.state != FileRec::State::Record) {
    Fail(kIoNotOpen);
    return 0;
  }
  struct stat st;
  if (::fstat(f.fd, &st) != 0) {
    Fail(kIoReadError);
    return 0;
  }
  // An incomplete record at the end is not counted: 10 bytes with records of 4 give 2.
  return static_cast<std::int64_t>(st.st_size) / f.recSize;
}

// The file ends at the current position afterwards, so SysSeek decides what is kept. A position
// behind the end lengthens the file.
void SysTruncate(FileRec& f) {
  if (!CanWriteRecords(f)) return;
  if (::ftruncate(f.fd, f.pos) != 0) Fail(CodeOfErrno(errno, kIoWriteError));
}

bool SysEof(FileRec& f) {
  switch (f.state) {
    case FileRec::State::Record: {
      struct stat st;
      if (::fstat(f.fd, &st) != 0) return true;
      // The end is reached as soon as no whole record is left. With 10 bytes and records of 4,
      // position 4 gives 8 > 10, false, and position 8 gives 12 > 10, true, although 2 bytes
      // remain.
      return f.pos + static_cast<std::int64_t>(f.recSize) > st.st_size;
    }
    case FileRec::State::TextRead:
      // May read from the file, because the end shows only when a refill brings nothing.
      return !FillText(f);
    default:
      Fail(kIoNotOpenInput);
      return true;
  }
}

bool SysReadChar(TextFile& f, char& c) {
  if (f.state != FileRec::State::TextRead) {
    Fail(f.isOpen() ? kIoNotOpenInput : kIoNotOpen);
    return false;
  }
  if (!FillText(f)) return false;
  c = f.buf[f.bufPos++];
  return true;
}

void SysWrite(TextFile& f, std::string_view text) {
  if (f.state != FileRec::State::TextWrite) {
    Fail(f.isOpen() ? kIoNotOpenOutput : kIoNotOpen);
    return;
  }
  if (f.buf.size() < kTextBufferSize) f.buf.resize(kTextBufferSize);
  while (!text.empty()) {
    // Never 0 here: a full buffer is written out at once at the bottom of the loop, and if that
    // fails the rest of the text is dropped.
    std::size_t room = f.buf.size() - f.bufLen;
    std::size_t n = std::min(room, text.size());
    std::memcpy(f.buf.data() + f.bufLen, text.data(), n);
    f.bufLen += n;
    text.remove_prefix(n);
    if (f.bufLen == f.buf.size() && !FlushText(f)) return;
  }
}

void SysWriteLn(TextFile& f, std::string_view text) {
  SysWrite(f, text);
  SysWrite(f, "\r\n");
}

// Accepts LF, CR or CR LF as the line end. Characters beyond maxLen are read and dropped, so the
// next call starts on the next line. An empty line and the end of the file both give an empty
// string; SysEof tells them apart.
void SysReadLn(TextFile& f, std::string& line, std::size_t maxLen) {
  line.clear();
  if (f.state != FileRec::State::TextRead) {
    Fail(f.isOpen() ? kIoNotOpenInput : kIoNotOpen);
    return;
  }
  while (FillText(f)) {
    char c = f.buf[f.bufPos++];
    if (c == '\n') return;
    if (c == '\r') {
      // The LF may lie in the next buffer load, hence the refill before looking at it.
      if (FillText(f) && f.buf[f.bufPos] == '\n') ++f.bufPos;
      return;
    }
    if (line.size() < maxLen) line += c;
  }
}

int CheckIOResult() {
  // The code is taken before anything else, because LogLine works with the same wrappers and comes
  // through this function again.
  int r = IOResult();
  if (r == 0) return 0;
  // The message can be drawn only while a drawing context exists and the graphics are open; the
  // log line below does not depend on it.
  if (DrawDC && GraphicsState == kGraphicsOpen) {
    SetDrawMode(13, 12);
    TextOutStd(8, 20, "IOResult:" + std::to_string(r));
    SetCopyPen();
  }
  if (!EventLogBusy()) LogLine(0, "IOResult " + std::to_string(r));
  return r;
}

void FileAssign(FileRec& f, std::string_view name) {
  if (name.empty()) {
    if (f.isOpen()) {
      FlushText(f);
      CloseFd(f);
    }
    // Without a binding, later openings and SysErase fail with code 102 and do not touch the file
    // named before.
    f.bound = false;
    ErrorState = kIoEmptyNameReadLn;
    if (!EventLogBusy()) LogLine(0, "Assign(\"leer\")");
    return;
  }
  SysAssign(f, name);
  // Noting a name cannot fail, so a code found here comes from closing the file held before or was
  // pending already.
  Failed(kIoAssignClose, "\" -> Assign() " + LoggedName(f));
}

void FileReset(FileRec& f, std::uint32_t recSize, int openMode) {
  FileMode = openMode;
  SysReset(f, recSize);
  // Back to reading and writing, so that the mode given here does not reach later SysReset calls.
  FileMode = 2;
  Failed(kIoOpenExisting, "\" -> Reset() " + LoggedName(f));
}

void FileRewrite(FileRec& f, std::uint32_t recSize) {
  SysRewrite(f, recSize);
  Failed(kIoCreate, "\" -> Rewrite()");
}

bool FileResetText(TextFile& f) {
  SysResetText(f);
  return !Failed(kIoOpenText, "\" -> ResetTX()");
}

void FileRewriteText(TextFile& f) {
  SysRewriteText(f);
  Failed(kIoCreateText, "\" -> RewriteT()");
}
void FileRewriteReplacing(FileRec& f, std::uint32_t recSize) {
  SysRewriteReplacing(f, recSize);
  Failed(kIoCreate, "\" -> Rewrite()");
}
void FileRewriteTextReplacing(TextFile& f) {
  SysRewriteTextReplacing(f);
  Failed(kIoCreateText, "\" -> RewriteT()");
}

void FileClose(FileRec& f) {
  SysClose(f);
  Failed(kIoAssignClose, "\" -> Close()");
}
// ErrorState is cleared first, so that an older error is not taken for a failure of this close. On
// success the older error comes back; on failure the new code stays. For a replacing write, true
// means that the target has been exchanged.
bool FileCloseSucceeded(FileRec& f) {
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  FileClose(f);
  const bool ok = ErrorState == 0;
  if (ok) ErrorState = before;
  return ok;
}

void FileErase(FileRec& f) {
  SysErase(f);
  Failed(kIoErase, "\" -> Erase()");
}

void FileRename(FileRec& f, std::string_view newName) {
  SysRename(f, newName);
  Failed(kIoRename, "\" -> ReName(" + std::string(newName) + ")");
}

// Unlike SysRename this replaces an existing file, and only a folder in that place is refused. A
// refusal sets ErrorState directly, so no code goes through CheckIOResult and nothing is drawn.
void RenameFileEx(std::string_view oldName, std::string_view newName) {
  const std::string text =
      "\" -> ReNameFile(" + std::string(oldName) + "," + std::string(newName) + ")";
  std::string from = ResolveFileName(oldName);
  std::string to = ResolveFileName(newName);
  struct stat a, b;
  bool refused = ::lstat(from.c_str(), &a) != 0;
  if (!refused) {
    // A change of case only renames the file to the new spelling; otherwise
    // an existing target (in whatever case) is replaced in one step.
    if (::lstat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
      to = std::string(newName);
    else if (::lstat(to.c_str(), &b) == 0 && S_ISDIR(b.st_mode))
      refused = true;
  }
  if (!refused && ::rename(from.c_str(), to.c_str()) != 0) refused = true;
  if (refused) {
    ErrorState = kIoRename;
    if (!EventLogBusy()) LogLine(0, text);
  }
  if (IOResult() != 0) {
    ErrorState = kIoRename;
    if (!EventLogBusy()) LogLine(0, text);
  }
}

bool LinkFileAs(std::string_view name, std::string_view secondName) {
  const std::string from = ResolveFileName(name);
  const std::string to = ResolveFileName(secondName);
  struct stat a, b;
  // Only a regular file gets a second name. Failures show in the return value alone, without a
  // pending code or a log line.
  if (::lstat(from.c_str(), &a) != 0 || !S_ISREG(a.st_mode)) return false;
  if (::lstat(to.c_str(), &b) == 0) {
    if (S_ISDIR(b.st_mode) || ::unlink(to.c_str()) != 0) return false;
  }
  return ::link(from.c_str(), to.c_str()) == 0;
}

void FileBlockRead(FileRec& f, void* buffer, std::uint16_t count, std::uint16_t& got) {
  std::int64_t n = 0;
  SysBlockRead(f, buffer, count, n);
  // The count read never exceeds the 16-bit count asked for, so the conversion loses nothing.
  got = static_cast<std::uint16_t>(std::min<std::int64_t>(n, count));
  if (Failed(kIoBlockReadWrite, "\" -> BlockRead()")) got = 0;
}

void FileBlockReadL(FileRec& f, void* buffer, std::int32_t count, std::int32_t& got) {
  std::int64_t n = 0;
  SysBlockRead(f, buffer, count, n);
  got = static_cast<std::int32_t>(n);
  // Fewer records than asked for at the end of the file are no failure; the caller sees them in
  // got.
  if (Failed(kIoBlockReadWrite, "\" -> BlockRdL() " + LoggedName(f))) got = 0;
}

void FileBlockWrite(FileRec& f, const void* buffer, std::uint16_t count, std::uint16_t& written) {
  std::int64_t n = 0;
  SysBlockWrite(f, buffer, count, n);
  written = static_cast<std::uint16_t>(n);
  if (Failed(kIoBlockReadWrite, "\" -> BlockWrite()")) written = 0;
}

void FileBlockWriteL(FileRec& f, const void* buffer, std::int32_t count, std::int32_t& written) {
  std::int64_t n = 0;
  SysBlockWrite(f, buffer, count, n);
  written = static_cast<std::int32_t>(n);
  // After a failure 0 is returned even if some of the records had reached the file.
  if (Failed(kIoBlockReadWrite, "\" -> BlockWrL()")) written = 0;
}

std::int32_t FilePosChecked(FileRec& f) {
  std::int64_t p = SysFilePos(f);
  if (Failed(kIoPosSize, "\" -> FilePos()")) return 0;
  return static_cast<std::int32_t>(p);
}

std::int32_t FileSizeChecked(FileRec& f) {
  std::int64_t s = SysFileSize(f);
  if (Failed(kIoPosSize, "\" -> FileSize()")) return 0;
  // Larger sizes are reported as 2147483647 instead of wrapping to a negative number.
  return static_cast<std::int32_t>(std::min<std::int64_t>(s, INT32_MAX));
}

void FileSetAttrChecked(std::string_view name, std::uint16_t attributes) {
  std::string path = ResolveFileName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    FailOpen(errno, path);
  } else {
    mode_t m = st.st_mode & 07777;
    // Bit 0 is the read-only attribute; the other bits have no effect. Setting it takes the write
    // right from everybody, so 0644 becomes 0444; clearing it gives the right back to the owner
    // alone, so 0444 becomes 0644.
    if (attributes & 1)
      m &= static_cast<mode_t>(~0222);
    else
      m |= S_IWUSR;
    if (::chmod(path.c_str(), m) != 0) Fail(CodeOfErrno(errno, kIoAccessDenied));
  }
  Failed(kIoSetAttr, "\" -> SetFAttr()");
}

void FileReadLn(TextFile& f, std::string& line, std::size_t maxLen) {
  SysReadLn(f, line, maxLen);
  Failed(kIoEmptyNameReadLn, "\" -> ReadLn()");
}

namespace {

// Reads up to the ending character; the other line-end character is
// dropped. Stops at 255 characters kept even when the line goes on.
void ReadLnUntil(TextFile& f, std::string& line, std::size_t maxLen, char ending, char other) {
  line.clear();
  // With maxLen below 255 the surplus is read and dropped up to the line end: of 100 characters
  // with maxLen 80, 80 are kept and 20 skipped. From 255 on, the loop stops at 255 characters and
  // the next call returns the rest.
  const std::size_t keep = std::min<std::size_t>(maxLen, 255);
  char c;
  while (line.size() < 255) {
    // The buffered part up to the ending goes in runs between the dropped
    // characters when no limit can be reached inside it; otherwise one
    // character at a time decides.
    if (f.state == FileRec::State::TextRead && FillText(f)) {
      const char* begin = f.buf.data() + f.bufPos;
      const char* end = f.buf.data() + f.bufLen;
      const auto* stop = static_cast<const char*>(std::memchr(begin, ending, end - begin));
      const char* last = stop ? stop : end;
      const auto n = static_cast<std::size_t>(last - begin);
      // n still includes the characters to be dropped, so the test may be stricter than needed but
      // never lets the line grow past keep. A line that is already full always fails it and goes
      // on character by character.
      if (line.size() + n < keep) {
        for (const char* p = begin; p < last;) {
          const auto* drop = static_cast<const char*>(std::memchr(p, other, last - p));
          const char* runEnd = drop ? drop : last;
          line.append(p, static_cast<std::size_t>(runEnd - p));
          p = drop ? drop + 1 : last;
        }
        f.bufPos += n;
        // The line goes on in the next buffer load.
        if (!stop) continue;
        ++f.bufPos;
        return;
      }
    }
    // Also the way out at the end of the file and for a file not open for reading, where
    // SysReadChar leaves the code pending. The line keeps what was read so far.
    if (!SysReadChar(f, c)) return;
    if (c == ending) return;
    if (c == other) continue;
    if (line.size() < maxLen) line += c;
  }
}

}  // namespace

// Reads files with LF as well as CR LF, because each CR is dropped wherever it stands.
void FileReadLnLF(TextFile& f, std::string& line, std::size_t maxLen) {
  ReadLnUntil(f, line, maxLen, '\n', '\r');
  Failed(kIoEmptyNameReadLn, "\" -> ReadLnU()");
}

void FileReadLnCR(TextFile& f, std::string& line, std::size_t maxLen) {
  ReadLnUntil(f, line, maxLen, '\r', '\n');
  Failed(kIoEmptyNameReadLn, "\" -> ReadLnU()");
}

// Leaves failures pending for the caller, with no log line and no change of ErrorState. The
// returned view points into scratch and is good only until scratch is changed or read into again.
std::string_view FileReadLnModeQuietThrough(TextFile& f, int mode, std::string& scratch) {
  if (mode == 1)
    ReadLnUntil(f, scratch, 255, '\r', '\n');
  else if (mode == 2)
    ReadLnUntil(f, scratch, 255, '\n', '\r');
  else
    SysReadLn(f, scratch, 255);
  return scratch;
}

// Mode 1 ends lines at CR and mode 2 at LF; any other value accepts either, as SysReadLn does.
void FileReadLnMode(TextFile& f, int mode, std::string& line, std::size_t maxLen) {
  if (mode == 1)
    FileReadLnCR(f, line, maxLen);
  else if (mode == 2)
    FileReadLnLF(f, line, maxLen);
  else
    FileReadLn(f, line, maxLen);
}

}  // namespace pelo
