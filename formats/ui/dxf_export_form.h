#pragma once
// The DXF export options form (message 1892): the decimals and the element
// style.
namespace pelo {

bool RunDxfExportOptionsForm(int& decimals, int& style);

}  // namespace pelo
