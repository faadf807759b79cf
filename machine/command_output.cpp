/*
 * Turns lengths into whole motor steps and delivers command text to the serial port or to a file.
 * A serial send goes on only while MachineJobState is 0, and a bad SerialStatus is taken into that
 * state. The file functions do not consult it.
 */
#include "machine/command_output.h"

#include <algorithm>
#include <cmath>

#include "machine/command_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/serial_port.h"
#include "platform/input.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/view_tracking.h"

namespace pelo {

std::int32_t MachineRound32(double v) {
  if (std::isnan(v)) return 0;
  // The clamp comes first because llround has no defined result for values out of range, and NaN
  // would pass through the clamp. Halves round away from zero: -2.5 gives -3.
  return static_cast<std::int32_t>(std::llround(std::clamp(v, -2147483647.0, 2147483647.0)));
}

std::int32_t MachineSteps(float mm, float step) {
  return step != 0.0f ? MachineRound32(double(mm) / step) : 0;
}

void MachineNoteSerialStatus() {
  if (SerialStatus != 0 && MachineJobState == 0)
    MachineJobState = MachineJobStateForSerial(SerialStatus);
}

void MachineSendHandshake(const std::string& text, const std::string& lineEnd) {
  if (MachineJobState != 0 || text.empty()) return;
  for (const std::string* part : {&text, &lineEnd}) {
    for (char ch : *part) {
      MachineNoteSerialStatus();
      if (MachineJobState != 0) return;
      SerialWriteByteHandshake(static_cast<std::uint8_t>(ch));
    }
  }
  // The loop checks before each byte, so a failure on the last one shows only here.
  MachineNoteSerialStatus();
}

void MachineCommandFileCreate(const std::string& fileName) {
  TextFile f;
  FileAssign(f, fileName);
  FileRewriteText(f);
  if (f.isOpen()) FileClose(f);
}

void MachineCommandFileAppend(TextFile& f, const std::string& fileName, const std::string& text) {
  SysAssign(f, fileName);
  SysAppendText(f);
  SysWriteLn(f, text);
  if (f.isOpen()) SysClose(f);
  CheckIOResult();
}

// The literal is split after \x94 because a hex escape would also swallow the f's that follow.
std::string MachineOfferCommandFileQuestion(const std::string& fileName) {
  // "\x94" is the program's code page's o umlaut.
  return "Datei \"" + fileName + "\"\r\n" +
         "\x94"
         "ffnen J/N";
}

void MachineOfferCommandFile(const std::string& fileName) {
  MessageAreaClear();
  SignalEvent();
  SleepMs(500);
  if (AskYesNo(MachineOfferCommandFileQuestion(fileName)) && MachineCommandFileEditor)
    MachineCommandFileEditor(fileName);
}

}  // namespace pelo
