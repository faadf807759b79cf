#pragma once
// What the tests of the machine parameter and tools dialogs share: the
// headless screen with scripted input, the message texts, a settings image
// whose section 22 starts as the working copy, captured message boxes, and
// a simulated MIMAKI machine whose jog window is replaced by one that
// reports a reached position.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/input_form.h"
#include "dialogs/tab_dialog.h"
#include "machine/jog_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/mimaki_driver.h"
#include "machine/serial_port.h"
#include "machine/ui/machine_form_rows.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "tests/machine/mimaki_simulator.h"
#include "tests/machine/text_driver_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

// What the jog window was asked, and where the machine is "jogged" to.
struct JogSeen {
  int calls = 0;
  std::uint8_t mask = 0, option = 0;
  std::string title;
};
inline JogSeen SeenJog;
inline JogValues ReachedJog;

class MachineDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ParImageAllocate();
    ParDefaults();
    MachineRecordDefaults(m);
    ParPutRecord(kMachineSection, m);
    screen.clock().Advance(100000);
    CrossX = 300;
    CrossY = 300;
    SeenJog = {};
    JogWindowPanel = [](const std::string& title, const std::string&, JogValues& v,
                        const ParMachine&, std::uint8_t option, std::uint8_t mask) {
      SeenJog = {SeenJog.calls + 1, mask, option, title};
      if (mask & kJogAxisX) v.x = ReachedJog.x;
      if (mask & kJogAxisY) v.y = ReachedJog.y;
      if (mask & kJogAxisZ) v.z = ReachedJog.z;
    };
  }
  void TearDown() override {
    MachineUnregisterDrivers();
    MachineDriverContext.releaseAll();
    port.reset();
    sim.reset();
    JogWindowPanel = savedPanel;
    ErrorState = savedErrorState;
    MachineJobState = savedJobState;
    CrossX = savedCross.first;
    CrossY = savedCross.second;
    ParImageFree();
    CloseMessageTextFile();
  }
  // A MIMAKI machine (type 0) on a simulated line.
  void useMimaki() {
    sim.emplace(";", "\r", MimakiInterpreter());
    ASSERT_TRUE(sim->ok());
    port.emplace(kPort, *sim);
    m.MachineType = kMachineMimaki;
    m.Serial = SerialSettings{kPort, 115200, 'N', 1, 8, 255, 0};
    MimakiRegisterDriver();
  }
  static ParMachine stored() { return ParGetRecord<ParMachine>(kMachineSection); }
  static bool sameBytes(const ParMachine& a, const ParMachine& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  // A point in the value field of line n (1-based) of a form of these rows.
  std::pair<int, int> formLine(int title, std::span<const MachineFormRow> rows, std::uint16_t mask,
                               int n) const {
    MachineFormPage page;
    BuildMachineForm(m, rows, mask, page);
    const InputFormLayout l = LayOutInputForm(GetMessageText(title, -39), page.items, page.count);
    return {8 * l.fieldCol(2) + 4, 16 * l.row(n) + 8};
  }
  // The centre of tab n of the tab frame.
  static std::pair<int, int> tab(int n) {
    TabDialog d;
    d.tabCaptions = {"a", "b", "c", "d", "e", "f"};
    std::int16_t top = 0;
    LayOutTabDialog(d, top);
    const ClickArea& a = d.tabAreas[static_cast<std::size_t>(n)];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }

  static constexpr std::uint8_t kPort = 7;
  TempProgramFolder folder;
  HeadlessScreen screen{800, 600};
  InputScript script{screen};
  MessageBoxCapture boxes{false};
  ParMachine m{};
  std::optional<TextMachineSimulator> sim;
  std::optional<SimulatedPort> port;
  JogWindowSlot savedPanel = JogWindowPanel;
  std::int32_t savedErrorState = ErrorState;
  std::uint16_t savedJobState = MachineJobState;
  std::pair<std::int16_t, std::int16_t> savedCross{CrossX, CrossY};
};

}  // namespace pelo::test
