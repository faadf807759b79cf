// Whole runs of the program on the headless host: start-up, the main loop
// driven by scripted keys, and every road out through the shutdown.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/clock.h"
#include "host/headless_window.h"
#include "host/media.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/program_halt.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/menu_screen.h"
#include "shell/module_list.h"
#include "shell/startup.h"
#include "tests/support/help_window_capture.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

struct ProgramEnded {
  int code;
};

// A manual clock that delivers scripted messages to the main window once
// their time has come (the program looks at the clock whenever it pumps).
class ScriptClock final : public HostClock {
 public:
  std::uint64_t NowMs() override {
    Deliver();
    return now_;
  }
  void SleepMs(int ms) override {
    now_ += ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
    Deliver();
  }
  void At(std::uint64_t ms, std::uint32_t message, std::uintptr_t wParam = 0) {
    script_.push_back({ms, {nullptr, message, wParam, 0}});
  }
  HeadlessBackend* backend = nullptr;

 private:
  void Deliver() {
    HeadlessWindow* w = backend ? backend->Window() : nullptr;
    if (!w || w->Destroyed()) return;
    while (!script_.empty() && script_.front().first <= now_) {
      const HostMessage m = script_.front().second;
      script_.erase(script_.begin());
      w->QueueMessage(m.message, m.wParam, m.lParam);
    }
  }
  std::uint64_t now_ = 0;
  std::vector<std::pair<std::uint64_t, HostMessage>> script_;
};

// A menu text line: caption, hotkey letter, the number in columns 37 to 40.
std::string MenuLine(const std::string& caption, char hotkey, const std::string& number) {
  std::string line = caption;
  line.resize(35, ' ');
  return line + hotkey + number + "\r\n";
}

// Settings with the side menu only, so that the side menu's hotkeys reach
// its items, and the exit question byte as given.
void WriteSettings(const std::string& folder, int exitQuestion = -1) {
  RunModuleInitialisations();
  ParImageAllocate();
  ParDefaults();
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.MenuMode = 1;
  if (exitQuestion >= 0) view.NoExitQuestion = static_cast<std::uint8_t>(exitQuestion);
  ParPutRecord(kParViewSection, view);
  const std::string savedFolder = ProgramFolder;
  ProgramFolder = folder;
  ParSave();
  ProgramFolder = savedFolder;
  ParImageFree();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ProgramRunTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    // An installed engraving font: a folder without one is reported at start.
    ASSERT_TRUE(folder.copyFromProgramDir("G1500010.HZE"));
    // The side menu of the session is block 45.
    std::string menus;
    for (int i = 0; i < 45 * 26; ++i) menus += MenuLine("", ' ', "   0");
    test::writeFileBytes(folder.path() / "PELO.TXT", menus + MenuLine("Grafik neu", 'G', "1102") +
                                                         MenuLine("Programm beenden", 'Q', "9999"));
    WriteSettings(folder.dir());
    HostSetClock(&clock);
    clock.backend = &UseHeadlessBackend(1024, 768);
    HostSetMediaSink([](const std::string&) {});
    ProcessExit = [](int code) { throw ProgramEnded{code}; };
    KeyBuffer = {};
    ClearMouseState();
    CommandNumber = 0;
    LoopStarted = 0;
    WorkMode = 0;
  }
  void TearDown() override {
    // The run ended in the middle of its shutdown (ProcessExit threw).
    ResetShutdownState();
    ProcessExit = nullptr;
    ExitHook = nullptr;
    HostSetMediaSink({});
    HostSetClock(nullptr);
    ParImageFree();
  }
  int Run() {
    try {
      ProgramMainIn(folder.dir());
    } catch (const ProgramEnded& e) {
      return e.code;
    }
    return -1;
  }
  std::string Log() const { return test::readFileBytes(folder.path() / "MENUREC.TXT"); }
  std::uintmax_t Size(const char* name) const {
    std::error_code ec;
    const auto n = fs::file_size(folder.path() / name, ec);
    return ec ? static_cast<std::uintmax_t>(-1) : n;
  }
  // Writes a settings file from the defaults, changed by edit.
  void PrepareSettings(const std::function<void()>& edit) {
    RunModuleInitialisations();
    ParImageAllocate();
    ParDefaults();
    edit();
    const std::string savedFolder = ProgramFolder;
    ProgramFolder = folder.dir();
    const bool saved = ParSave();
    ProgramFolder = savedFolder;
    ASSERT_TRUE(saved);
    ParImageFree();
  }
  // A section's record as the settings file on disk holds it.
  template <typename Record>
  Record StoredRecord(std::int16_t section) const {
    const std::string par = test::readFileBytes(folder.path() / "PELO.PAR");
    Record record{};
    if (par.size() >= static_cast<std::size_t>(ParSectionOffset(section)) + sizeof record)
      std::memcpy(&record, par.data() + ParSectionOffset(section), sizeof record);
    return record;
  }
  void ExpectShutDownOnce() {
    EXPECT_EQ(Count(Log(), "Ende: "), 1);
    EXPECT_EQ(Size("PELO.PAR"), 63913u);
    EXPECT_EQ(Size("RELAR0.BAK"), 0u);
  }

  test::TempProgramFolder folder;
  ScriptClock clock;
  // The list of missing installation files opens in the text editor, and
  // help may be asked for: both are recorded instead of waiting for a user.
  test::TextEditorCapture editor;
  test::HelpWindowCapture help;
};

TEST_F(ProgramRunTest, ChosenCommandsAreJournalledAndTheEndCommandEndsTheRun) {
  PrepareSettings([] {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.MenuMode = 3;  // side menu and icon panel
    view.LegendShown = 1;
    ParPutRecord(kParViewSection, view);
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    general.RunMilliseconds = 5500;
    general.EarlierRunSeconds = 10;
    ParPutRecord(kParGeneralSection, general);
  });
  // Scratch files of an earlier run.
  test::writeFileBytes(folder.path() / "PLayer3.TMP", std::string(13, '\x0a'));
  test::writeFileBytes(folder.path() / "RELAR1.TMR", "x");
  test::MessageBoxCapture boxes(true);
  // A right click closes the guided navigation of the start.
  clock.At(2500, WM_RBUTTONDOWN, MK_RBUTTON);
  clock.At(2600, WM_RBUTTONUP);
  clock.At(3000, WM_CHAR, 'g');
  clock.At(4000, WM_CHAR, 'q');
  EXPECT_EQ(Run(), 0);
  const std::string log = Log();
  EXPECT_TRUE(std::regex_search(
      log, std::regex(R"(#1102 : \d\d\.\d\d\.\d\d  \d\d:\d\d:\d\d h  Grafik Neu\r\n)")))
      << log;
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(#9999 : [^\r]* h  Programm beenden\r\n)")))
      << log;
  EXPECT_EQ(Count(log, "Start "), 1);
  ExpectShutDownOnce();
  EXPECT_FALSE(fs::exists(folder.path() / "PLayer3.TMP"));
  EXPECT_FALSE(fs::exists(folder.path() / "RELAR1.TMR"));
  // The next start has the icon panel and no legend; the run time counted.
  const auto view = StoredRecord<ParViewSettings>(kParViewSection);
  EXPECT_EQ(view.MenuMode, 2);
  EXPECT_EQ(view.LegendShown, 0);
  const auto general = StoredRecord<ParGeneralOptions>(kParGeneralSection);
  EXPECT_EQ(+general.RunMilliseconds, 0u);
  EXPECT_EQ(+general.EarlierRunSeconds, 15u);
  // The exit question came last.
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, GetMessageText(10, -39));
}

TEST_F(ProgramRunTest, AnsweringNoToTheExitQuestionGoesBackToTheLoop) {
  test::MessageBoxCapture boxes(true);
  boxes.answers = {true, false};  // the installation list, then "no" to the exit
  // A right click closes the guided navigation of the start.
  clock.At(2500, WM_RBUTTONDOWN, MK_RBUTTON);
  clock.At(2600, WM_RBUTTONUP);
  clock.At(3000, WM_CHAR, 'q');
  clock.At(4000, WM_CHAR, 'g');
  clock.At(5000, WM_CHAR, 'q');
  EXPECT_EQ(Run(), 0);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "#9999 : "), 2);
  EXPECT_LT(log.find("#9999 : "), log.find("#1102 : "));
  ExpectShutDownOnce();
}

TEST_F(ProgramRunTest, AQuitMessageEndsWith255AfterTheShutdown) {
  test::MessageBoxCapture boxes(true);
  // A right click closes the guided navigation of the start.
  clock.At(2500, WM_RBUTTONDOWN, MK_RBUTTON);
  clock.At(2600, WM_RBUTTONUP);
  clock.At(3000, WM_QUIT);
  EXPECT_EQ(Run(), 255);
  ExpectShutDownOnce();
}

TEST_F(ProgramRunTest, ACloseBeforeTheShutdownIsInstalledIsIgnoredALaterOneEndsTheRun) {
  test::MessageBoxCapture boxes(true);
  clock.At(0, WM_CLOSE);  // reaches the first pump of start-up
  // A right click closes the guided navigation of the start.
  clock.At(2500, WM_RBUTTONDOWN, MK_RBUTTON);
  clock.At(2600, WM_RBUTTONUP);
  clock.At(3000, WM_CLOSE);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Count(Log(), "Start "), 1) << "start-up went on after the early close";
  EXPECT_EQ(LoopStarted, 1);
  ExpectShutDownOnce();
}

TEST_F(ProgramRunTest, ACloseWhileTheShutdownAsksAboutTheWorkDataIsIgnored) {
  // Settings that ask the exit question, and a drawing to ask about.
  WriteSettings(folder.dir(), 0);
  test::writeFileBytes(folder.path() / "Layer0.TMP", std::string(13, '\x0a'));

  static int questions;
  questions = 0;
  auto* previous = MessageBoxPresenter;
  MessageBoxPresenter = [](const MessageBoxRequest& r) {
    if (r.text.find(GetMessageText(40, -39)) != std::string::npos) {
      ++questions;
      // The window is closed while the question waits.
      HostDispatchMessage({MainWindow, WM_CLOSE, 0, 0});
      return false;
    }
    return true;
  };
  // A right click closes the guided navigation of the start.
  clock.At(2500, WM_RBUTTONDOWN, MK_RBUTTON);
  clock.At(2600, WM_RBUTTONUP);
  clock.At(3000, WM_CHAR, 'q');
  const int code = Run();
  MessageBoxPresenter = previous;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(questions, 1);
  ExpectShutDownOnce();
}

}  // namespace
}  // namespace pelo
