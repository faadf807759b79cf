#pragma once
// What the transform panel does to the selection: its kept values and the
// typed transforms (move, rotate, scale in per cent, size, slant) about one
// of nine reference points of the selection box.
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

enum TransformMode : std::uint8_t {
  kTransformPosition = 1,
  kTransformRotate = 2,
  kTransformPercent = 3,
  kTransformSize = 4,
  kTransformSlant = 5,
};
enum TransformSubMode : std::uint8_t { kTransformRelative = 1, kTransformAbsolute = 2 };
enum TransformFinish : std::uint8_t { kFinishDuplicate = 1, kFinishApply = 2 };

struct TransformPanelValues {
  float X, Y, Z;
  std::uint8_t mode, subMode;
  std::uint8_t reference;  // 1..9 in reading order over the box
  std::uint8_t finish;
};

void ResetTransformPanelState();

// Reference point 1..9: x from the box's minimum, centre or maximum, y from
// its maximum, centre or minimum.
PathRecord2D TransformReferencePoint(const PathBounds2D& box, int reference);

// A step button: the value moves by step, except in the per-cent mode where
// every step button mirrors (negates) the value.
float StepTransformValue(std::uint8_t mode, float value, float step, int direction);
// A proportional edit of one of two linked values: the other follows by the
// same ratio (unchanged when the old value was 0).
void ProportionalEdit(float& edited, float& other, float newValue);

// Applies the state to the selection whose extents are box: with duplicate
// the untouched records go into the current layer first; an undo generation
// of the current layer and the selection precedes the change. The converted
// values stay in the state; box becomes the new extents.
void ApplySelectionTransform(TransformPanelValues& state, PathBounds2D& box);

}  // namespace pelo
