#include "nc/plotter_output.h"

namespace pelo {

void LaserParameterSetDefaults(ParLaserParameterSet& s) {
  s.Real0 = 1.0f;
  s.Real4 = 1.0f;
  s.Word8 = 1;
  s.Word10 = 1;
  s.Real12 = 15.0f;
  s.Byte16 = 1;
  s.Word21 = 3000;
  s.Real23 = 50.0f;
  s.Word27 = 100;
  s.Word29 = 5000;
  s.Real31 = 0.5f;
  s.Byte35 = 1;
  s.Byte36 = 1;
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
  for (ParLaserParameterSet& set : s.LaserSets) LaserParameterSetDefaults(set);
}

}  // namespace pelo
