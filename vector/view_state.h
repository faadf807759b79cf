#pragma once
// What the drawing view remembers between two commands: the fit of the
// view, the grips still to draw, the glyph view, the transform panel and
// the options of the element checks.
#include <cstdint>

#include "vector/glyph_view.h"
#include "vector/transform_panel.h"

namespace pelo {

// 1 while LastFitRect holds the window in use; the 3D views set 2.
inline std::uint8_t ViewFitState = 1;
// Set whenever a redraw drew the selection; the selection frame clears it
// when it draws the grips.
inline std::uint8_t SelectionGripsPending = 0;

inline GlyphViewState GlyphView;

// Kept from one use of the panel to the next.
inline TransformPanelValues TransformPanelState{0, 0, 0, 1, 2, 5, 1};

// The two option bytes of settings section 3 that FirstEnabledRecordKind
// reads (byte 82 the 3D check, byte 83 the tool and header check).
inline std::uint8_t Check3DPointsOption = 0;
inline std::uint8_t CheckToolRecordsOption = 0;

}  // namespace pelo
