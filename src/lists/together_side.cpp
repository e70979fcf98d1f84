/*
 * Carries out one player's steps of a draw together, checked against the draws kept in its secrets
 * file. Every step opens a SecretsFile and reads all kept draws through ReadHeld before checking
 * anything. A step that records something appends only after its checks pass: an offer's a, an
 * answer's b, a taken b, or a revealed mark. Forget instead replaces the file whole. Results come
 * back as Step values whose fault tells a refused text from an unreadable file or a failure to
 * keep, and a step repeated on the same text returns its earlier result marked again, without
 * appending.
 */
#include "lists/together_side.h"

#include <utility>

#include "lists/secrets_file.h"
#include "lists/secure_hash.h"

namespace hostmuster::lists {

namespace {

// Builds a failed Step of any value type; the three helpers differ only in the StepFault they set,
// which callers use to tell the kinds of failure apart.
template <typename T>
Step<T> Refused(std::string line) {
  return {std::nullopt, std::move(line), StepFault::kRefused};
}

template <typename T>
Step<T> NotKept(std::string reason) {
  return {std::nullopt, std::move(reason), StepFault::kNotKept};
}

template <typename T>
Step<T> SecretsBad(std::string line) {
  return {std::nullopt, std::move(line), StepFault::kSecretsBad};
}

// The draws `file` holds, into `draws`; "" when it reads, else its line.
std::string ReadHeld(SecretsFile& file, std::vector<KeptDraw>& draws,
                     std::string* held = nullptr) {
  // An error the SecretsFile already holds is returned as it stands, before any read is tried.
  if (!file.error().empty()) return file.error();
  std::string why;
  std::optional<std::string> bytes = file.ReadAll(why);
  if (!bytes) return why;
  // The bytes are parsed whole; a file that does not parse leaves `draws` untouched and gives the
  // parse error, so the calling step returns before it writes.
  TextRead<std::vector<KeptDraw>> read = ReadKeptDraws(*bytes);
  if (!read.value) return read.error;
  draws = std::move(*read.value);
  // Forget needs the raw bytes as well, since ForgetDraws rewrites those bytes rather than the
  // parsed draws.
  if (held != nullptr) *held = std::move(*bytes);
  return "";
}

// Why `draw` cannot be forgotten: not finished, or forgotten already.
std::string ForgetFault(const KeptDraw& draw) {
  const std::string which = "the draw of commitment " + Hex(draw.commitment);
  if (draw.forgotten) return which + " is forgotten already";
  // The reason an unfinished draw is kept depends on its role: A waits for an answer to be taken,
  // B waits for A's reveal.
  return which + " is not finished: " +
         (draw.role == Role::kA ? "no answer to your offer was taken yet"
                                : "A's reveal has not come yet") +
         "; it is kept";
}

}  // namespace

TextRead<std::vector<KeptDraw>> TogetherSide::Draws() const {
  // A reading fault comes back as the error with no value; an empty vector means the file read and
  // holds no draws.
  SecretsFile file(secrets_, false);
  std::vector<KeptDraw> draws;
  std::string error = ReadHeld(file, draws);
  if (!error.empty()) return {std::nullopt, std::move(error)};
  return {std::move(draws), ""};
}

Step<int> TogetherSide::Forget(const std::optional<Digest>& commitment) const {
  SecretsFile file(secrets_, false);
  // Forgetting from a file that does not exist is a secrets fault, not zero forgotten.
  if (file.absent()) return SecretsBad<int>("no such file");
  std::vector<KeptDraw> draws;
  std::string bytes;
  if (std::string bad = ReadHeld(file, draws, &bytes); !bad.empty()) {
    return SecretsBad<int>(std::move(bad));
  }
  std::vector<Digest> forget;
  // With a commitment named, only its draw is looked at, and an unfinished one refuses the whole
  // call. With none named, unfinished draws are passed over: three kept draws of which two are
  // finished give 2.
  for (const KeptDraw& draw : draws) {
    if (commitment && draw.commitment != *commitment) continue;
    if (commitment && !IsFinished(draw)) {
      return Refused<int>(ForgetFault(draw));
    }
    if (IsFinished(draw)) forget.push_back(draw.commitment);
  }
  // A named commitment reaches here with nothing to forget only when no kept draw matched it,
  // since an unfinished match returned above.
  if (commitment && forget.empty()) {
    return Refused<int>("you keep no draw of commitment " + Hex(*commitment));
  }
  // Nothing to forget means the file is not rewritten at all.
  if (forget.empty()) return {0, "", StepFault::kNone};
  // Replace yields a reason only when the new bytes could not be kept; then nothing counts as
  // forgotten.
  if (auto reason = file.Replace(ForgetDraws(bytes, forget))) {
    return NotKept<int>(*reason);
  }
  return {static_cast<int>(forget.size()), "", StepFault::kNone};
}

Step<Offer> TogetherSide::MakeOffer(const Game& game) const {
  // The game is checked before any secret is drawn, so a refused game costs no randomness and
  // keeps nothing.
  if (std::string line = GameFault(game); !line.empty()) {
    return Refused<Offer>(std::move(line));
  }
  const std::optional<Secret> a = SecureRandomSecret();
  if (!a) return NotKept<Offer>("the system's secure random source failed");
  Offer offer{game, GameText(game), {}};
  // The commitment is SHA-256 of the game's text together with a, so B can later check the a that
  // A reveals without learning it now.
  offer.commitment = Sha256(CommitmentBytes(offer.game_text, *a));
  // Kept only when player B's reader takes it: a secret for an offer that
  // can never be answered is a draw lost.
  const TextRead<Offer> back = ReadOffer(WriteOffer(offer));
  // A round trip that reads but gives other game text is refused too, as B would then answer a
  // different game's text.
  if (!back.value || back.value->game_text != offer.game_text) {
    return Refused<Offer>(
        "player B could not read this offer: " +
        (back.value ? std::string("it reads as another game") : back.error));
  }
  // The file is read even though the draws are not used here: a file that does not read whole is
  // refused before this step appends to it.
  SecretsFile file(secrets_, true);
  std::vector<KeptDraw> draws;
  if (std::string bad = ReadHeld(file, draws); !bad.empty()) {
    return SecretsBad<Offer>(std::move(bad));
  }
  // The kept record holds role A, the game text, the commitment and a, with no b taken yet.
  if (auto reason = file.Append(WriteKept(
          {Role::kA, offer.game_text, offer.commitment, *a, std::nullopt}))) {
    return NotKept<Offer>(*reason);
  }
  return {std::move(offer), "", StepFault::kNone};
}

Step<Answer> TogetherSide::AnswerOffer(const Offer& offer) const {
  SecretsFile file(secrets_, true);
  std::vector<KeptDraw> draws;
  if (std::string bad = ReadHeld(file, draws); !bad.empty()) {
    return SecretsBad<Answer>(std::move(bad));
  }
  // The b kept is given again: no second b, which is what answering once
  // guards, and an answer whose sending failed can be sent after all.
  if (const KeptDraw* before = AnsweredBefore(draws, offer)) {
    return {Answer{offer.commitment, before->secret}, "", StepFault::kNone,
            true};
  }
  // Only a first answer gets this far; AnswerFault decides the refusals, such as another game
  // under a known commitment.
  std::string fault = AnswerFault(draws, offer);
  if (!fault.empty()) return Refused<Answer>(std::move(fault));
  // b is drawn only after every check and is kept before it is returned, so each answer handed out
  // has its b on file.
  const std::optional<Secret> b = SecureRandomSecret();
  if (!b) return NotKept<Answer>("the system's secure random source failed");
  if (auto reason = file.Append(WriteKept(
          {Role::kB, offer.game_text, offer.commitment, *b, std::nullopt}))) {
    return NotKept<Answer>(*reason);
  }
  return {Answer{offer.commitment, *b}, "", StepFault::kNone};
}

Step<Reveal> TogetherSide::TakeAnswer(const Answer& answer) const {
  SecretsFile file(secrets_, false);
  std::vector<KeptDraw> draws;
  if (std::string bad = ReadHeld(file, draws); !bad.empty()) {
    return SecretsBad<Reveal>(std::move(bad));
  }
  const KeptDraw* draw = nullptr;
  // When the fault is empty, TakeFault has pointed `draw` at this side's kept offer, and the lines
  // below rely on it being set.
  std::string fault = TakeFault(draws, answer, &draw);
  if (!fault.empty()) return Refused<Reveal>(std::move(fault));
  // Repeating the same answer finds taken_b already set and writes nothing.
  const bool again = draw->taken_b.has_value();
  if (!again) {
    if (auto reason = file.Append(WriteTaken(answer.commitment, answer.b))) {
      return NotKept<Reveal>(*reason);
    }
  }
  // The game is rebuilt from the kept text, so the reveal carries the game A committed to, not
  // anything the answer brings.
  return {Reveal{*ReadGame(draw->game_text).value, draw->game_text,
                 draw->commitment, draw->secret, answer.b},
          "", StepFault::kNone, again};
}

Step<Reveal> TogetherSide::CheckReveal(const Reveal& reveal) const {
  SecretsFile file(secrets_, false);
  std::vector<KeptDraw> draws;
  if (std::string bad = ReadHeld(file, draws); !bad.empty()) {
    return SecretsBad<Reveal>(std::move(bad));
  }
  // The hash of the revealed game text and a is made here and handed to RevealFault to set against
  // the commitment.
  std::string fault = RevealFault(
      draws, reveal, Sha256(CommitmentBytes(reveal.game_text, reveal.a)));
  if (!fault.empty()) return Refused<Reveal>(std::move(fault));
  // A has revealed: noted once, so the side stops saying otherwise.
  bool again = true;
  for (const KeptDraw& draw : draws) {
    if (draw.role == Role::kB && draw.commitment == reveal.commitment &&
        !draw.revealed) {
      again = false;
      if (auto reason = file.Append(WriteRevealed(reveal.commitment))) {
        return NotKept<Reveal>(*reason);
      }
    }
  }
  return {reveal, "", StepFault::kNone, again};
}

}  // namespace hostmuster::lists
