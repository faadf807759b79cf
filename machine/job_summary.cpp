/*
 * Turns a machine record and a job's tool tables into label and value texts, with each label
 * fetched by message number. The pairs start empty, so an entry that does not apply stays blank
 * and the others keep their positions.
 */
#include "machine/job_summary.h"

#include <algorithm>

#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "platform/ascii_text.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"

namespace pelo {
namespace {

std::string Label(int n) {
  return GetMessageText(n, -39);
}

// A short value text: cut to 8 characters, leading blanks removed.
std::string ShortValue(const std::string& text) {
  return TrimLeft(std::string_view(text).substr(0, 8));
}

}  // namespace

bool MachineJobSummaryPairs(const ParMachine& machine, const MachineJob& job,
                            JobSummaryPairs& pairs) {
  // Cleared before the type check, so a caller that gets false does not keep pairs from an earlier
  // call.
  pairs = {};
  const std::uint8_t type = machine.MachineType;
  if (type == kMachineVhf || type == kMachineGravograph || type == kMachineRoland3D) return false;

  pairs[0] = {Label(2468), std::to_string(machine.CurrentTool)};
  pairs[1] = {Label(2466), std::to_string(job.ToolCount)};
  pairs[2] = {Label(2469),
              ShortValue(GetMessageText(machine.AutomaticToolChanger == 'J' ? 100 : 101, 5))};
  const std::uint8_t mode = machine.ToolMeasuringMode;
  // Modes 1 to 3 pick messages 1579 to 1581; with any other mode the label stays and only the
  // value is empty.
  pairs[3] = {Label(2470),
              mode >= 1 && mode <= 3 ? ShortValue(GetMessageText(1578 + mode, -9)) : std::string()};
  if (job.SecondCount > 0) pairs[4] = {Label(2467), std::to_string(job.SecondCount)};

  // The tables may hold fewer entries than the count says; only entries
  // that exist are read.
  const std::size_t tools = static_cast<std::size_t>(std::max<std::int16_t>(job.ToolCount, 0));
  float length = 0;
  for (std::size_t i = 0; i < std::min(tools, job.Items.size()); ++i)
    length += job.Items[i].JobPathLength;
  float deepest = 0;
  for (std::size_t i = 0; i < std::min(tools, job.Blocks.size()); ++i)
    deepest = std::max(deepest, job.Blocks[i].MaximumDepth);
  pairs[5] = {Label(2721), RealToStr(3, 3, length)};
  pairs[6] = {Label(2722), RealToStr(3, 3, deepest)};
  return true;
}

}  // namespace pelo
