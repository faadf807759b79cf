#include "nc/plotter_output.h"

namespace pelo {

void PlotterPenDefaults(ParPlotterPen& s) {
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

void PlotterOutputDefaults(ParPlotterOutput& s) {
  s.Port = 2;
  s.BaudRate = 9600;
  s.Char5 = 'N';
  s.Byte6 = 2;
  s.Byte7 = 8;
  s.Byte8 = 2;
  s.Real10 = 0.025f;
  s.Real14 = 38.1f;
  s.Byte22 = 32;
  s.FileExtension.set("PLT");
  s.Char39 = 'J';
  s.Char40 = 'J';
  s.Char41 = 'J';
  s.Char42 = 'N';
  s.Word45 = 11;
  s.Word47 = 11;
  s.Byte49 = 1;
  s.Char50 = 'J';
  s.Char51 = 'N';
  s.Word52 = -999;
  s.DeviceName.set("Roland EGX-350");
  s.Word182 = 1;
  s.Word192 = 1;
  for (ParPlotterPen& pen : s.Pens) PlotterPenDefaults(pen);
}

}  // namespace pelo
