/*
 * Fills the plotter settings with their start values, using one helper for a laser parameter set.
 * Fields without an assignment here, such as the offsets and the park position, keep what the
 * caller's record held.
 */
#include "nc/plotter_output.h"

namespace pelo {

void LaserParameterSetDefaults(ParLaserParameterSet& s) {
  s.VlFraction = 1.0f;
  s.VsFraction = 1.0f;
  s.Av = 1;
  s.Ac = 1;
  s.Ca = 15.0f;
  s.Cm = 1;
  s.Lc = 0;
  s.Lf = 3000;
  s.Lp = 50.0f;
  s.Ta = 100;
  s.Tb = 5000;
  s.Tc = 0.5f;
  s.Ed3 = 1;
  s.Ed4 = 1;
  s.Ed13 = 0;
  s.Ed14 = 0;
}

void PlotterDefaults(ParPlotter& s) {
  s.Port = 2;
  s.BaudRate = 9600;
  s.Parity = 'N';
  s.StopBits = 2;
  s.DataBits = 8;
  s.Handshake = 2;
  s.Resolution = 0.025f;
  s.PenSpeed = 38.1f;
  s.Separator = 32;
  s.FileExtension.set("PLT");
  s.Channel = 'J';
  s.OptionA = 'J';
  s.OptionB = 'J';
  s.OptionC = 'N';
  s.ValueE = 11;
  s.NeedleChoice = 11;
  s.ToolChangeMode = 1;
  s.MultiCamOption = 'J';
  s.ZuendMLineOption = 'N';
  s.Device = -999;
  s.PrinterName.set("Roland EGX-350");
  s.LaserModel = 1;
  s.LaserSet = 1;
  // The sets start out alike, so whichever one LaserSet names begins with the same values.
  for (ParLaserParameterSet& set : s.LaserSets) LaserParameterSetDefaults(set);
}

}  // namespace pelo
