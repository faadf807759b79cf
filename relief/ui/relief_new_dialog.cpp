#include "relief/ui/relief_new_dialog.h"

#include <cmath>
#include <string>

#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/key_menus.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"

namespace pelo {

void ReliefNewDialog(float& zSize, float zOriginDefault) {
  const ReliefNewValues proposal = ReliefNewProposal(zSize, zOriginDefault);
  constexpr float kLimit = 9999.999f;
  struct Line {
    float value, min, max;
  };
  const Line lines[8] = {
      {proposal.xOrigin, -kLimit, kLimit},
      {proposal.yOrigin, -kLimit, kLimit},
      // The start-up check refuses a working relief with a larger z origin
      // or height, so the form does not offer them.
      {proposal.zOrigin, -kReliefMaxZOrigin, kReliefMaxZOrigin},
      {proposal.width, 1.0f, kLimit},
      {proposal.height, 1.0f, kLimit},
      {proposal.zSize, 0.1f, kReliefMaxZSize},
      {proposal.xStep, 0.001f, kLimit},
      {proposal.yStep, 0.001f, kLimit},
  };
  InputFormItems items{};
  for (int i = 0; i < 8; ++i) {
    SetFormLine(items[i], GetMessageText(1461 + i, 39), RealRow(lines[i].min, lines[i].max),
                lines[i].value);
  }
  const std::string title = GetMessageText(1460, 39);
  RunInputFormWithHelp(title, items, 8, "ReliefNeuBild", 0, 0);
  if (FormResult(items) == kFormCancelled) {
    ErrorState = 1;
    return;
  }
  ReliefNewValues v{items[0].value, items[1].value, items[2].value, items[3].value,
                    items[4].value, items[5].value, items[6].value, items[7].value};
  const ReliefNewSteps adjusted = ReliefNewAdjustedSteps(v, proposal);
  if (adjusted.ask) {
    const std::string counts = " X=" + std::to_string(std::lrint(v.width / v.xStep)) +
                               " * Y=" + std::to_string(std::lrint(v.height / v.yStep));
    const std::string text = GetMessageText(1930, -39) + "\r\n" + GetMessageText(1931, -39) +
                             counts + "\r\n" + GetMessageText(1932, -39);
    int answer = 0;
    ShowButtonMessageBox(title, text, GetMessageText(1933, 39), "OK", GetMessageText(1934, 39),
                         "OK", GetMessageText(609, 39), "Abbruch", 0, 0, answer);
    if (answer == 1) {
      v.xStep = adjusted.xStep;
      v.yStep = adjusted.yStep;
    } else if (answer == 2) {
      ReliefNewKeepSteps(v);
    } else {
      ErrorState = 1;
      return;
    }
  } else {
    v.xStep = adjusted.xStep;
    v.yStep = adjusted.yStep;
  }
  ReliefNewCreate(v);
  if (ErrorState != 0) return;
  ReliefViewChanged();
  zSize = v.zSize;
}

}  // namespace pelo
