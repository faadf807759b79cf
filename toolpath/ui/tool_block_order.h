#pragma once
// The choice of an order for the tool blocks of a path file.
#include <string>

#include "dialogs/selection_list.h"

namespace pelo {

// The list of the fourteen orders, entry n for key n.
void FillToolBlockOrderList(SelectionList& list);
// Shows the list of the orders; the chosen key, 0 when the list was
// left without a choice.
int ChooseToolBlockOrder();
// Asks for an order and rewrites the path file in it.
void SortPathFileToolBlocks(const std::string& name);

}  // namespace pelo
