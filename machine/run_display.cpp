/*
 * Passes the run display calls on to the function pointers held in RunDisplay and does nothing
 * where one is null, so a job runs without the panels.
 */
#include "machine/run_display.h"

#include "machine/run_display_state.h"

namespace pelo {

void OpenRunWindow(RunWindowState& state) {
  if (RunDisplay.open) RunDisplay.open(state);
}

void UpdateRunWindow(RunWindowState& state, bool force) {
  if (RunDisplay.update) RunDisplay.update(state, force);
}

void CloseRunWindow(RunWindowState& state) {
  if (RunDisplay.close) RunDisplay.close(state);
}

void ShowMachineJobSummary(const ParMachine& machine, const MachineJob& job) {
  if (RunDisplay.summary) RunDisplay.summary(machine, job);
}

}  // namespace pelo
