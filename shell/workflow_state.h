#pragma once
// The services of the guided workflow, which tests replace; they start as
// the program builds them.
#include "shell/guided_workflow.h"

namespace pelo {

inline WorkflowServices WorkflowServiceSlots = WorkflowStartServices();

}  // namespace pelo
