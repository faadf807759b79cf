#pragma once
// The relief excerpt (command 1767): a dragged rectangle or its inscribed
// ellipse, adjusted value by value, becomes the working relief or is saved
// under a new name while the working relief stays whole.
#include "dialogs/selection_list.h"
#include "relief/relief_excerpt.h"
#include "relief/relief_excerpt_settings.h"
#include "relief/relief_header.h"

namespace pelo {

// What the excerpt dialog works on.
struct ReliefExcerptSession {
  ReliefExcerptRect rect;
  ParReliefExcerpt settings{};
  ReliefHeader header{};
};

void ReliefExcerptCommand();
// 1 save under a new name, 2 make the excerpt the working relief, 3 cancel.
int ReliefExcerptDialog(ReliefExcerptSession& session);
void BuildReliefExcerptList(const ReliefExcerptSession& session, SelectionList& list);
// which: -2 width, -1 height, 0 x0, 1 y0, 2 x1, 3 y1.
void ReliefExcerptEditValue(ReliefExcerptSession& session, int which);
// Cuts the working relief to the closed paths of the selection file; with
// save the cut-out is offered for saving and the whole relief returns.
void ReliefExcerptByPaths(bool save);

}  // namespace pelo
