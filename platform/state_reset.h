#pragma once
// Putting the program-wide state back to where it stood at the start, so
// that a whole test program gives the same results in one process as one
// case a process. Each folder has its own reset, and ResetProgramState
// (shell/program_state.h) calls them from one list.
#include <cstring>
#include <type_traits>

namespace pelo {

// Puts one variable back to its start value. The first call keeps the value
// the variable holds then as its start value; each reset file makes that
// first call while the program loads (StartValuesTaken), so the start
// value is the one its header writes. A variable that cannot be copied (an
// open file) starts empty.
template <auto& Variable>
void RestoreStartValue() {
  using T = std::remove_reference_t<decltype(Variable)>;
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_trivially_copyable_v<T>);
    struct Copy {
      T value;
    };
    static const Copy start = [] {
      Copy c;
      std::memcpy(&c.value, &Variable, sizeof(T));
      return c;
    }();
    std::memcpy(&Variable, &start.value, sizeof(T));
  } else if constexpr (!std::is_copy_constructible_v<T>) {
    Variable = T{};
  } else {
    static const T start = Variable;
    Variable = start;
  }
}

// Several variables at once.
template <auto&... Variables>
void RestoreStartValues() {
  (RestoreStartValue<Variables>(), ...);
}

// Runs a folder's restore once while the program loads, which keeps the
// start values. A reset file declares one at namespace scope after its
// includes: the inline variables of the headers it includes are initialised
// before it, and nothing has run yet that could change them.
struct StartValuesTaken {
  explicit StartValuesTaken(void (*restore)()) { restore(); }
};

// The platform's state, with the host's below it: the main window, the
// session, input, drawing, view, files and the slots the start-up fills.
void ResetPlatformState();

}  // namespace pelo
