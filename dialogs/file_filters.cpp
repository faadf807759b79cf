/*
 * Turns a file type number into the filter string and the extension list of the file dialog.
 * BuildFileFilter sorts the number into one of three ways: a lookup in a fixed table, a pair built
 * from the caller's extension, or a filter for every file. Both results are overwritten on each of
 * these ways, so the caller need not clear them.
 */
#include "dialogs/file_filters.h"

#include <array>

namespace pelo {

namespace {

// The place in the table is the type number, so entries must keep their order, and a further type
// also needs the array size and the upper bound in BuildFileFilter raised. The two texts are kept
// by hand and may differ: some lists hold .HRS although the filter beside them does not offer it.
// Entries 0 and 10 hold null pointers and must not be copied into a string.
struct FixedFilterSet {
  const char* filter;
  const char* extensions;
};

// Types 1 to 28; the entries of 0 and 10 are built from the extension.
// The descriptions are held in the DOS code page ("\x81" is u-umlaut).
constexpr std::array<FixedFilterSet, 29> kFilterSets = {{
    {nullptr, nullptr},
    {"Tarvex-Data LG1, H2R|*.lg1;*.h2r|LG1|*.lg1|H2R|*.h2r|", ".LG1.H2R"},
    {"LG1|*.lg1|", ".LG1"},
    {"H2R|*.h2r|", ".H2R"},
    {"Tarvex-Data SLD, LG1, H2R|*.sld;*.lg1;*.h2r|SLD|*.sld|LG1|*.lg1|H2R|*.h2r|", ".SLD.LG1.H2R"},
    {"PLI|*.pli|", ".PLI"},
    {"HRL|*.hrl|", ".HRL"},
    {"PCX|*.pcx|", ".PCX"},
    {"PCX, TIF, BMP|*.pcx;*.tif;*.bmp|PCX|*.pcx|TIF|*.tif|BMP|*.bmp|", ".PCX.TIF.BMP"},
    {"Postscript Vector EPS, AI|*.eps;*.ai|EPS|*.eps|AI |*.ai|", ".EPS.AI "},
    {nullptr, nullptr},
    {"WZB|*.wzb|", ".WZB"},
    {"PFB|*.pfb|", ".PFB"},
    {"Tarvex Relief HRP(packed), HRL(unpackep)|*.hrp;*.hrl|HRP|*.hrp|HRl|*.hrl|", ".HRP.HRL"},
    {"Tarvex Project PRO, SLD, LG1, H2R|*.pro;*.sld;*.lg1;*.h2r|PRO|*.pro|SLD|*.sld|LG1|*.lg1|"
     "H2R|*.h2r|",
     ".PRO.SLD.LG1.H2R"},
    {"PCX, BMP, GIF, JPG, JPEG, TIF, TIFF|*.pcx;*.bmp;*.gif;*.jpg;*.jpeg;*.tif;*.tiff|PCX|*.pcx|"
     "BMP|*.bmp|GIF|*.gif|JPG|*.jpg;*.jpeg|TIF|*.tif;*.tiff|",
     ".PCX.BMP.GIF.JPG.JPEG.TIF.TIFF"},
    {"HRL, HRP, PCX, BMP, GIF, JPG, JPEG|*.hrl;*.hrp;*.pcx;*.bmp;*.gif;*.jpg;*.jpeg|HRL|*.hrl|"
     "HRP|*.hrp|PCX|*.pcx|BMP|*.bmp|GIF|*.gif|JPG|*.jpg;*.jpeg|",
     ".HRL.HRP.PCX.BMP.GIF.JPG.JPEG"},
    {"AKV|*.akv|", ".AKV"},
    {"Relief HRL, HRP, HRS, RLF|*.hrl;*.hrp;*.hrs;*.rlf|HRL|*.hrl|HRP|*.hrp|HRS|*.hrs|RLF|*.rlf|",
     ".HRL.HRP.HRS.RLF"},
    {"HPGL PLT, HPG|*.plt;*.hpg|PLT|*.plt|HPG|*.hpg|", ".PLT.HPG"},
    {"Prograv SOR|*.sor|", ".SOR"},
    // The list also takes .PCX, which the filter does not show.
    {"BMP, GIF, JPG|*.bmp;*.gif;*.jpg|BMP|*.bmp|GIF|*.gif|JPG|*.jpg|", ".PCX.BMP.GIF.JPG"},
    {"BMP, GIF, JPG, JPEG, PCX, STL, DXF, HRL, HRP, RLF|*.bmp;*.gif;*.jpg;*.jpeg;*.pcx;*.stl;"
     "*.dxf;*.hrl;*.hrp;*.rlf|BMP - Windows Bitmap|*.bmp|GIF - CompuServ Bitmap|*.gif|"
     "JPG - JPEG Bitmap|*.jpg;*.jpeg|PCX - Paintbrush Bitmap|*.pcx|STL - Stereolithographie|"
     "*.stl|DXF - AutoCAD 3D-Face|*.dxf|HRL - Tarvex Relief unpackt|*.hrl|"
     "HRP - Tarvex Relief packt|*.hrp|RLF - LANG Relief|*.rlf|",
     ".BMP.GIF.JPG.JPEG.PCX.STL.DXF.HRL.HRP.HRS.RLF"},
    {"CNC, MES|*.cnc;*.mes|CNC - WinPC-NC ISO-Daten|*.cnc|MES - WinPC-NC Tasterdat|*.mes|",
     ".CNC.MES"},
    // The pattern "*.nc " keeps its blank.
    {"NC, DXF|*.nc;*.dxf|NC  - NCGraf ISO-St\x81tzp.|*.nc |DXF - NCGraf DXF-St\x81tzp.|*.dxf|",
     ".NC .DXF"},
    {"ASC, DXF, IBL, MF|*.asc;*.dxf;*.ibl;*.mf|ASC - ASCII-St\x81tzp.|*.asc|"
     "DXF - DXF-St\x81tzpkt.|*.dxf|IBL - St\x81tzpunkte|*.ibl|MF  - Scantech Meta|*.mf |",
     ".ASC.DXF.IBL.MF "},
    {"JPG, JPEG, AVI, mpg, MOV|*.jpg;*.jpeg;*.avi;*.mpg;*.mov|JPG - JPEG Bitmap|*.jpg;*.jpeg|"
     "AVI - AVI-Movie|*.avi|mpg - mgg-Movie|*.mpg|MOV - MOV-Movie|*.MOV|",
     ".JPG.JPEG.AVI.MPG.MOV"},
    {"BMP, GIF, JPG, JPEG, PCX, HRL, HRP, RLF|*.bmp;*.gif;*.jpg;*.jpeg;*.pcx;*.hrl;*.hrp;*.rlf|"
     "BMP - Windows Bitmap|*.bmp|GIF - CompuServ Bitmap|*.gif|JPG - JPEG Bitmap|*.jpg;*.jpeg|"
     "PCX - Paintbrush Bitmap|*.pcx|HRL - Tarvex Relief unpackt|*.hrl|"
     "HRP - Tarvex Relief packt|*.hrp|RLF - LANG Relief|*.rlf|",
     ".BMP.GIF.JPG.JPEG.PCX.HRL.HRP.HRS.RLF"},
    {"SLD, LG1, H2R, AI, EPS, PLT, DXF, WMF|*.sld;*.lg1;*.h2r;*.ai;*.eps;*.plt;*.dxf;*.wmf|"
     "SLD - Tarvex|*.sld|LG1 - LANG|*.lg1|H2R - Tarvex|*.h2r|AI  - Adobe Illustrator|*.ai|"
     "EPS - Adobe Illustrator|*.eps|PLT - HP-GL|*.plt|DXF - AutoCAD|*.dxf|WMF - Windows|*.wmf|",
     ".SLD.LG1.H2R.AI .EPS.PLT.DXF.WMF"},
}};

// One pair for the caller's extension: at most three letters after the dot
// as the description, the whole extension in the pattern.
void FilterForExtension(const std::string& extension, std::string& filter,
                        std::string& extensionList) {
  // The cut keeps the list within its limit of 255 characters.
  const std::string ext = extension.substr(0, 255);
  // ".jpeg" gives the description "jpe", the filter "jpe|*.jpeg|" and the list ".jpeg". The length
  // test matters for an empty extension, where substr(1, 3) would throw; the filter is then "|*|"
  // and the list empty.
  const std::string description = ext.size() > 1 ? ext.substr(1, 3) : std::string();
  filter = description + "|*" + ext + "|";
  extensionList = ext;
}

}  // namespace

void BuildFileFilter(const std::string& extension, std::int16_t fileType, std::string& filter,
                     std::string& extensionList) {
  // Type 0 uses the extension whatever it is, so ".*" gives "*|*.*|" here, while type 10 sends it
  // to the filter for every file.
  if (fileType == 0) {
    FilterForExtension(extension, filter, extensionList);
    return;
  }
  // This test keeps negative and too large numbers, and the null entry of type 10, away from the
  // table lookup below.
  if (fileType < 1 || fileType > 28 || fileType == 10) {
    // Type 10 with ".lg1" gives "lg1|*.lg1|"; with an empty extension or ".*" it is treated like a
    // number out of range.
    if (fileType == 10 && !extension.empty() && extension != ".*") {
      FilterForExtension(extension, filter, extensionList);
    } else {
      filter = "*.*|*.*|";
      // Two blanks pad the entry to four characters, the length of a dot with three letters.
      extensionList = ".*  ";
    }
    return;
  }
  const FixedFilterSet& set = kFilterSets[static_cast<std::size_t>(fileType)];
  filter = set.filter;
  extensionList = set.extensions;
}

}  // namespace pelo
