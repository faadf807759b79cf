/*
 * Drives the serial layer first against a scripted device on a counter clock, then against
 * pseudo-terminals for byte order, hang-up and close. The layer keeps its port and status in
 * globals, so the fixture closes the port, resets the status and installs clock, opener and
 * user-interface hooks before a test, and takes them out afterwards. A test sets flags in the
 * shared LineState, calls the layer, then reads back the bytes that got through, the status code
 * and the clock time spent. Most failures leave a status that stands until the port is opened
 * again, which is why many tests reopen between steps.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <utility>

#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "platform/cancel.h"
#include "platform/error_state.h"
#include "tests/support/machine_simulator.h"

namespace pelo {
namespace {

// Waits advance a counter instead of taking time.
class FakeClock final : public SerialClock {
 public:
  std::uint32_t now = 1000;
  std::uint32_t nowMs() override { return now; }
  void sleepMs(int ms) override { now += static_cast<std::uint32_t>(ms); }
  // Time moves only while no byte is waiting. Without this step a wait on a silent line would
  // never reach its time-out, because nothing else advances the counter here.
  void idle(host::SerialDevice& device, int ms) override {
    if (device.bytesWaiting() == 0) now += static_cast<std::uint32_t>(ms);
  }
};

// What a scripted device on the far end shows: modem lines, XOFF, bytes.
struct LineState {
  std::optional<host::SerialModemLines> modem;  // empty: no modem lines
  bool xoffHeld = false;
  // Unlike xoffHeld, this is not reported through heldByXoff, so the layer sees a device that
  // takes nothing for no stated reason.
  bool refuseWrites = false;
  bool refuseConfigure = false;
  bool gone = false;
  int transmitPurges = 0;
  std::size_t unsent = 0;                    // the last bytes written still wait in the queue
  std::size_t drainPerLook = 0;              // what leaves the queue between two looks at it
  std::optional<std::size_t> unsentAtWrite;  // the queue when the last write began
  std::deque<std::uint8_t> incoming;
  std::string written;
  host::SerialLineSettings applied;
};

// The layer owns the device through a unique_ptr, so what a test wants to set or inspect lives in
// the shared LineState. It outlives SerialClose and carries over to the device made by the next
// open.
class ScriptedDevice final : public host::SerialDevice {
 public:
  explicit ScriptedDevice(std::shared_ptr<LineState> s) : s_(std::move(s)) {}
  // A rate of 0 is refused even without the flag, so settings that are all zero never reach
  // applied.
  bool configure(const host::SerialLineSettings& settings) override {
    if (s_->refuseConfigure || settings.baud == 0) return false;
    s_->applied = settings;
    return true;
  }
  int bytesWaiting() override { return static_cast<int>(s_->incoming.size()); }
  bool readByte(std::uint8_t& b) override {
    if (s_->incoming.empty()) return false;
    b = s_->incoming.front();
    s_->incoming.pop_front();
    return true;
  }
  bool writeByte(std::uint8_t b) override {
    if (s_->refuseWrites || s_->xoffHeld) return false;
    s_->written.push_back(static_cast<char>(b));
    // Accepted bytes count as queued only when the queue can drain. With drainPerLook at 0 the
    // count stays where the test put it, so a purge cuts nothing from written unless the test set
    // unsent itself.
    s_->unsent += s_->drainPerLook > 0 ? 1 : 0;
    return true;
  }
  std::size_t write(const std::uint8_t* bytes, std::size_t n) override {
    // Taken before the base class sends anything, because writeByte can raise unsent and would
    // blur what the queue held when the handover began.
    s_->unsentAtWrite = s_->unsent;
    return host::SerialDevice::write(bytes, n);
  }
  // Returns at once, so no test spends real time here; waiting is counted by the fake clock.
  void waitReadable(int) override {}
  void purge(bool receive, bool transmit) override {
    if (receive) s_->incoming.clear();
    if (transmit) {
      ++s_->transmitPurges;
      // Queued bytes are the tail of written, so a transmit purge takes them off the end: 4 unsent
      // out of 12 leaves 8. The min keeps the size from wrapping below zero when a test sets
      // unsent higher than what was written.
      s_->written.resize(s_->written.size() - std::min(s_->unsent, s_->written.size()));
      s_->unsent = 0;
    }
  }
  std::uint64_t bytesUnsent() override {
    // The queue drains before it is reported: with 600 unsent and 10 per look, the first look
    // returns 590. The min stops the unsigned count at 0.
    s_->unsent -= std::min(s_->unsent, s_->drainPerLook);
    return s_->unsent;
  }
  void setDtrRts(bool, bool) override {}
  std::optional<host::SerialModemLines> modemLines() override { return s_->modem; }
  bool heldByXoff() override { return s_->xoffHeld; }
  bool lost() override { return s_->gone; }

 private:
  std::shared_ptr<LineState> s_;
};

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closes whatever an earlier test left open before the clock and opener are exchanged.
    SerialClose();
    SerialStatus = 0;
    ErrorState = 0;
    // EscIsAskedOnlyOnceTheWaitMessageShows relies on this value for its bounds of 2000 to 2100
    // ms.
    SerialWaitMessageDelay = 2000;
    SerialSetClock(&clock);
    line = std::make_shared<LineState>();
    // Port 1 is the one port with a device; any other number gives null, which the layer must
    // report as a missing device. Reopening port 1 makes a new device on the same LineState, so
    // flags and written bytes persist unless the test resets them.
    SerialSetDeviceOpener([this](std::uint8_t port) -> std::unique_ptr<host::SerialDevice> {
      if (port != 1) return nullptr;
      return std::make_unique<ScriptedDevice>(line);
    });
    current = this;
    // escCheck is a plain function pointer, so the lambda cannot capture and reaches the fixture
    // through current, which must be set first.
    escCheck = [] {
      ++current->escChecks;
      return current->escAnswer;
    };
    SerialUiHooks hooks;
    hooks.showWaitMessage = [this] { ++messagesShown; };
    hooks.askGiveUp = [this] {
      ++giveUpQuestions;
      // False means keep waiting, so by default a handshake wait is not ended by this question.
      return false;
    };
    SerialSetUiHooks(hooks);
  }
  void TearDown() override {
    // The port is closed while its device and clock still exist. The clock is a member of the
    // fixture, so the layer must let go of it before the fixture is destroyed.
    SerialClose();
    SerialSetDeviceOpener(nullptr);
    SerialSetUiHooks({});
    SerialSetClock(nullptr);
  }
  static void ReleaseHandshake() { current->line->xoffHeld = false; }
  // Handshake 255 ignores modem lines and XOFF alike, so tests that open with the default are not
  // held up by a handshake.
  void openPort(std::uint8_t handshake = 255) { SerialOpen(1, 9600, 'E', 1, 7, handshake, 0); }

  // The Esc check answers through the fixture; a test may put its own here.
  static inline SerialPortTest* current = nullptr;
  static inline bool (*escCheck)() = nullptr;
  // The wrapper reads escCheck at the moment of the call, so a test can exchange the pointer
  // halfway and the new check takes effect.
  ScopedEscAbortCheck esc{[] { return escCheck(); }};

  FakeClock clock;
  std::shared_ptr<LineState> line;
  int escChecks = 0;
  bool escAnswer = false;
  int messagesShown = 0;
  int giveUpQuestions = 0;
};

TEST_F(SerialPortTest, MissingDeviceLeavesEverythingClosed) {
  SerialOpen(2, 9600, 'E', 1, 7, 1, 0);
  EXPECT_EQ(SerialStatus, 8);
  EXPECT_EQ(SerialPortOpen, 0);
  SerialWriteByte('A');
  SerialWriteString("abc", '\r');
  // A failed read returns a space, the short read 0. Either could be a real byte, so a caller has
  // to look at SerialStatus to tell failure from data.
  EXPECT_EQ(SerialReadByte(), ' ');
  EXPECT_EQ(SerialStatus, 8);
  EXPECT_EQ(SerialReadByteShort(), 0);
  // Nothing can arrive on a closed port: these return at once, with 8.
  std::uint32_t before = clock.now;
  EXPECT_EQ(SerialReadByteUntilEsc(), ' ');
  EXPECT_EQ(SerialReadByteTimeout(100), ' ');
  EXPECT_EQ(SerialStatus, 8);
  EXPECT_EQ(clock.now, before);
  EXPECT_EQ(SerialBytesWaiting(), 0);
}

TEST_F(SerialPortTest, RefusedConfigurationClosesThePort) {
  struct Case {
    char parity;
    std::uint8_t stopBits;
    bool deviceRefuses;
  } cases[] = {{'X', 1, false}, {'E', 3, false}, {'N', 1, true}};
  for (const Case& c : cases) {
    line->refuseConfigure = c.deviceRefuses;
    SerialOpen(1, 9600, c.parity, c.stopBits, 8, 255, 0);
    EXPECT_EQ(SerialStatus, 7) << c.parity;
    EXPECT_EQ(SerialPortOpen, 0) << c.parity;
    SerialWriteByte('A');
    EXPECT_TRUE(line->written.empty());
  }
}

TEST_F(SerialPortTest, OpenMapsTheLineSettings) {
  SerialOpen(1, 115200, ' ', 2, 8, 3, 0);
  ASSERT_EQ(SerialStatus, 0);
  EXPECT_EQ(line->applied.baud, 115200);
  EXPECT_EQ(line->applied.parity, host::SerialParity::Space);
  EXPECT_EQ(line->applied.stopBits, 2);
  // Handshake 3 is the XON/XOFF mode and uses the usual control characters, 17 to resume and 19 to
  // pause.
  EXPECT_TRUE(line->applied.xonXoff);
  EXPECT_EQ(line->applied.xonChar, 17);
  EXPECT_EQ(line->applied.xoffChar, 19);
  // The saved line settings are all zero and refused.
  EXPECT_FALSE(SerialRestoreState());
}

TEST_F(SerialPortTest, ReadTimeOutIsStickyUntilTheNextOpen) {
  openPort();
  std::uint32_t start = clock.now;
  EXPECT_EQ(SerialReadByte(), ' ');
  EXPECT_EQ(SerialStatus, 5);
  EXPECT_GT(clock.now - start, 30000u);
  EXPECT_EQ(messagesShown, 1);
  // Writes are dropped silently while the time-out status stands, so a caller that ignores the
  // status sends nothing rather than half a job.
  SerialWriteByte('A');
  SerialWriteString("xy", '\r');
  EXPECT_TRUE(line->written.empty());
  // A byte that arrives later is not read while the status stands.
  line->incoming.push_back('Q');
  EXPECT_EQ(SerialReadByte(), ' ');

  openPort();
  EXPECT_EQ(SerialStatus, 0);
  line->incoming.push_back('Q');
  EXPECT_EQ(SerialReadByte(), 'Q');
  SerialWriteByte('A');
  EXPECT_EQ(line->written, "A");
}

TEST_F(SerialPortTest, ShortAndTimedReads) {
  openPort();
  line->incoming.push_back('k');
  EXPECT_EQ(SerialReadByteShort(), 'k');
  std::uint32_t start = clock.now;
  EXPECT_EQ(SerialReadByteShort(), 0);
  EXPECT_EQ(SerialStatus, 5);
  EXPECT_GT(clock.now - start, 500u);
  EXPECT_LT(clock.now - start, 600u);
  EXPECT_EQ(escChecks, 0);  // no Esc and no message in the short read

  // Reopening clears status 5 left by the short read; otherwise the timed read would return at
  // once and prove nothing.
  openPort();
  EXPECT_EQ(SerialReadByteTimeout(1500), ' ');
  // A time-out is not an abort by the user.
  EXPECT_EQ(SerialStatus, 5);

  openPort();
  escAnswer = true;
  EXPECT_EQ(SerialReadByteUntilEsc(), ' ');
  // Esc gives 9 here but 1000 in SerialReadByte, so callers can tell the end of an open-ended read
  // from an aborted wait.
  EXPECT_EQ(SerialStatus, 9);
}

TEST_F(SerialPortTest, EscIsAskedOnlyOnceTheWaitMessageShows) {
  openPort();
  // Esc is down from the start, yet the read must last the full message delay, since the check is
  // first asked once the message is up.
  escAnswer = true;
  std::uint32_t start = clock.now;
  EXPECT_EQ(SerialReadByte(), ' ');
  EXPECT_EQ(SerialStatus, 1000);
  EXPECT_GE(clock.now - start, 2000u);
  EXPECT_LT(clock.now - start, 2100u);
  EXPECT_EQ(messagesShown, 1);
}

TEST_F(SerialPortTest, HandshakeWaitTenMinutePromptAndGiveUp) {
  line->modem = host::SerialModemLines{false, true};  // CTS off
  openPort(1);
  ASSERT_EQ(SerialStatus, 0);
  EXPECT_TRUE(SerialHandshakeBlocked());
  int questions = 0;
  SerialUiHooks hooks;
  hooks.showWaitMessage = [this] { ++messagesShown; };
  // The first answer, No, starts another ten minutes and the second, Yes, ends the wait: 2 x
  // 600000 ms gives the lower bound of 1200000 below. The message is still shown just once.
  hooks.askGiveUp = [&questions] { return ++questions == 2; };  // No, then Yes
  SerialSetUiHooks(hooks);
  std::uint32_t start = clock.now;
  SerialWriteByte('A');
  EXPECT_EQ(SerialStatus, 6);
  EXPECT_EQ(questions, 2);
  EXPECT_GT(clock.now - start, 1200000u);
  EXPECT_LT(clock.now - start, 1201000u);
  EXPECT_EQ(messagesShown, 1);
  EXPECT_TRUE(line->written.empty());
  EXPECT_EQ(ErrorState, -1);  // the message area was used
}

TEST_F(SerialPortTest, HandshakeLinesByMode) {
  // Mode 1 follows CTS and mode 0 follows DSR. Mode 2 is not blocked by CTS being off, mode 3
  // looks at XOFF and not at the modem lines, and 255 looks at nothing. A device without modem
  // lines counts as ready, or it could never be written to in mode 1.
  struct Case {
    std::uint8_t mode;
    std::optional<host::SerialModemLines> modem;
    bool xoff;
    bool blocked;
  } cases[] = {
      {1, host::SerialModemLines{false, true}, false, true},   // CTS off
      {1, host::SerialModemLines{true, false}, false, false},  // CTS on
      {0, host::SerialModemLines{true, false}, false, true},   // DSR off
      {2, host::SerialModemLines{false, true}, false, false},  // DSR on
      {1, std::nullopt, false, false},                         // no modem lines
      {3, std::nullopt, true, true},                           // held by XOFF
      {3, host::SerialModemLines{false, false}, false, false},
      {255, host::SerialModemLines{false, false}, true, false},
  };
  for (const Case& c : cases) {
    line->modem = c.modem;
    line->xoffHeld = c.xoff;
    openPort(c.mode);
    EXPECT_EQ(SerialHandshakeBlocked(), c.blocked) << int(c.mode);
  }
}

TEST_F(SerialPortTest, HandshakeReleasedThenByteGoesOut) {
  line->xoffHeld = true;
  openPort(3);
  static int polls;
  // The counter is static because the check cannot capture, so it has to be reset in case the test
  // is repeated in one process.
  polls = 0;
  escCheck = [] {
    // Releases the line at the third poll and still answers no, so the wait ends through the
    // handshake and not through an abort.
    if (++polls == 3) ReleaseHandshake();
    return false;
  };
  SerialWriteByteHandshake('Z');
  EXPECT_EQ(SerialStatus, 0);
  EXPECT_EQ(line->written, "Z");
}

TEST_F(SerialPortTest, WriteRefusedWithoutHandshakeIsGivenUp) {
  // With no handshake to blame, a refusing device is not waited on for ten minutes: the write ends
  // after its own limit with status 5, as a read time-out does.
  openPort(255);
  line->refuseWrites = true;
  std::uint32_t start = clock.now;
  SerialWriteByte('A');
  EXPECT_EQ(SerialStatus, 5);
  EXPECT_GT(clock.now - start, kSerialWriteRefusedLimitMs);
  EXPECT_EQ(messagesShown, 1) << "the wait was shown while it lasted";
}

TEST_F(SerialPortTest, ALineThatTakesNothingShowsTheWaitAfterASecondAndTakesEsc) {
  openPort(255);
  line->refuseWrites = true;
  escAnswer = true;
  const std::uint32_t start = clock.now;
  SerialWriteByte('A');
  EXPECT_EQ(SerialStatus, 1000);
  EXPECT_EQ(messagesShown, 1);
  EXPECT_GE(clock.now - start, kSerialRefusedMessageMs);
  EXPECT_LT(clock.now - start, kSerialRefusedMessageMs + 100);
  EXPECT_EQ(line->written, "");
}

// A failed wait drops the command the layer still holds, so that nothing
// written before the failure reaches the machine afterwards; what the
// device already holds is never flushed (an adapter's share the flush could
// not reach anyway, and a flush cuts commands in two).
TEST_F(SerialPortTest, AFailedWaitDropsTheHeldCommandButFlushesNothing) {
  struct Case {
    const char* name;
    std::uint8_t handshake;
    std::int16_t status;
  } cases[] = {{"Esc in a handshake wait", 3, 1000},
               {"Esc while the device takes nothing", 255, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openPort(c.handshake);
    // Both cases share one LineState, so the first case's output must be gone before the second is
    // judged.
    line->written.clear();
    escAnswer = true;
    SerialBeginCommand();
    for (const char* p = "PA1,2;"; *p; ++p) SerialWriteByteHandshake(static_cast<std::uint8_t>(*p));
    if (c.handshake == 3) {
      line->xoffHeld = true;
      // The six bytes before are held inside the open command. This seventh byte meets XOFF, and
      // Esc ends the wait; in the other case the refusal shows only at the handover, when the
      // command is ended.
      SerialWriteByteHandshake('P');
    } else {
      line->refuseWrites = true;
      EXPECT_FALSE(SerialMarkCommandEnd());
    }
    EXPECT_EQ(SerialStatus, c.status);
    // The line is freed before the end mark and the close, so any byte the layer had wrongly kept
    // would now get through and show up in written.
    line->xoffHeld = line->refuseWrites = false;
    if (c.handshake == 3) SerialMarkCommandEnd();
    SerialClose();
    EXPECT_EQ(line->written, "");
    EXPECT_EQ(line->transmitPurges, 1) << "only the open purges the send side";
    line->transmitPurges = 0;
  }
}

// The device is handed a command only whole, and only once it holds less
// than the in-flight bound; a read hands over what it asks first.
TEST_F(SerialPortTest, CommandsGoWholeOnceTheDeviceHoldsLittle) {
  openPort();
  for (int i = 0; i < 600; ++i) SerialWriteByte('x');
  line->written.clear();
  // Set by hand, since the bytes above were not counted while drainPerLook was 0. The queue now
  // shrinks by 10 per look until the layer finds it under the bound.
  line->unsent = 600;  // the device still holds all of it
  line->drainPerLook = 10;
  SerialBeginCommand();
  for (const char* p = "PA7,8;"; *p; ++p) SerialWriteByte(static_cast<std::uint8_t>(*p));
  EXPECT_EQ(line->written, "") << "a command is not handed over before its end";
  EXPECT_TRUE(SerialMarkCommandEnd());
  EXPECT_EQ(line->written, "PA7,8;");
  ASSERT_TRUE(line->unsentAtWrite);
  EXPECT_LT(*line->unsentAtWrite, kSerialInFlightBound);
  // With no drain and an empty queue, later bytes are not counted as unsent, so the query below is
  // not held back.
  line->drainPerLook = 0;
  line->unsent = 0;
  SerialWriteString("OS", '\r');
  line->incoming.push_back('!');
  EXPECT_EQ(SerialReadByte(), '!');
  EXPECT_EQ(line->written, "PA7,8;OS\r");
}

// A stop drops only the command a driver was still writing: what the
// device holds is carried out, and the stop waits no longer for it than the
// line's rate needs.
TEST_F(SerialPortTest, AStopKeepsWhatTheDeviceHoldsAndDropsTheUnfinishedCommand) {
  openPort();
  for (const char* command : {"PA1,2;", "PA3,4;"}) {
    SerialBeginCommand();
    for (const char* c = command; *c; ++c) SerialWriteByte(static_cast<std::uint8_t>(*c));
    SerialMarkCommandEnd();
  }
  SerialBeginCommand();
  for (const char* c = "PA5,"; *c; ++c) SerialWriteByte(static_cast<std::uint8_t>(*c));
  // The queue does not drain here, so the stop can end only by time. At 9600 baud a 7E1 byte takes
  // 10 bits, so 8 bytes need about 8.3 ms; the rest of the 100 to 200 ms allowed below is margin.
  line->unsent = 8;  // "4;" and the rest never leave the scripted device
  const std::uint32_t start = clock.now;
  SerialStopOutput();
  EXPECT_EQ(line->written, "PA1,2;PA3,4;");
  EXPECT_EQ(line->transmitPurges, 1) << "only the open purges the send side";
  // Two commands of 6 bytes each; the 4 bytes of the dropped third command must not be counted.
  EXPECT_EQ(SerialBytesWritten, 12u);
  EXPECT_GE(clock.now - start, 100u);
  EXPECT_LE(clock.now - start, 200u) << "8 bytes at 9600 baud";
  // The driver's end mark for the dropped command still comes after the stop. It must send nothing
  // and leave the port usable for the next string.
  SerialMarkCommandEnd();
  SerialWriteString("PU;", '\r');
  EXPECT_EQ(line->written, "PA1,2;PA3,4;PU;\r");
}

TEST_F(SerialPortTest, AGoneDeviceEndsEveryWaitAtOnce) {
  struct Case {
    const char* name;
    void (*call)();
  } cases[] = {
      {"write", [] { SerialWriteByte('A'); }},
      {"handshake write", [] { SerialWriteByteHandshake('A'); }},
      {"read", [] { SerialReadByte(); }},
      {"short read", [] { SerialReadByteShort(); }},
      {"read until Esc", [] { SerialReadByteUntilEsc(); }},
      {"timed read", [] { SerialReadByteTimeout(5000); }},
  };
  for (const Case& c : cases) {
    openPort(255);
    // Refusing as well makes the write cases start a wait, which must then end on the lost device
    // and not on the refusal limit.
    line->refuseWrites = true;
    line->gone = true;
    const std::uint32_t start = clock.now;
    c.call();
    EXPECT_EQ(SerialStatus, kSerialDeviceLost) << c.name;
    EXPECT_LT(clock.now - start, 100u) << c.name;
    EXPECT_EQ(messagesShown, 0) << c.name;
    line->gone = false;
    line->refuseWrites = false;
  }
}

TEST_F(SerialPortTest, WriteStringAddsTheExtraCharacterWithinCapacity) {
  openPort();
  SerialWriteString("PA;", '\r');
  EXPECT_EQ(line->written, "PA;\r");
  line->written.clear();
  // 255 characters already fill the capacity, so the extra character is left out instead of
  // replacing the last one.
  SerialWriteString(std::string(255, 'x'), '\r');
  EXPECT_EQ(line->written, std::string(255, 'x'));
}

TEST(SerialPortPty, RandomBytesArriveInOrderAndAnswersComeBack) {
  test::MachineSimulator machine;
  ASSERT_TRUE(machine.ok());
  SerialSetDevicePath(4, machine.devicePath());
  SerialStatus = 0;
  SerialOpen(4, 115200, 'N', 1, 8, 255, 0);
  ASSERT_EQ(SerialStatus, 0);

  // The fixed seed repeats the same bytes on each run. They cover the whole 0 to 255 range,
  // control characters included, which a line opened without handshake must pass unchanged.
  std::mt19937 random(1234);
  std::string sent;
  for (int i = 0; i < 10000; ++i) sent.push_back(static_cast<char>(random() & 0xFF));
  // The answer hangs on the last 8 bytes, so it tests the way back after the stream has gone out.
  machine.answer(sent.substr(sent.size() - 8), "OK\r");
  for (char c : sent) SerialWriteByte(static_cast<std::uint8_t>(c));
  EXPECT_EQ(SerialStatus, 0);
  // A write can return before the far end has read the byte, so the comparison has to wait for the
  // full count.
  ASSERT_TRUE(machine.waitForBytes(sent.size(), std::chrono::seconds(10)));
  EXPECT_EQ(machine.received(), sent);
  EXPECT_EQ(machine.transcript().size(), sent.size());

  std::string reply;
  for (int i = 0; i < 3; ++i) reply.push_back(static_cast<char>(SerialReadByte()));
  EXPECT_EQ(reply, "OK\r");
  EXPECT_EQ(SerialStatus, 0);
  SerialClose();
  // The path is a global setting; clearing it keeps port 4 from pointing at a terminal that is
  // about to vanish.
  SerialSetDevicePath(4, "");
}

TEST(SerialPortPty, AHungUpLineIsAGoneDevice) {
  for (const bool write : {true, false}) {
    auto pair = host::OpenPtyPair();
    ASSERT_TRUE(pair);
    SerialSetDevicePath(4, pair->slavePath);
    SerialStatus = 0;
    SerialOpen(4, 115200, 'N', 1, 8, 255, 0);
    ASSERT_EQ(SerialStatus, 0);
    // The master goes only after the open has succeeded, so the loss is met by the write or read
    // and not by SerialOpen.
    host::ClosePtyMaster(*pair);
    if (write)
      SerialWriteByte('A');
    else
      SerialReadByte();
    EXPECT_EQ(SerialStatus, kSerialDeviceLost) << (write ? "write" : "read");
    SerialClose();
  }
}

TEST(SerialPortPty, ClosingRightAfterWritingLosesNothing) {
  test::MachineSimulator machine;
  ASSERT_TRUE(machine.ok());
  SerialSetDevicePath(4, machine.devicePath());
  std::string sent;
  for (int round = 0; round < 20; ++round) {
    SerialStatus = 0;
    SerialOpen(4, 115200, 'N', 1, 8, 255, 0);
    ASSERT_EQ(SerialStatus, 0);
    for (int i = 0; i < 200; ++i) {
      // Each round starts one letter further on: round 0 begins with A, round 1 with B, and round
      // 3 at i = 25 gives 28 % 26 = 2, a C. A block lost or swapped at a close therefore shows in
      // the final comparison.
      const char c = static_cast<char>('A' + (round + i) % 26);
      SerialWriteByte(static_cast<std::uint8_t>(c));
      sent.push_back(c);
    }
    SerialClose();
    // The next open starts clean; the bytes before it must have come.
    ASSERT_TRUE(machine.waitForBytes(sent.size(), std::chrono::seconds(5))) << round;
  }
  EXPECT_EQ(machine.received(), sent);
  SerialSetDevicePath(4, "");
}

}  // namespace
}  // namespace pelo
