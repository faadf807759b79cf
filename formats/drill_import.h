#pragma once
// Readers of NC drill files (*.NCD): every drill hit becomes a drill point,
// a move and a draw at the same place with z 0, marked in the view with a
// small cross.
#include <string>

namespace pelo {

// Excellon: appends the drill points to the existing path file target;
// after the header's end a tool selection "Tn" writes a pen record of pen
// n - 1 (at most PenMaxIndex). Integer coordinates are thousandths of a
// millimetre, or after "INCH" 0.00254 mm each; coordinates with a decimal
// point are millimetres, or inches. Coordinates are modal.
void ReadExcellonDrill(const std::string& source, const std::string& target);

// NC drill: the hits of tool n go to the layer file of layer n - 1 (layer 0
// before the first tool), appended. Numbers are seven digits: three whole
// millimetres and four decimals.
void ReadNcDrill(const std::string& source);

}  // namespace pelo
