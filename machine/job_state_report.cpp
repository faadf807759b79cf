#include "machine/job_state_report.h"

#include "machine/machine_dispatcher.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"

namespace pelo {
namespace {

// The serial statuses of an Esc, as kind 3 carries them (status & 0x7F):
// 1000 from the waits and writes, 9 from the read that waits for a byte or
// an Esc. Those are the user's own abort and need no box; every other
// status, the time-outs among them, is an interface fault worth a box.
constexpr std::uint8_t kEscDetails[] = {1000 & 0x7F, 9};

bool IsEscDetail(std::uint8_t detail) {
  for (std::uint8_t d : kEscDetails)
    if (d == detail) return true;
  return false;
}

// The axis line of a work-area violation; empty for an unknown axis.
std::string AxisLine(std::uint8_t detail) {
  static constexpr const char* kBelow[] = {"XMin < 0!", "YMin < 0!", "ZMin < 0!"};
  static constexpr const char* kAbove[] = {"XMax > ", "YMax > ", "ZMax > "};
  if (detail >= 1 && detail <= 3) return kBelow[detail - 1];
  if (detail >= 4 && detail <= 6)
    return (kAbove[detail - 4] + GetMessageText(877, -29) + "!").substr(0, 20);
  return {};
}

}  // namespace

JobStateBox JobStateReport(std::uint16_t state, std::string& text) {
  const std::uint8_t kind = state & 0xFF, detail = state >> 8;
  text.clear();
  if (state == 0) return JobStateBox::None;
  switch (kind) {
    case 1:
      text = GetMessageText(28, 39);
      break;
    case 2:
      text = GetMessageText(42, 39);
      break;
    case 3:
      if (IsEscDetail(detail)) return JobStateBox::None;
      text = GetMessageText(835, -39) + std::to_string(detail);
      break;
    case 4: {
      text = GetMessageText(836, 39);
      const std::string line = AxisLine(detail);
      if (!line.empty()) text += "\r\n" + line;
      return JobStateBox::Message;
    }
    case 5:
    case 11:
      return JobStateBox::None;
    case 6:
      text = GetMessageText(837, 39);
      break;
    case 7:
      text = GetMessageText(838, 39);
      break;
    case 8:
      text = GetMessageText(839, 39);
      break;
    case 9:
      text = GetMessageText(157, 39);
      break;
    case 10:
      text = GetMessageText(1102, -39);
      break;
    case 12:  // the probe touched before a measurement, also when lifted
      text = "Taster hat vor der Messung Kontakt!";
      break;
    case kMachineCollision:
      text =
          "Taster hat au\xDF"
          "erhalb einer Messung Kontakt!";
      break;
    case 13:  // a measurement ran to the end of the Z travel
      text =
          "Keine Oberfl\xE4"
          "che im Z-Verfahrweg gefunden!";
      break;
    default:
      text = GetMessageText(58, 39);
      break;  // kind 0 with a detail, 14 and above
  }
  return JobStateBox::Error;
}

void CheckJobTravelLimits() {
  if (MachineJobState == 0) return;
  std::string text;
  const JobStateBox box = JobStateReport(MachineJobState, text);
  if (box == JobStateBox::Error) ShowErrorBox(text);
  if (box == JobStateBox::Message) ShowMessageBox(text);
  MachineJobState = 0;
}

}  // namespace pelo
