#pragma once
// The road from the program's first step to the main command loop, and the
// one shutdown that ends every run.
#include <cstdint>
#include <string>

#include "platform/file_io.h"
#include "shell/startup_state.h"

namespace pelo {

// The whole program: the module initialisations, the program folder as the
// current folder, start-up, the session and the end through the halt.
[[noreturn]] void ProgramMain();
// The same with the given folder in place of the folder of the program file.
[[noreturn]] void ProgramMainIn(const std::string& folder);
// Forgets a shutdown that is installed or under way, as a new run of the
// program starts without one.
void ResetShutdownState();

void ProgramStart();
void InitProgram();
void RunSession();
// Ends the program; runs once whatever road leads to it.
void ShutdownProgram();
void ConfirmExit();
void RebuildScreenAndRedraw();
void ClosePopupsBeforePaint(std::int16_t updateHeight);
void ResetScreenForMode();
void InitScreenLayout();
void ApplyScreenLayoutSettings();
void ResetScreenLayout();
void SetScreenLayout(bool legendShown, bool rulersShown);
void CheckInstallation();
void LoadSessionState(std::int16_t& number);
void SetCrosshairPattern(std::uint8_t bits);
// The event-log lines of the engraving parameters and of the milling flags.
void LogEngravingParameters();
void LogMillingFlags();
void CheckFolderWritable();
void ResetFileAttributes(const std::string& folder);
void StartSessionLog();
void CheckColourDepth();
void StartScreenPause();
void LoadStartMenus();
void FreeDiskSlots();
void CloseOpenFileSlots();
int ExitKeepDataDialog();
void ClearWorkData(std::uint32_t kinds);

// The support contact named in the installation message.
inline constexpr const char* kSupportContact = "support@pelo-cam.de";
// Lines of the event log kept at start.
inline constexpr int kEventLogKeepLines = 800;

}  // namespace pelo
