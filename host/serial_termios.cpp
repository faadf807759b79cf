/*
 * Drives a serial line through a non-blocking termios descriptor and also makes pseudo-terminal
 * pairs. Opening a path gives an exclusive device, which configure then sets to the wanted line
 * format. Received bytes take one path: drain empties the kernel's queue into pending_, updating
 * the byte count and the lost flag, and readByte hands the bytes out. With software flow control
 * the same drain also sets the hold that both write calls obey.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>

#include "host/serial_device.h"

namespace pelo::host {
namespace {

// Only the listed rates are accepted: 9600 gives B9600, while 14400 returns false and leaves speed
// unwritten.
bool SpeedFor(std::int32_t baud, speed_t& speed) {
  static const struct {
    std::int32_t baud;
    speed_t speed;
  } kTable[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                {150, B150},       {200, B200},       {300, B300},       {600, B600},
                {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
  for (const auto& row : kTable) {
    if (row.baud == baud) {
      speed = row.speed;
      return true;
    }
  }
  return false;
}

// Owns the descriptor and closes it on destruction. It is expected to be non-blocking, so that a
// full output queue makes the write calls return instead of stalling the caller.
class TermiosDevice final : public SerialDevice {
 public:
  explicit TermiosDevice(int fd) : fd_(fd) {}
  ~TermiosDevice() override { ::close(fd_); }

  // An unlisted rate or a data size outside 5 to 8 returns false before tcsetattr, so the line and
  // the flow-control fields stay as they were.
  bool configure(const SerialLineSettings& s) override {
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return false;
    speed_t speed;
    if (!SpeedFor(s.baud, speed)) return false;
    tcflag_t size;
    switch (s.dataBits) {
      case 5:
        size = CS5;
        break;
      case 6:
        size = CS6;
        break;
      case 7:
        size = CS7;
        break;
      case 8:
        size = CS8;
        break;
      default:
        return false;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    // cfmakeraw leaves eight data bits selected, so the size field must be cleared before the
    // wanted bits are or-ed in. Seven bits with even parity and one stop bit ends as CS7 and
    // PARENB with CSTOPB clear.
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    tio.c_cflag |= size | CLOCAL | CREAD;
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    switch (s.parity) {
      case SerialParity::None:
        break;
      case SerialParity::Even:
        tio.c_cflag |= PARENB;
        break;
      case SerialParity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
      case SerialParity::Space:
        // CMSPAR fixes the parity bit instead of computing it; with PARODD clear it is 0.
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    if (s.parity != SerialParity::None) tio.c_iflag |= INPCK;
    // Output flow is held in user space (see heldByXoff), so the kernel only
    // sends XOFF/XON for our own receive side.
    tio.c_iflag &= ~(IXON | IXANY);
    if (s.xonXoff) tio.c_iflag |= IXOFF;
    tio.c_cc[VSTART] = static_cast<cc_t>(s.xonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(s.xoffChar);
    // With both at zero a read returns at once, giving 0 when nothing has arrived.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) return false;
    // These change only after the kernel took the settings. The hold is dropped so that an XOFF
    // from the earlier configuration cannot block new writes.
    flow_ = s.xonXoff;
    xon_ = s.xonChar;
    xoff_ = s.xoffChar;
    held_ = false;
    return true;
  }

  int bytesWaiting() override {
    drain();
    return static_cast<int>(pending_.size());
  }

  bool readByte(std::uint8_t& byte) override {
    drain();
    if (pending_.empty()) return false;
    byte = pending_.front();
    pending_.pop_front();
    return true;
  }

  // False means the byte was not taken: the peer holds us, the output queue is full or the device
  // failed. Only the last sets lost_, so a caller can tell a retry from an end.
  bool writeByte(std::uint8_t byte) override {
    if (flow_) {
      drain();
      if (held_) return false;
    }
    for (;;) {
      ssize_t n = ::write(fd_, &byte, 1);
      if (n == 1) return true;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lost_ = true;
      return false;
    }
  }

  // May take fewer than n bytes; the caller has to offer the rest again.
  std::size_t write(const std::uint8_t* bytes, std::size_t n) override {
    if (n == 0) return 0;
    if (flow_) {
      drain();
      if (held_) return 0;
    }
    for (;;) {
      const ssize_t done = ::write(fd_, bytes, n);
      if (done >= 0) return static_cast<std::size_t>(done);
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) lost_ = true;
      return 0;
    }
  }

  void waitReadable(int milliseconds) override {
    // The poll sees only the kernel's queue, so without this test it could wait although drained
    // bytes are ready.
    if (!pending_.empty()) return;
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, milliseconds < 0 ? 0 : milliseconds);
  }

  void purge(bool receive, bool transmit) override {
    // What came in is dropped, but not the peer's XON and XOFF in it: a
    // purge must not undo the flow control.
    if (receive && flow_) drain();
    if (receive && transmit)
      tcflush(fd_, TCIOFLUSH);
    else if (receive)
      tcflush(fd_, TCIFLUSH);
    else if (transmit)
      tcflush(fd_, TCOFLUSH);
    // Bytes already moved to pending_ are out of tcflush's reach and need their own clearing.
    if (receive) pending_.clear();
  }

  void setDtrRts(bool dtr, bool rts) override {
    // The set and clear requests touch only the named bit, so each line switches without
    // disturbing the others.
    int bits = TIOCM_DTR;
    ioctl(fd_, dtr ? TIOCMBIS : TIOCMBIC, &bits);
    bits = TIOCM_RTS;
    ioctl(fd_, rts ? TIOCMBIS : TIOCMBIC, &bits);
  }

  std::optional<SerialModemLines> modemLines() override {
    int bits = 0;
    // A device that cannot report its modem lines gives no value, which differs from both lines
    // being off.
    if (ioctl(fd_, TIOCMGET, &bits) != 0) return std::nullopt;
    return SerialModemLines{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0};
  }

  bool heldByXoff() override {
    if (!flow_) return false;
    drain();
    return held_;
  }

  // Nothing resets lost_, so once it is set the answer stays true and no further read is needed.
  bool lost() override {
    if (!lost_) drain();
    return lost_;
  }

  // Counts bytes as read from the kernel: five bytes with one XOFF among them add 5 here but only
  // 4 to pending_ under flow control.
  std::uint64_t bytesReceived() override {
    drain();
    return received_;
  }

  std::uint64_t bytesUnsent() override {
    int queued = 0;
    // A failed query reads the same as an empty output queue.
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
    return static_cast<std::uint64_t>(queued);
  }

 private:
  // Moves what the kernel holds into our queue; with software flow control
  // the peer's XON and XOFF are taken out of the data and switch the hold.
  void drain() {
    std::uint8_t buf[4096];
    for (;;) {
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lost_ = true;
      if (n == 0 && !lost_) {
        // A raw read gives 0 both for an empty line and for one that hung
        // up; only the poll tells them apart.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
      }
      if (n <= 0) return;
      received_ += static_cast<std::uint64_t>(n);
      for (ssize_t i = 0; i < n; ++i) {
        if (flow_ && buf[i] == xoff_) {
          held_ = true;
        } else if (flow_ && buf[i] == xon_) {
          held_ = false;
        } else {
          pending_.push_back(buf[i]);
        }
      }
    }
  }

  int fd_;
  std::deque<std::uint8_t> pending_;
  bool flow_ = false;
  bool held_ = false;
  bool lost_ = false;
  std::uint64_t received_ = 0;
  std::uint8_t xon_ = 17;
  std::uint8_t xoff_ = 19;
};

}  // namespace

// O_NOCTTY keeps the port from becoming the controlling terminal, and O_NONBLOCK keeps the open
// from waiting for a carrier. Null is returned for a path that cannot be opened or is no terminal.
std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!isatty(fd)) {
    ::close(fd);
    return nullptr;
  }
  // Exclusive use: a second open of the same device fails, as on the
  // platform the program was designed for.
  ioctl(fd, TIOCEXCL);
  termios tio{};
  if (tcgetattr(fd, &tio) == 0) {
    speed_t in = cfgetispeed(&tio), out = cfgetospeed(&tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, in);
    cfsetospeed(&tio, out);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
  }
  return std::make_unique<TermiosDevice>(fd);
}

// The caller owns the master descriptor in the result and ends it with ClosePtyMaster; the failure
// paths close it here.
std::optional<PtyPair> OpenPtyPair() {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return std::nullopt;
  if (grantpt(master) != 0 || unlockpt(master) != 0) {
    ::close(master);
    return std::nullopt;
  }
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) {
    ::close(master);
    return std::nullopt;
  }
  // The master side stays in raw mode too, so bytes pass unchanged.
  termios tio{};
  if (tcgetattr(master, &tio) == 0) {
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
  }
  return PtyPair{master, name};
}

void ClosePtyMaster(PtyPair& pair) {
  if (pair.masterFd >= 0) ::close(pair.masterFd);
  // The -1 makes a second call do nothing, rather than close a descriptor that has since reused
  // the number.
  pair.masterFd = -1;
}

}  // namespace pelo::host
