#include "cli/together.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/read_file.h"
#include "lists/render.h"
#include "lists/secure_hash.h"
#include "lists/system_reason.h"
#include "lists/together.h"
#include "window/selection.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace hostmuster::cli {

namespace {

using lists::Role;

// A secrets file holds a few hundred bytes a draw.
constexpr std::size_t kMostSecretsBytes = 16 * 1024 * 1024;
// The longest text a step reads: a game of two of the largest armies.
constexpr std::size_t kMostTextBytes = 1024 * 1024;

const char* NameOf(Role role) { return role == Role::kA ? "A" : "B"; }

// The first digits of a commitment, enough to tell draws apart in a line.
std::string Short(const lists::Digest& commitment) {
  return lists::Hex(commitment).substr(0, 12);
}

// The text of `path`, or of standard input for "-".
std::string ReadText(const std::string& option, const std::string& path) {
  if (path == "-") {
    std::string text;
    char buffer[4096];
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
      if (text.size() > kMostTextBytes) {
        throw UsageError(option + " -: larger than 1 MiB");
      }
    }
    return text;
  }
  const lists::FileBytes file = lists::ReadRegularFile(path, kMostTextBytes);
  if (!file.error.empty()) {
    throw UsageError(option + " " + lists::Printable(path) + ": " + file.error);
  }
  return file.bytes;
}

// The draws the player's secrets file keeps; none before its first.
std::vector<lists::KeptDraw> KeptDraws(const std::string& path) {
  std::error_code absent;
  if (!std::filesystem::exists(path, absent)) return {};
  const lists::FileBytes file = lists::ReadRegularFile(path, kMostSecretsBytes);
  const std::string where = "--secrets " + lists::Printable(path) + ": ";
  if (!file.error.empty()) throw UsageError(where + file.error);
  auto read = lists::ReadKeptDraws(file.bytes);
  if (!read.value) throw UsageError(where + read.error);
  return std::move(*read.value);
}

// Adds `record` to the end of the secrets file, which is created readable
// and writable by its owner alone, and made so if it was not. Windows has
// no such modes: there the folder's permissions keep it.
void KeepSecret(const std::string& path, const std::string& record) {
  const auto fail = [&path](int error) {
    throw WriteFailed{lists::Printable(path), lists::SystemReason(error), false};
  };
#ifdef _WIN32
  const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) fail(errno);
  const bool written =
      _write(fd, record.data(), static_cast<unsigned>(record.size())) ==
      static_cast<int>(record.size());
  const int error = errno;
  if (_close(fd) != 0 || !written) fail(written ? errno : error);
#else
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) fail(errno);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw WriteFailed{lists::Printable(path), "not a regular file", false};
  }
  if ((status.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) {
    const int error = errno;
    close(fd);
    fail(error);
  }
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t wrote = write(fd, record.data() + done, record.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      const int error = errno;
      close(fd);
      fail(error);
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (fsync(fd) != 0 || close(fd) != 0) fail(errno);
#endif
}

lists::Secret FreshSecret() {
  const std::optional<lists::Secret> secret = lists::SecureRandomSecret();
  if (!secret) {
    throw WriteFailed{"the system's secure random source",
                      lists::SystemReason(errno), false};
  }
  return *secret;
}

// Refuses a game whose inputs a press of `role` would refuse whatever the
// seed: the draw would end with no list for that player.
void CheckDrawable(const lists::Game& game, Role role) {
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
  if (!line.empty()) {
    throw UsageError(std::string("player ") + NameOf(role) +
                     "'s inputs can never draw a list: " + line);
  }
}

int Offer(const Command& command, Destination& out, std::ostream& err) {
  lists::Offer offer;
  offer.game = {command.options.inputs, command.opponent};
  CheckDrawable(offer.game, Role::kA);
  CheckDrawable(offer.game, Role::kB);
  offer.game_text = lists::GameText(offer.game);
  const lists::Secret a = FreshSecret();
  offer.commitment = lists::Sha256(lists::CommitmentBytes(offer.game_text, a));
  KeepSecret(command.secrets,
             lists::WriteKept({Role::kA, offer.game_text, offer.commitment, a,
                               std::nullopt}));
  out.Write(lists::WriteOffer(offer));
  out.Finish();
  err << kProgram << ": send the offer to player B; when B's answer comes, "
      << "run --reveal with it and --secrets "
      << lists::Printable(command.secrets) << '\n';
  return 0;
}

int Answer(const Command& command, Destination& out, std::ostream& err) {
  const auto read = lists::ReadOffer(ReadText("--answer", command.text_file));
  if (!read.value) {
    throw UsageError("--answer " + lists::Printable(command.text_file) +
                     ": not an offer: " + read.error);
  }
  const lists::Offer& offer = *read.value;
  for (const lists::KeptDraw& draw : KeptDraws(command.secrets)) {
    if (draw.commitment != offer.commitment) continue;
    throw UsageError(draw.role == Role::kA
                         ? "this offer is your own; player B answers it"
                         : "you answered this offer already (commitment " +
                               Short(offer.commitment) +
                               "...); an offer is answered once");
  }
  const lists::Secret b = FreshSecret();
  KeepSecret(command.secrets, lists::WriteKept({Role::kB, offer.game_text,
                                                offer.commitment, b,
                                                std::nullopt}));
  out.Write(lists::WriteAnswer({offer.commitment, b}));
  out.Finish();
  err << kProgram << ": send the answer to player A. A has not revealed "
      << "yet: when A's reveal comes, run --accept with it. A player who "
      << "does not reveal forfeits the draw.\n";
  return 0;
}

// Both lists of `reveal`: printed in `format` when `print`, written to the
// two files of --lists when given. 1 when a player's press draws no list.
int DrawBoth(const Command& command, const lists::Reveal& reveal,
             Destination& out, std::ostream& err, bool print) {
  std::vector<lists::ListFile> drawn;
  for (Role role : {Role::kA, Role::kB}) {
    std::string line;
    std::optional<lists::ListFile> list =
        lists::DrawTogether(reveal, role, kProgram, line);
    if (!list) {
      err << kProgram << ": player " << NameOf(role)
          << "'s press draws no list: " << line << '\n';
      return 1;
    }
    drawn.push_back(std::move(*list));
  }
  if (command.lists) {
    for (const lists::ListFile& list : drawn) {
      const std::string path =
          *command.lists + (list.together->role == Role::kA ? "-a" : "-b") +
          ".hostmuster.json";
      FileDestination file(path);
      file.Write(lists::WriteJson(list));
      file.Finish();
    }
  }
  if (print) {
    for (const lists::ListFile& list : drawn) {
      if (command.options.format == Format::kJson) {
        out.Write(lists::WriteJson(list));
      } else {
        out.Write(std::string("Player ") + NameOf(list.together->role) +
                  "\n" + lists::RenderText(list) + "\n");
      }
    }
  }
  out.Finish();
  if (command.lists) {
    err << kProgram << ": the lists are in "
        << lists::Printable(*command.lists + "-a.hostmuster.json") << " and "
        << lists::Printable(*command.lists + "-b.hostmuster.json") << '\n';
  }
  return 0;
}

int Reveal(const Command& command, Destination& out, std::ostream& err) {
  const auto read = lists::ReadAnswer(ReadText("--reveal", command.text_file));
  if (!read.value) {
    throw UsageError("--reveal " + lists::Printable(command.text_file) +
                     ": not an answer: " + read.error);
  }
  const lists::Answer& answer = *read.value;
  for (const lists::KeptDraw& draw : KeptDraws(command.secrets)) {
    if (draw.role != Role::kA || draw.commitment != answer.commitment) continue;
    if (draw.taken_b && *draw.taken_b != answer.b) {
      throw UsageError("this offer was answered already, and only the first "
                       "answer is taken");
    }
    if (!draw.taken_b) {
      KeepSecret(command.secrets, lists::WriteTaken(answer.commitment, answer.b));
    }
    const lists::Reveal reveal{*lists::ReadGame(draw.game_text).value,
                               draw.game_text, draw.commitment, draw.secret,
                               answer.b};
    out.Write(lists::WriteReveal(reveal));
    return DrawBoth(command, reveal, out, err, false);
  }
  throw UsageError("no offer of yours has the answer's commitment (" +
                   Short(answer.commitment) + "...)");
}

int Accept(const Command& command, Destination& out, std::ostream& err) {
  const auto read = lists::ReadReveal(ReadText("--accept", command.text_file));
  if (!read.value) {
    throw UsageError("--accept " + lists::Printable(command.text_file) +
                     ": not a reveal: " + read.error);
  }
  const lists::Reveal& reveal = *read.value;
  for (const lists::KeptDraw& draw : KeptDraws(command.secrets)) {
    if (draw.role != Role::kB || draw.commitment != reveal.commitment) continue;
    if (draw.game_text != reveal.game_text) {
      throw UsageError("the reveal's game is not the game you answered");
    }
    if (draw.secret != reveal.b) {
      throw UsageError("the reveal carries another b than your answer's");
    }
    if (lists::Sha256(lists::CommitmentBytes(reveal.game_text, reveal.a)) !=
        reveal.commitment) {
      throw UsageError("the reveal's a is not the secret player A "
                       "committed to: A did not reveal its own secret");
    }
    return DrawBoth(command, reveal, out, err, true);
  }
  throw UsageError("you answered no offer with the reveal's commitment (" +
                   Short(reveal.commitment) + "...)");
}

}  // namespace

int RunTogether(const Command& command, Destination& out, std::ostream& err) {
  switch (command.together) {
    case TogetherStep::kOffer:
      return Offer(command, out, err);
    case TogetherStep::kAnswer:
      return Answer(command, out, err);
    case TogetherStep::kReveal:
      return Reveal(command, out, err);
    case TogetherStep::kAccept:
      return Accept(command, out, err);
    case TogetherStep::kNone:
      break;
  }
  return 2;
}

}  // namespace hostmuster::cli
