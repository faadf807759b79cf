#pragma once
// The one way a long operation learns that the user wants it stopped.
// Engines call CheckEscAbort between steps. The dialog toolkit fills the
// slot at start-up with its Esc check (a waiting Esc asks message 29 and logs
// the stop); an empty slot never stops. When the check answers yes,
// ErrorState is 1 whatever the check did, so every engine sees the same
// state and keeps only its own result code.
//
// Underneath every Esc check of the program is one routine, AskIfEscWaits:
// it looks at the key buffer and, when Esc waits there, asks its question.
// The toolkit's check asks message 29 through it; the path drawing asks its
// own exit box through it.
namespace pelo {

using EscAbortCheck = bool (*)();

// What is asked when Esc waits; true means stop.
using EscQuestion = bool (*)();
// What becomes of a waiting key that is not Esc.
enum class EscOtherKeys { Drop, Keep };
// False at once unless a key waits (KeyPressed, which pumps the queue).
// A waiting key other than Esc is read and dropped, or left for the caller
// with Keep; a waiting Esc is read and the question asked, and its answer
// is the result.
bool AskIfEscWaits(EscQuestion question, EscOtherKeys others = EscOtherKeys::Drop);

// True when the user stopped the operation; ErrorState is 1 then.
bool CheckEscAbort();

// Whether the user stopped something since the flag was last cleared: an
// Esc question answered yes, or a list or dialog closed with Esc or N. The
// command loop clears it before each command, so that only a command the
// user stopped is logged as stopped; ErrorState 1 alone also comes from
// failures that showed their own message.
void NoteUserStop();
bool UserStopped();
void ClearUserStop();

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
