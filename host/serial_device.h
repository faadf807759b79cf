#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelo::host {

enum class SerialParity { None, Even, Odd, Space };

// Line settings of a serial device as the serial layer asks for them.
struct SerialLineSettings {
  std::int32_t baud = 9600;
  std::uint8_t dataBits = 8;
  std::uint8_t stopBits = 1;
  SerialParity parity = SerialParity::None;
  bool xonXoff = false;  // software flow control in both directions
  std::uint8_t xonChar = 17;
  std::uint8_t xoffChar = 19;
};

struct SerialModemLines {
  bool cts = false;
  bool dsr = false;
};

// One open serial device. Reads and writes never block: the serial layer
// polls the receive count and waits through waitReadable.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;

  // False when the device refuses the settings (unsupported baud rate or
  // character size); the device then keeps its previous settings.
  virtual bool configure(const SerialLineSettings& settings) = 0;
  // Bytes that can be read at once.
  virtual int bytesWaiting() = 0;
  // Reads one byte; false when none is waiting.
  virtual bool readByte(std::uint8_t& byte) = 0;
  // Writes one byte; false when the device accepted nothing this time.
  virtual bool writeByte(std::uint8_t byte) = 0;
  // Writes up to n bytes at once; the number the device accepted, which may
  // be fewer than n (a full queue) or none.
  virtual std::size_t write(const std::uint8_t* bytes, std::size_t n) {
    std::size_t done = 0;
    while (done < n && writeByte(bytes[done])) ++done;
    return done;
  }
  // Blocks until a byte is waiting or the time has passed.
  virtual void waitReadable(int milliseconds) = 0;
  virtual void purge(bool receive, bool transmit) = 0;
  virtual void setDtrRts(bool dtr, bool rts) = 0;
  // The modem input lines; empty when the device has none (a pseudo-terminal).
  virtual std::optional<SerialModemLines> modemLines() = 0;
  // With software flow control: true while the peer's XOFF holds our output.
  virtual bool heldByXoff() = 0;
  // True once the device has gone (an adapter pulled out, the line hung up):
  // nothing will pass through it again.
  virtual bool lost() { return false; }
  // Every byte taken off the line so far, flow-control characters included.
  virtual std::uint64_t bytesReceived() { return 0; }
  // Bytes written and still waiting in the output queue, not yet on the wire.
  virtual std::uint64_t bytesUnsent() { return 0; }
};

// Opens a serial device by path for reading and writing; null when it cannot
// be opened. The device starts in raw mode with its previous speed.
std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path);

// The serial devices present: /dev/ttyS<n> with a UART behind it,
// /dev/ttyUSB<n>, /dev/ttyACM<n> (numbers in order) and the stable names
// under /dev/serial/by-id. The roots are parameters for the tests.
std::vector<std::string> ListSerialDevices(const std::string& devRoot = "/dev",
                                           const std::string& sysRoot = "/sys");

// A pseudo-terminal pair standing in for a serial cable in tests: the master
// side is the machine's end, the slave path is opened like a serial device.
struct PtyPair {
  int masterFd = -1;
  std::string slavePath;
};
std::optional<PtyPair> OpenPtyPair();
void ClosePtyMaster(PtyPair& pair);

}  // namespace pelo::host
