#pragma once
// The LANG LDP export (command 3130): a choice of writing to a file chosen
// now, writing to the filter file kept in settings section 51, or choosing
// that filter file.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

void ExportLangLdp(const std::string& pathFile);
// The choice as it is shown for the filter file name; side holds the texts
// under the picture and must live as long as the list.
void BuildLangLdpMenu(SelectionList& list, const std::string& filterName, SelectionSideTexts& side);
// Asks for a new .LDP file and writes to it.
void ExportLdpToFile(const std::string& pathFile);
// Writes to the filter file (asked for first when the stored name is not
// valid); an existing one is only replaced after a yes.
void ExportLdpToFilter(const std::string& pathFile);
// Asks for the filter file, starting at the stored one; a valid answer is
// stored, anything else keeps the previous name.
void ChooseLdpFilter();
// The stored filter file name.
std::string LdpFilterName();

}  // namespace pelo
