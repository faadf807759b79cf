/*
 * Copies settings section 7 into a local record, formats it, then logs the lines as 9803 and 9804.
 */
#include "platform/event_log.h"
#include "platform/settings_image.h"
#include "toolpath/clearing_params.h"

namespace pelo {

void LogClearingParameters() {
  ClearingParameters params;
  ParGet(kParClearingSection, &params, sizeof params);
  std::string line1, line2;
  FormatClearingLogLines(params, line1, line2);
  LogLine(9803, line1);
  LogLine(9804, line2);
}

}  // namespace pelo
