// One player's side of drawing together: the steps a player takes, checked
// against what the player's side keeps in a secrets file of its own, the
// same for the command line and the window. Not in the page's build, which
// hashes with Web Crypto and keeps its secrets in the browser's storage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lists/together.h"

namespace hostmuster::lists {

// Why a step was not taken.
enum class StepFault {
  kNone,
  kRefused,     // the text would rig the draw, or the inputs never draw
  kSecretsBad,  // the secrets file does not read
  kNotKept,     // the secret could not be drawn or kept
};

// What a step gave: the text to pass on, or its fault in one line (for
// kNotKept, the system's reason).
template <typename T>
struct Step {
  std::optional<T> value;
  std::string error;
  StepFault fault = StepFault::kNone;
  // The step was taken before, and gave the same text: nothing was kept.
  bool again = false;
};

class TogetherSide {
 public:
  // The side whose secrets live in the file at `secrets`, created with
  // mode 0600 at its first secret and made so at every step that reads it
  // (Windows has no such modes). Each step holds the file locked from its
  // reading to its appending, so steps at once, of any process, take
  // turns. A file that does not read whole is refused before any step
  // writes to it.
  explicit TogetherSide(std::string secrets) : secrets_(std::move(secrets)) {}

  // A: offers `game`, keeping a fresh secret a. Refused when a player's
  // inputs could never draw a list, or when player B's reader would not
  // take the offer: nothing is kept then.
  Step<Offer> MakeOffer(const Game& game) const;
  // B: answers `offer` with a fresh secret b, once: the same offer again
  // (the same game, byte for byte) gives the same answer, marked `again`;
  // another game under its commitment, or an offer made by this side, is
  // refused.
  Step<Answer> AnswerOffer(const Offer& offer) const;
  // A: takes the first answer to one of this side's offers and reveals a;
  // the same answer again gives the same reveal, another is refused.
  Step<Reveal> TakeAnswer(const Answer& answer) const;
  // B: accepts `reveal` when it is of an offer this side answered, with
  // that game and this side's b, and its a is the one A committed to.
  Step<Reveal> CheckReveal(const Reveal& reveal) const;

  // Removes the finished draw of `commitment`, or every finished draw when
  // none is named, leaving of each only what refuses its offer a second
  // answer and A a second answer taken (ForgetDraws); the file is replaced
  // whole (SecretsFile::Replace). Gives how many draws were forgotten. A
  // draw named that is not finished, or that this side does not keep, is
  // refused.
  Step<int> Forget(const std::optional<Digest>& commitment) const;

  // The draws this side keeps, in order; an error when the file does not
  // read.
  TextRead<std::vector<KeptDraw>> Draws() const;

 private:
  std::string secrets_;
};

}  // namespace hostmuster::lists
