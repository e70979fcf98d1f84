#include "lists/together_side.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "generator/random_source.h"
#include "lists/printable.h"
#include "lists/read_file.h"
#include "lists/secure_hash.h"
#include "lists/system_reason.h"
#include "window/selection.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace hostmuster::lists {

namespace {

// A secrets file holds a few hundred bytes a draw.
constexpr std::size_t kMostSecretsBytes = 16 * 1024 * 1024;

const char* NameOf(Role role) { return role == Role::kA ? "A" : "B"; }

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

// Why `role`'s inputs could never draw a list, whatever the seed; "" when
// they can.
std::string NeverDraws(const Game& game, Role role) {
  generator::SeededRandom random;
  window::Selection window(random);
  const std::vector<std::string> refused =
      window::ApplyInputs(game.Of(role), window);
  std::string line = refused.empty() ? "" : refused.front();
  if (line.empty()) {
    window.SetNextSeed(0);
    window.CmdGenerate.UserClick();
    if (window.LastPress().end == generator::RunEnd::kRefused) {
      line = window.LastPress().line;
    }
  }
  if (line.empty()) return "";
  return std::string("player ") + NameOf(role) +
         "'s inputs can never draw a list: " + line;
}

}  // namespace

TextRead<std::vector<KeptDraw>> TogetherSide::Draws() const {
  std::error_code absent;
  if (!std::filesystem::exists(secrets_, absent)) {
    return {std::vector<KeptDraw>{}, ""};
  }
  const FileBytes file = ReadRegularFile(secrets_, kMostSecretsBytes);
  if (!file.error.empty()) return {std::nullopt, file.error};
  return ReadKeptDraws(file.bytes);
}

std::optional<std::string> TogetherSide::Keep(const std::string& record) const {
#ifdef _WIN32
  const int fd =
      _open(secrets_.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY,
            _S_IREAD | _S_IWRITE);
  if (fd < 0) return SystemReason(errno);
  const bool written =
      _write(fd, record.data(), static_cast<unsigned>(record.size())) ==
      static_cast<int>(record.size());
  const int error = errno;
  if (_close(fd) != 0 && written) return SystemReason(errno);
  if (!written) return SystemReason(error);
  return std::nullopt;
#else
  const int fd =
      open(secrets_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return SystemReason(errno);
  const auto fail = [fd](int error) {
    close(fd);
    return SystemReason(error);
  };
  struct stat status {};
  if (fstat(fd, &status) != 0) return fail(errno);
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return std::string("not a regular file");
  }
  // A secret readable by others is no secret: the file is the player's.
  if ((status.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) return fail(errno);
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t wrote = write(fd, record.data() + done, record.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return fail(errno);
    done += static_cast<std::size_t>(wrote);
  }
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) return SystemReason(errno);
  return std::nullopt;
#endif
}

Step<Offer> TogetherSide::MakeOffer(const Game& game) const {
  for (Role role : {Role::kA, Role::kB}) {
    std::string line = NeverDraws(game, role);
    if (!line.empty()) return Refused<Offer>(std::move(line));
  }
  const std::optional<Secret> a = SecureRandomSecret();
  if (!a) return NotKept<Offer>("the system's secure random source failed");
  Offer offer{game, GameText(game), {}};
  offer.commitment = Sha256(CommitmentBytes(offer.game_text, *a));
  if (auto reason = Keep(WriteKept(
          {Role::kA, offer.game_text, offer.commitment, *a, std::nullopt}))) {
    return NotKept<Offer>(*reason);
  }
  return {std::move(offer), "", StepFault::kNone};
}

Step<Answer> TogetherSide::AnswerOffer(const Offer& offer) const {
  const auto draws = Draws();
  if (!draws.value) return SecretsBad<Answer>(draws.error);
  std::string fault = AnswerFault(*draws.value, offer);
  if (!fault.empty()) return Refused<Answer>(std::move(fault));
  const std::optional<Secret> b = SecureRandomSecret();
  if (!b) return NotKept<Answer>("the system's secure random source failed");
  if (auto reason = Keep(WriteKept(
          {Role::kB, offer.game_text, offer.commitment, *b, std::nullopt}))) {
    return NotKept<Answer>(*reason);
  }
  return {Answer{offer.commitment, *b}, "", StepFault::kNone};
}

Step<Reveal> TogetherSide::TakeAnswer(const Answer& answer) const {
  const auto draws = Draws();
  if (!draws.value) return SecretsBad<Reveal>(draws.error);
  const KeptDraw* draw = nullptr;
  std::string fault = TakeFault(*draws.value, answer, &draw);
  if (!fault.empty()) return Refused<Reveal>(std::move(fault));
  if (!draw->taken_b) {
    if (auto reason = Keep(WriteTaken(answer.commitment, answer.b))) {
      return NotKept<Reveal>(*reason);
    }
  }
  return {Reveal{*ReadGame(draw->game_text).value, draw->game_text,
                 draw->commitment, draw->secret, answer.b},
          "", StepFault::kNone};
}

Step<Reveal> TogetherSide::CheckReveal(const Reveal& reveal) const {
  const auto draws = Draws();
  if (!draws.value) return SecretsBad<Reveal>(draws.error);
  std::string fault =
      RevealFault(*draws.value, reveal,
                  Sha256(CommitmentBytes(reveal.game_text, reveal.a)));
  if (!fault.empty()) return Refused<Reveal>(std::move(fault));
  // A has revealed: noted once, so the side stops saying otherwise.
  for (const KeptDraw& draw : *draws.value) {
    if (draw.role == Role::kB && draw.commitment == reveal.commitment &&
        !draw.revealed) {
      if (auto reason = Keep(WriteRevealed(reveal.commitment))) {
        return NotKept<Reveal>(*reason);
      }
    }
  }
  return {reveal, "", StepFault::kNone};
}

}  // namespace hostmuster::lists
