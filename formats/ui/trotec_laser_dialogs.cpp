/*
 * Writes paths for a Trotec laser and edits the settings that go with it. ExportTrotecLaser writes
 * at once when a known model is stored and otherwise opens the menu, which offers two models and
 * three settings forms. The forms work on a copy of the one plotter record and store it whole, so
 * channel, file extension and serial line are the same fields that the plotter forms edit. The
 * sixteen parameter lines are matched by item number between LaserParameterSetItems and
 * LaserParameterSetForm.
 */
#include "formats/ui/trotec_laser_dialogs.h"

#include "dialogs/form_lines.h"
#include "formats/trotec_laser.h"
#include "formats/ui/plotter_form_items.h"
#include "platform/drawing.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {
namespace {

// A yes in the form is 1 and a no is 0, so the middle separates them without an exact comparison.
std::uint8_t Flag(const InputFormItem& item) {
  return item.value > 0.5f ? 1 : 0;
}

void StatusLine(const std::string& text) {
  MessageAreaShowLine(1, text, kColorWhite, 12);
}

constexpr int kMenuEntries = 5;

}  // namespace

void BuildTrotecLaserMenu(SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = GetMessageText(3271, -39);
  // The place of an entry is its case number in TrotecLaserSetupDialog, so an entry put in between
  // shifts the cases after it. kMenuEntries doubles as the number of the last one.
  SetSelectionEntries(list, {{LaserModelName(kLaserSpeedy), "_TROTECLASER"},
                             {LaserModelName(kLaserProfessional), "_TROTECLASER"},
                             {GetMessageText(3250, -39), "Parameter"},
                             {GetMessageText(3269, -39), "Schnittstelle"},
                             {GetMessageText(3270, -39), "Spannmittel"}});
  list.chosen = 1;
}

void TrotecLaserSetupDialog(const std::string& pathFileName) {
  StatusLine(GetMessageText(193, -8) + " Laser");
  SelectionList list;
  BuildTrotecLaserMenu(list);
  for (;;) {
    // Without this the list would open again on the entry picked last, as ShowSelectionList writes
    // the pick into chosen.
    list.chosen = 1;
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        WriteTrotecLaser(pathFileName, "", kLaserSpeedy);
        return;
      case 2:
        WriteTrotecLaser(pathFileName, "", kLaserProfessional);
        break;
      case 3:
        LaserParameterSetDialog();
        break;
      case 4:
        LaserInterfaceDialog();
        break;
      case kMenuEntries:
        LaserOffsetDialog();
        break;
      default:
        return;
    }
  }
}

void ExportTrotecLaser(const std::string& pathFileName) {
  const std::int16_t model = LaserStoredModel();
  // A number that is no model would open the output and write no command
  // at all: it gets the menu, as the unset -999 does.
  if (!LaserModel(model)) {
    TrotecLaserSetupDialog(pathFileName);
    return;
  }
  StatusLine(GetMessageText(193, -8) + " Laser " + LaserModelName(model));
  WriteTrotecLaser(pathFileName, "", model);
}

void LaserParameterSetDialog() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  const std::int16_t current = p.LaserSet;
  SetFormLine(items[0], 3251, IntegerRow(1, kLaserParameterSets, 2), current);
  RunInputFormSimple(GetMessageText(3250, -39), items, 1);
  if (FormResult(items) == kFormCancelled) return;
  int n = RoundedItem<int>(items[0]);
  // Sets are numbered from 1 and the array from 0. The number is held to 1 to kLaserParameterSets
  // first, so that n - 1 below stays inside the array.
  if (n < 1) n = 1;
  if (n > kLaserParameterSets) n = kLaserParameterSets;
  p.LaserSet = static_cast<std::int16_t>(n);
  // The result is not needed: a form left without a taken change keeps the set as it was, while
  // the newly chosen set number is stored in either case.
  LaserParameterSetForm(p.LaserSets[n - 1], n);
  StorePlotter(p);
}

void LaserParameterSetItems(const ParLaserParameterSet& set, InputFormItems& items) {
  const ParLaserParameterSet s = set;
  SetFormLine(items[0], 3253, RealRow(0.001f, 1.0f, 3, 5), s.VlFraction);
  SetFormLine(items[1], 3254, RealRow(0.001f, 1.0f, 3, 5), s.VsFraction);
  SetFormLine(items[2], 3255, IntegerRow(1, 9, 1), s.Av);
  SetFormLine(items[3], 3256, IntegerRow(1, 9, 1), s.Ac);
  SetFormLine(items[4], 3257, RealRow(0, 45, 2, 5), s.Ca);
  // Any value but 0 shows as yes, and Flag stores it back as 1.
  SetFormLine(items[5], 3258, kYesNoRow, FormYesNo(s.Cm != 0));
  SetFormLine(items[6], 3259, RealRow(0, 100, 2, 6), s.Lc);
  SetFormLine(items[7], 3260, IntegerRow(1, 10000, 5), s.Lf);
  SetFormLine(items[8], 3261, RealRow(0, 100, 2, 6), s.Lp);
  SetFormLine(items[9], 3262, IntegerRow(1, 1000, 4), s.Ta);
  SetFormLine(items[10], 3263, IntegerRow(1000, 10000, 5), s.Tb);
  SetFormLine(items[11], 3264, RealRow(0, 10, 2, 6), s.Tc);
  SetFormLine(items[12], 3265, kYesNoRow, FormYesNo(s.Ed3 != 0));
  SetFormLine(items[13], 3266, kYesNoRow, FormYesNo(s.Ed4 != 0));
  SetFormLine(items[14], 3267, kYesNoRow, FormYesNo(s.Ed13 != 0));
  SetFormLine(items[15], 3268, kYesNoRow, FormYesNo(s.Ed14 != 0));
}

std::string LaserParameterSetFormTitle(int n) {
  return GetMessageText(3252, -39) + " [WSt = " + std::to_string(n) + "]";
}

bool LaserParameterSetForm(ParLaserParameterSet& set, int n) {
  // set stays untouched until the form is taken. The answers are gathered in t and assigned in one
  // step at the end.
  const ParLaserParameterSet s = set;
  InputFormItems items{};
  LaserParameterSetItems(s, items);
  RunInputFormSimple(LaserParameterSetFormTitle(n), items, 16);
  if (!FormTaken(items)) return false;
  ParLaserParameterSet t = s;
  t.VlFraction = items[0].value;
  t.VsFraction = items[1].value;
  // The form holds every value as a float, so whole numbers are rounded on the way back. The
  // largest range among them ends at 10000, which fits 16 bits.
  t.Av = RoundedItem<std::int16_t>(items[2]);
  t.Ac = RoundedItem<std::int16_t>(items[3]);
  t.Ca = items[4].value;
  t.Cm = Flag(items[5]);
  t.Lc = items[6].value;
  t.Lf = RoundedItem<std::int16_t>(items[7]);
  t.Lp = items[8].value;
  t.Ta = RoundedItem<std::int16_t>(items[9]);
  t.Tb = RoundedItem<std::int16_t>(items[10]);
  t.Tc = items[11].value;
  t.Ed3 = Flag(items[12]);
  t.Ed4 = Flag(items[13]);
  t.Ed13 = Flag(items[14]);
  t.Ed14 = Flag(items[15]);
  set = t;
  return true;
}

void LaserInterfaceDialog() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  // The printer queue's 'D' is the file channel for the laser.
  SetFormLine(items[0], 1814, kYesNoRow, FormYesNo(p.Channel == 'J' || p.Channel == 'D'));
  SetFormText(items[1], 1112, p.FileExtension.str(), 3);
  // The serial group follows the channel and the extension, so it fills items 2 to 7 and the form
  // has eight lines. Taking the answers back must start at 2 as well.
  SetPlotterSerialItems(items, 2, p, 38400);
  RunInputFormSimple(GetMessageText(3269, -39), items, 8);
  if (!FormTaken(items)) return;
  // Since a stored 'D' shows as yes, taking the form with that line left alone turns it into 'J'.
  p.Channel = items[0].value > 0.5f ? 'J' : 'N';
  std::string extension = items[1].text.str().substr(0, 3);
  UpperCaseDE(extension);
  p.FileExtension.set(extension);
  TakePlotterSerialItems(items, 2, p);
  // The laser takes its bytes without a pause between them.
  p.CharDelay = 0;
  StorePlotter(p);
}

void LaserOffsetDialog() {
  ParPlotter p = StoredPlotter();
  InputFormItems items{};
  SetFormLine(items[0], 947, RealRow(-15, 10000, 3, 8), p.LaserOffsetX);
  SetFormLine(items[1], 948, RealRow(-15, 10000, 3, 8), p.LaserOffsetY);
  RunInputFormSimple(GetMessageText(3270, -39), items, 2);
  // Leaving here drops the copy, so the stored offsets stay as they were. Otherwise both are
  // stored together, item 0 as X and item 1 as Y.
  if (!FormTaken(items)) return;
  p.LaserOffsetX = items[0].value;
  p.LaserOffsetY = items[1].value;
  StorePlotter(p);
}

}  // namespace pelo
