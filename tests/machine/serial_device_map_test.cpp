#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/serial_device.h"
#include "machine/milling_run.h"
#include "machine/plotter_driver.h"
#include "machine/serial_device_map.h"
#include "machine/serial_port.h"
#include "machine/ui/serial_device_choice.h"
#include "tests/machine/job_run_fixture.h"
#include "tests/machine/plotter_simulators.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file, const std::string& text = "") {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(SerialDeviceList, ListsThePortsPresentInOrderAndTheStableNamesLast) {
  test::TempProgramFolder folder;
  const fs::path dev = folder.path() / "dev", sys = folder.path() / "sys";
  for (const char* name : {"ttyS10", "ttyS2", "ttyS0", "ttyS1", "ttyUSB10", "ttyUSB9", "ttyACM0",
                           "tty0", "ttyS", "ttySx", "ttyprintk", "null"})
    Touch(dev / name);
  Touch(dev / "serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
  // ttyS1 has no UART behind it; ttyS10 has no type file and is kept.
  Touch(sys / "class/tty/ttyS0/type", "4\n");
  Touch(sys / "class/tty/ttyS1/type", "0\n");
  Touch(sys / "class/tty/ttyS2/type", "4\n");
  const std::vector<std::string> expected = {
      dev.string() + "/ttyS0",
      dev.string() + "/ttyS2",
      dev.string() + "/ttyS10",
      dev.string() + "/ttyUSB9",
      dev.string() + "/ttyUSB10",
      dev.string() + "/ttyACM0",
      dev.string() + "/serial/by-id/usb-FTDI_FT232R_A1-if00-port0"};
  EXPECT_EQ(host::ListSerialDevices(dev.string(), sys.string()), expected);
  EXPECT_TRUE(host::ListSerialDevices((folder.path() / "none").string(), sys.string()).empty());
}

TEST(SerialDeviceMap, AComNumberNamesTheDeviceInTheMapFile) {
  test::TempProgramFolder folder;
  SerialSetDevicePath(3, "");
  // Without the file every COM number is its standard device.
  EXPECT_EQ(SerialDevicePath(3), "/dev/ttyS2");
  EXPECT_TRUE(MapSerialDevice(3, "/dev/ttyUSB0"));
  EXPECT_TRUE(MapSerialDevice(12, "/dev/serial/by-id/usb-x"));
  EXPECT_EQ(SerialDevicePath(3), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDevicePath(12), "/dev/serial/by-id/usb-x");
  EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(test::readFileBytes(kSerialDeviceMapFile),
            "COM3=/dev/ttyUSB0\r\nCOM12=/dev/serial/by-id/usb-x\r\n");
  // A path set in the run itself comes first.
  SerialSetDevicePath(3, "/dev/pts/99");
  EXPECT_EQ(SerialDevicePath(3), "/dev/pts/99");
  SerialSetDevicePath(3, "");
  // The standard device takes the port out of the file again.
  EXPECT_TRUE(MapSerialDevice(3, "/dev/ttyS2"));
  EXPECT_EQ(MappedSerialDevice(3), "");
  EXPECT_EQ(SerialDevicePath(12), "/dev/serial/by-id/usb-x");

  // Lines of another form are passed over.
  test::writeFileBytes(kSerialDeviceMapFile,
                       "# Kommentar\nCOM0=/dev/x\nCOM256=/dev/y\nCOM2=relative\nCOM2\n"
                       "COM4 =/dev/z\nCOM5=/dev/ttyACM0  \r\nCOM6=\n");
  const SerialDeviceMap map = ReadSerialDeviceMap();
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(5), "/dev/ttyACM0");
}

TEST(SerialDeviceMap, AMapFileThatCannotBeWrittenKeepsThePreviousOne) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(MapSerialDevice(2, "/dev/ttyUSB1"));
  // A folder of the temporary file's name makes the replacing write fail.
  fs::create_directory(ReplacementFileName(kSerialDeviceMapFile));
  EXPECT_FALSE(MapSerialDevice(2, "/dev/ttyUSB2"));
  EXPECT_EQ(MappedSerialDevice(2), "/dev/ttyUSB1");
}

TEST(SerialDeviceMap, TheChoiceOffersTheStandardDeviceThePresentOnesAndATypedPath) {
  EXPECT_EQ(
      SerialDeviceChoices(2, {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}),
      (std::vector<std::string>{"/dev/ttyS1", "/dev/ttyS0", "/dev/ttyUSB0", "Pfad eingeben ..."}));
  // The list holds 26 entries: the standard device, 24 present, the path.
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back("/dev/ttyUSB" + std::to_string(i));
  const auto choices = SerialDeviceChoices(1, many);
  ASSERT_EQ(choices.size(), 26u);
  EXPECT_EQ(choices[24], "/dev/ttyUSB23");
  EXPECT_EQ(choices.back(), "Pfad eingeben ...");
}

// A Roland 3D on a pseudo-terminal that only the map file names: the serial
// layer resolves COM5 through the file and the whole job reaches it.
using SerialPortChoiceRun = test::JobRunTest;

TEST_F(SerialPortChoiceRun, AJobRunsOnAPortNamedByItsPathInTheMapFile) {
  test::TextMachineSimulator sim("\n", "\r", test::ZLineInterpreter());
  ASSERT_TRUE(sim.ok());
  PlotterRegisterDrivers();
  constexpr std::uint8_t kPort = 5;
  SerialSetDevicePath(kPort, "");
  ASSERT_TRUE(MapSerialDevice(kPort, sim.devicePath()));
  SerialSetDeviceOpener(sim.opener([](std::uint8_t port) { return SerialDevicePath(port); }));
  m.MachineType = kMachineRoland3D;
  m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
  m.StepX = m.StepY = m.StepZ = 0.01f;
  m.KeepSerialConnection = 'N';
  m.PauseForOperator = 'N';
  test::JobFile f;
  f.tool(1, 1, 0);
  f.records({{kPathMove, 5, 5, 0}, {kPathDraw, 20, 5, 0}, {kPathDraw, 20, 15, 0}});
  MachineJob job = f.finish();
  DriveMachineJob(job, true, m);
  sim.settle();
  SerialSetDeviceOpener({});
  EXPECT_EQ(MachineJobState, 0);
  EXPECT_EQ(SerialPortOpen, 0);
  bool reached = false;
  for (const auto& p : sim.track())
    if (p[0] == 2000 && p[1] == 1500) reached = true;
  EXPECT_TRUE(reached) << sim.received();
}

}  // namespace
}  // namespace pelo
