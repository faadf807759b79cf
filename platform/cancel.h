#pragma once
// The one way a long operation learns that the user wants it stopped.
// Engines call CheckEscAbort between steps. The dialog toolkit fills the
// slot at start-up with its Esc check (a waiting Esc asks message 29 and logs
// the stop); an empty slot never stops. When the check answers yes,
// ErrorState is 1 whatever the check did, so every engine sees the same
// state and keeps only its own result code.
namespace pelo {

using EscAbortCheck = bool (*)();

// True when the user stopped the operation; ErrorState is 1 then.
bool CheckEscAbort();

EscAbortCheck CurrentEscAbortCheck();
void SetEscAbortCheck(EscAbortCheck check);

// Fills the slot for a scope and puts the previous check back (tests).
class ScopedEscAbortCheck {
 public:
  explicit ScopedEscAbortCheck(EscAbortCheck check) : previous_(CurrentEscAbortCheck()) {
    SetEscAbortCheck(check);
  }
  ~ScopedEscAbortCheck() { SetEscAbortCheck(previous_); }
  ScopedEscAbortCheck(const ScopedEscAbortCheck&) = delete;
  ScopedEscAbortCheck& operator=(const ScopedEscAbortCheck&) = delete;

 private:
  EscAbortCheck previous_;
};

}  // namespace pelo
