#pragma once
// The guided relief workflow: five steps (import, filter, mirror, milling,
// export) in a small navigation list, and the import step's opening of
// files by their extension.
#include <cstdint>
#include <string>

namespace pelo {

// The steps, held in WorkflowStep (shell/command_loop.h), which the main
// loop starts at 0.
enum WorkflowStepNumber : std::uint8_t {
  kStepImport = 0,
  kStepFilter = 1,
  kStepMirror = 2,
  kStepMilling = 3,
  kStepExport = 4,
};

// The entries of the navigation list.
enum WorkflowEntry : std::int16_t {
  kEntryImport = 1,
  kEntryFilter,
  kEntryMirror,
  kEntryMilling,
  kEntryExport,
  kEntryNext,
  kEntryBack,
  kEntryHelp,
  kEntryEnd,
};

// The routines the steps run; tests replace them.
struct WorkflowServices {
  bool (*openReliefSource)(bool singleTool) = nullptr;
  bool (*reliefHasData)() = nullptr;
  void (*filterMenu)() = nullptr;
  void (*mirrorMenu)() = nullptr;
  bool (*millingStep)(bool singleTool) = nullptr;
  bool (*exportPaths)() = nullptr;
};
WorkflowServices& WorkflowUi();
// The services as the program starts with them.
WorkflowServices WorkflowStartServices();

// Acts on one chosen entry at the current step; false when the navigation
// ends (entry 0 or "end").
bool WorkflowChoose(std::int16_t entry, bool singleTool, int helpTopic);

struct SelectionList;
// The navigation list for the current step.
void FillNavigationList(SelectionList& list);

// Runs the navigation list until it is ended.
void GuidedNavigation(bool singleTool, int helpTopic);

// How the import step opens a file, by its upper-case extension.
enum class ReliefSourceKind { Picture, Stl, Dxf, Hrl, Hrp, Hrs, Rlf, Unknown };
ReliefSourceKind ReliefSourceKindOf(const std::string& upperExtension);

// Asks for a picture, mesh or relief file and imports it into the working
// relief; true when the step succeeded.
bool OpenReliefSource(bool singleTool);

// Points the picture folder to the examples folder on a first run.
void SetExamplesFolder();

inline constexpr const char* kExamplesFolderName = "BEISPIELE_PELO";

}  // namespace pelo
