#pragma once
// A program-wide variable outside a state header, named as the checks
// forbid: check_state.py must name it.
namespace pelo {

int gPlanted = 0;

}  // namespace pelo
