/*
 * Writes and reads the texts of a draw made together, builds the exact byte strings that are
 * hashed, and keeps each player's record of their draws. Pasted texts go through Lines, which
 * forgives CR, blanks around lines and blank lines at either end; a game or a secrets file goes
 * through SplitLines, which keeps lines exactly as written. Each reader is a chain of small
 * helpers that return "" or one line, each run only while the error is still empty. In
 * ReadKeptDraws, taken and revealed records update draws already read, so a record only affects
 * draws whose kept record comes before it.
 */
#include "lists/together.h"

#include <algorithm>
#include <vector>

#include "generator/random_source.h"
#include "lists/army_file.h"
#include "lists/hex.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/share_link.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

// Compared whole against a trimmed first line; Kind slices these assuming the "hostmuster-" prefix
// and a one-character version after the last space.
constexpr std::string_view kGameHeader = "hostmuster-game 1";
constexpr std::string_view kOfferHeader = "hostmuster-offer 1";
constexpr std::string_view kAnswerHeader = "hostmuster-answer 1";
constexpr std::string_view kRevealHeader = "hostmuster-reveal 1";
constexpr std::string_view kKeptHeader = "hostmuster-kept 1";
constexpr std::string_view kTakenHeader = "hostmuster-taken 1";
constexpr std::string_view kRevealedHeader = "hostmuster-revealed 1";
constexpr std::string_view kForgottenHeader = "hostmuster-forgotten 1";
// The game's lines: header, draws version, A's inputs and B's inputs.
constexpr int kGameLines = 4;
// Every record's first line begins so, whatever its kind.
constexpr std::string_view kRecordPrefix = "hostmuster-";

// The first digits of a commitment, enough to tell draws apart in a line.
std::string Short(const Digest& commitment) {
  // The first 12 hex digits, which are the commitment's first 6 bytes, followed by "...".
  return Hex(commitment).substr(0, 12) + "...";
}

// The line a step gives for a draw the player removed once it finished.
std::string Forgotten(const KeptDraw& draw) {
  return "the draw of commitment " + Short(draw.commitment) +
         " was finished and you forgot it; a draw is finished once";
}

// "draws 1" while kDrawsVersion is 1, so a game names the draws its seed makes.
std::string DrawsLine() { return "draws " + std::to_string(kDrawsVersion); }

// The text's lines without CR, blanks at either end, or blank lines before
// the first and after the last.
std::vector<std::string_view> Lines(std::string_view text) {
  // The loop runs while start equals size too, so a text ending in '\n' yields one last empty
  // line, which the trailing-blank pass then drops. For "a\r\n\n": "a\r" trims to "a", then two
  // empty lines are popped, leaving ["a"].
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(" \t\r");
    line = first == std::string_view::npos
               ? std::string_view()
               : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::size_t leading = 0;
  while (leading < lines.size() && lines[leading].empty()) ++leading;
  lines.erase(lines.begin(),
              lines.begin() + static_cast<std::ptrdiff_t>(leading));
  return lines;
}

// One player's inputs line, "A army=6&points=2000...": the fragment must
// read, carry no seed or view, and be spelled as GameText spells it.
std::string ReadInputsLine(std::string_view line, std::string_view role,
                           window::Inputs& inputs) {
  const std::string prefix = std::string(role) + " ";
  if (!line.starts_with(prefix)) {
    return "the game's line for player " + std::string(role) +
           " must start with \"" + prefix + "\"";
  }
  const std::string_view fragment = line.substr(prefix.size());
  // A player's army gets a file's text, which its lists' files carry.
  const ShareLinkRead read =
      ReadShareLink(fragment, kMaxShareLinkSize, ReadArmyLinkAsFile);
  if (!read.list) {
    return "player " + std::string(role) + "'s inputs: " + read.error;
  }
  if (read.list->seed || read.list->stats_view) {
    return "player " + std::string(role) +
           "'s inputs carry a seed or a view; a game carries neither";
  }
  // Writing the read inputs back must give the fragment byte for byte. This makes each game one
  // spelling, so the text GameText rebuilds matches what the player pasted.
  if (WriteShareLink(read.list->inputs, std::nullopt) != fragment) {
    return "player " + std::string(role) +
           "'s inputs are not spelled as a game spells them";
  }
  inputs = read.list->inputs;
  return "";
}

// The game's four lines, from `lines[at]` on.
std::string ReadGameLines(const std::vector<std::string_view>& lines,
                          std::size_t at, Game& game, std::string& text) {
  // The four lines from `at` must all exist before any is indexed.
  if (lines.size() < at + kGameLines) return "the game is cut short";
  if (lines[at] != kGameHeader) {
    return "the game must start with \"" + std::string(kGameHeader) + "\"";
  }
  if (lines[at + 1] != DrawsLine()) {
    return "the game is for draws of another version (" +
           Quoted(lines[at + 1], kMostQuoted) + "); this program makes \"" +
           DrawsLine() + "\"";
  }
  std::string error = ReadInputsLine(lines[at + 2], "A", game.a);
  if (error.empty()) error = ReadInputsLine(lines[at + 3], "B", game.b);
  if (!error.empty()) return error;
  // Rebuilt rather than copied: the header and draws lines matched exactly and each inputs line
  // round-trips. The result equals the four lines, each ending in '\n', with any CR or blanks
  // stripped by Lines.
  text = GameText(game);
  return "";
}

// "name <64 hex>" at lines[at].
std::string ReadHexLine(const std::vector<std::string_view>& lines,
                        std::size_t at, std::string_view name, Digest& bytes) {
  const std::string prefix = std::string(name) + " ";
  // A missing line and a line of another name give the same message.
  if (at >= lines.size() || !lines[at].starts_with(prefix)) {
    return "a line \"" + prefix + "...\" is missing";
  }
  const std::optional<Digest> read = ReadHex32(lines[at].substr(prefix.size()));
  if (!read) return std::string(name) + " must be 64 hexadecimal digits";
  bytes = *read;
  return "";
}

// "offer" of "hostmuster-offer 1".
std::string_view Kind(std::string_view header) {
  // 11 is the length of "hostmuster-" and 13 adds the two characters of " 1". "hostmuster-offer 1"
  // has 18 characters, so substr(11, 5) gives "offer".
  return header.substr(11, header.size() - 13);
}

std::string ReadHeader(const std::vector<std::string_view>& lines,
                       std::string_view header) {
  if (lines.empty()) return "empty";
  if (lines[0] == header) return "";
  // A paste of the wrong one of the three texts is named as such. Any other first line gets the
  // generic message.
  for (std::string_view other : {kOfferHeader, kAnswerHeader, kRevealHeader}) {
    if (lines[0] == other) {
      return "this is the " + std::string(Kind(other)) + ", not the " +
             std::string(Kind(header));
    }
  }
  return "not a Hostmuster " + std::string(Kind(header)) +
         " (its first line must be \"" + std::string(header) + "\")";
}

std::string NothingAfter(const std::vector<std::string_view>& lines,
                         std::size_t count) {
  // `count` is the lines the text should hold. Trailing blanks are already gone, so any further
  // line comes before some non-blank one.
  return lines.size() > count ? "a line after the last is not read" : "";
}

// The lines of a file this program wrote, as they are: numbered as an
// editor numbers them, so a message can name one.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // Unlike Lines, nothing is trimmed, so a CRLF line never equals a header. The loop stops at the
  // size, so a final '\n' adds no empty line: "a\n\nb" gives ["a", "", "b"], and index plus one is
  // the editor's line number.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Ends the skip over a record of an unknown kind.
bool IsKnownRecord(std::string_view line) {
  return line == kKeptHeader || line == kTakenHeader ||
         line == kRevealedHeader || line == kForgottenHeader;
}

// "role A" or "role B" at lines[at], into `role`.
std::string ReadRoleLine(const std::vector<std::string_view>& lines,
                         std::size_t at, Role& role) {
  if (at >= lines.size() || (lines[at] != "role A" && lines[at] != "role B")) {
    return "its second line must be \"role A\" or \"role B\"";
  }
  role = lines[at] == "role A" ? Role::kA : Role::kB;
  return "";
}

// "hostmuster-forgotten 1": a finished draw the player removed.
std::string ReadForgottenRecord(const std::vector<std::string_view>& lines,
                                std::size_t& at, std::vector<KeptDraw>& draws) {
  // A forgotten draw keeps an empty game text and a zero secret.
  KeptDraw draw;
  std::string error = ReadRoleLine(lines, at + 1, draw.role);
  if (error.empty()) {
    error = ReadHexLine(lines, at + 2, "commitment", draw.commitment);
  }
  if (!error.empty()) return error;
  draw.forgotten = true;
  // Also keeps a forgotten B draw out of AwaitingReveal's count.
  draw.revealed = true;  // it was finished
  draws.push_back(std::move(draw));
  at += 3;
  return "";
}

// How many lines the record at lines[at] holds, and its commitment, for a
// record ReadKeptDraws has read; none for a blank line or another kind.
std::size_t RecordLines(const std::vector<std::string_view>& lines,
                        std::size_t at, std::optional<Digest>& commitment) {
  // The line counts match what the writers produce. Kept: header, role, four game lines,
  // commitment and secret, with the commitment at offset 6. Taken: commitment at offset 1.
  // Forgotten: commitment after the role line, at offset 2. Revealed: two lines, commitment at the
  // default offset 1. `at` must be inside `lines`.
  commitment.reset();
  std::size_t count = 0;
  std::size_t commitment_at = 1;
  if (lines[at] == kKeptHeader) {
    count = 8;
    commitment_at = 6;
  } else if (lines[at] == kTakenHeader || lines[at] == kForgottenHeader) {
    count = 3;
    commitment_at = lines[at] == kTakenHeader ? 1 : 2;
  } else if (lines[at] == kRevealedHeader) {
    count = 2;
  }
  // An unknown line, or a record cut short by the end of the text, counts as no record, and the
  // caller copies it one line at a time.
  if (count == 0 || at + count > lines.size()) return 0;
  Digest read{};
  // A commitment line that does not read leaves `commitment` empty, so such a record is never
  // forgotten.
  if (ReadHexLine(lines, at + commitment_at, "commitment", read).empty()) {
    commitment = read;
  }
  return count;
}

// "hostmuster-taken 1": the b A took for an offer, from lines[at] on.
std::string ReadTakenRecord(const std::vector<std::string_view>& lines,
                            std::size_t& at, std::vector<KeptDraw>& draws) {
  Digest commitment{};
  Secret b{};
  std::string error = ReadHexLine(lines, at + 1, "commitment", commitment);
  if (error.empty()) error = ReadHexLine(lines, at + 2, "b", b);
  if (!error.empty()) return error;
  // Every A draw with this commitment and no b yet takes it, so the first taken record wins. A
  // taken record that comes before its kept record matches nothing, and its b is dropped.
  for (KeptDraw& draw : draws) {
    if (draw.role == Role::kA && draw.commitment == commitment &&
        !draw.taken_b) {
      draw.taken_b = b;
    }
  }
  at += 3;
  return "";
}

// "hostmuster-revealed 1": B's note that the reveal came and held.
std::string ReadRevealedRecord(const std::vector<std::string_view>& lines,
                               std::size_t& at, std::vector<KeptDraw>& draws) {
  Digest commitment{};
  std::string error = ReadHexLine(lines, at + 1, "commitment", commitment);
  if (!error.empty()) return error;
  // Marks every B draw with the commitment, including a forgotten one, which is already marked.
  for (KeptDraw& draw : draws) {
    if (draw.role == Role::kB && draw.commitment == commitment) {
      draw.revealed = true;
    }
  }
  at += 2;
  return "";
}

// "hostmuster-kept 1": a draw's game, commitment and this side's secret.
std::string ReadKeptRecord(const std::vector<std::string_view>& lines,
                           std::size_t& at, std::vector<KeptDraw>& draws) {
  KeptDraw draw;
  if (std::string error = ReadRoleLine(lines, at + 1, draw.role);
      !error.empty()) {
    return error;
  }
  Game game;
  // Only the rebuilt game text is kept; the parsed `game` is discarded.
  std::string error = ReadGameLines(lines, at + 2, game, draw.game_text);
  if (error.empty()) {
    error = ReadHexLine(lines, at + 6, "commitment", draw.commitment);
  }
  if (error.empty()) {
    // The secret's line is named "a" or "b" by the role just read, so an A record holding a "b"
    // line is refused.
    error = ReadHexLine(lines, at + 7, draw.role == Role::kA ? "a" : "b",
                        draw.secret);
  }
  if (!error.empty()) return error;
  draws.push_back(std::move(draw));
  at += 8;
  return "";
}

}  // namespace

std::string GameText(const Game& game) {
  // Written with no seed; the text ends in '\n', so the writers append their next line straight
  // after it.
  return std::string(kGameHeader) + "\n" + DrawsLine() + "\nA " +
         WriteShareLink(game.a, std::nullopt) + "\nB " +
         WriteShareLink(game.b, std::nullopt) + "\n";
}

std::string CommitmentBytes(std::string_view game_text, const Secret& a) {
  // The domain, then P, then a's raw bytes, not its hex. Changing any byte or the order changes
  // every commitment.
  std::string bytes(kCommitmentDomain);
  bytes.append(game_text);
  bytes.append(a.begin(), a.end());
  return bytes;
}

std::string SeedBytes(std::string_view game_text, const Digest& commitment,
                      const Secret& a, const Secret& b) {
  // Order: domain, P, C, a, b. Both players must build these identical bytes to reach one seed.
  std::string bytes(kSeedDomain);
  bytes.append(game_text);
  bytes.append(commitment.begin(), commitment.end());
  bytes.append(a.begin(), a.end());
  bytes.append(b.begin(), b.end());
  return bytes;
}

uint64_t SeedOfDigest(const Digest& digest) {
  uint64_t seed = 0;
  // Big-endian: digest[0] lands in the top byte. Digest bytes 01 02 03 04 05 06 07 08 give
  // 0x0102030405060708; the remaining bytes are ignored.
  for (int i = 0; i < 8; ++i) seed = seed << 8 | digest[i];
  return seed;
}

uint64_t PressSeedOf(uint64_t seed, Role role) {
  // The one shared seed becomes A's list through press index 1 and B's through press index 2.
  return generator::PressSeed(seed, role == Role::kA ? 1 : 2);
}

std::string WriteOffer(const Offer& offer) {
  return std::string(kOfferHeader) + "\n" + offer.game_text + "commitment " +
         Hex(offer.commitment) + "\n";
}

std::string WriteAnswer(const Answer& answer) {
  return std::string(kAnswerHeader) + "\ncommitment " + Hex(answer.commitment) +
         "\nb " + Hex(answer.b) + "\n";
}

std::string WriteReveal(const Reveal& reveal) {
  return std::string(kRevealHeader) + "\n" + reveal.game_text + "commitment " +
         Hex(reveal.commitment) + "\na " + Hex(reveal.a) + "\nb " +
         Hex(reveal.b) + "\n";
}

TextRead<Game> ReadGame(std::string_view text) {
  // Exact reading: no trimming.
  const std::vector<std::string_view> lines = SplitLines(text);
  Game game;
  std::string spelled;
  std::string error = ReadGameLines(lines, 0, game, spelled);
  // Fewer lines are caught by "cut short"; this refuses more.
  if (error.empty() && lines.size() != kGameLines) {
    error = "the game has lines after its last";
  }
  // Also refuses a missing final '\n' or a CR, since GameText always ends each line with a bare
  // '\n'.
  if (error.empty() && spelled != text) {
    error = "the game is not spelled as a game spells it";
  }
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(game), ""};
}

std::string WriteKept(const KeptDraw& draw) {
  const bool a = draw.role == Role::kA;
  // The eight lines RecordLines counts for a kept record.
  return std::string(kKeptHeader) + "\nrole " + (a ? "A" : "B") + "\n" +
         draw.game_text + "commitment " + Hex(draw.commitment) + "\n" +
         (a ? "a " : "b ") + Hex(draw.secret) + "\n";
}

std::string WriteTaken(const Digest& commitment, const Secret& b) {
  return std::string(kTakenHeader) + "\ncommitment " + Hex(commitment) +
         "\nb " + Hex(b) + "\n";
}

std::string WriteRevealed(const Digest& commitment) {
  return std::string(kRevealedHeader) + "\ncommitment " + Hex(commitment) +
         "\n";
}

int AwaitingReveal(const std::vector<KeptDraw>& draws) {
  int awaiting = 0;
  for (const KeptDraw& draw : draws) {
    // Forgotten B draws are marked revealed, so they are never counted.
    if (draw.role == Role::kB && !draw.revealed) ++awaiting;
  }
  return awaiting;
}

bool IsFinished(const KeptDraw& draw) {
  // A forgotten draw is not finished, so it cannot be forgotten a second time.
  if (draw.forgotten) return false;
  return draw.role == Role::kA ? draw.taken_b.has_value() : draw.revealed;
}

std::string ForgetDraws(std::string_view text,
                        const std::vector<Digest>& forget) {
  const std::vector<std::string_view> lines = SplitLines(text);
  // A commitment line that did not read is never in `forget`.
  const auto forgotten = [&forget](const std::optional<Digest>& commitment) {
    return commitment &&
           std::find(forget.begin(), forget.end(), *commitment) != forget.end();
  };
  std::string kept;
  std::size_t at = 0;
  while (at < lines.size()) {
    std::optional<Digest> commitment;
    const std::size_t count = RecordLines(lines, at, commitment);
    // Kept unchanged: unknown lines, short records, forgotten records and records of other draws,
    // each line followed by '\n'. A text without a final newline therefore gains one.
    if (count == 0 || lines[at] == kForgottenHeader || !forgotten(commitment)) {
      for (std::size_t i = at; i < at + std::max<std::size_t>(count, 1); ++i) {
        kept.append(lines[i]).push_back('\n');
      }
    } else if (lines[at] == kKeptHeader) {
      kept.append(kForgottenHeader).push_back('\n');
      kept.append(lines[at + 1]).append("\ncommitment ");
      kept.append(Hex(*commitment)).push_back('\n');
    }
    // At least one line is taken, so the walk always moves forward.
    at += std::max<std::size_t>(count, 1);
  }
  return kept;
}

TextRead<std::vector<KeptDraw>> ReadKeptDraws(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<KeptDraw> draws;
  std::size_t at = 0;
  std::string error;
  // Stops at the first record that does not read; blank lines between records are passed over.
  while (error.empty() && at < lines.size()) {
    const std::size_t first = at;
    if (lines[at].empty()) {
      ++at;
    } else if (lines[at] == kTakenHeader) {
      error = ReadTakenRecord(lines, at, draws);
    } else if (lines[at] == kRevealedHeader) {
      error = ReadRevealedRecord(lines, at, draws);
    } else if (lines[at] == kKeptHeader) {
      error = ReadKeptRecord(lines, at, draws);
    } else if (lines[at] == kForgottenHeader) {
      error = ReadForgottenRecord(lines, at, draws);
    } else if (lines[at].starts_with(kRecordPrefix)) {
      // A kind a later version keeps: passed over whole.
      do {
        ++at;
      } while (at < lines.size() && !IsKnownRecord(lines[at]));
    } else {
      error = "line " + std::to_string(at + 1) +
              " starts no record: " + Quoted(lines[at], kMostQuoted);
    }
    // A message already naming its line, such as the one for a stray line, is not prefixed again.
    if (!error.empty() && error.rfind("line ", 0) != 0) {
      error = "the record at line " + std::to_string(first + 1) + ": " + error;
    }
  }
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(draws), ""};
}

namespace {

// Why `role`'s inputs could never draw a list, whatever the seed; "" when
// they can. A refusal does not depend on the seed, so one press tells.
std::string NeverDraws(const Game& game, Role role) {
  generator::SeededRandom random;
  // A fresh window for each check, so one player's inputs cannot affect the other's.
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
  return std::string("player ") + (role == Role::kA ? "A" : "B") +
         "'s inputs can never draw a list: " + line;
}

}  // namespace

// A is checked first, so when both players' inputs are refused, only A's line is given.
std::string GameFault(const Game& game) {
  for (Role role : {Role::kA, Role::kB}) {
    if (std::string line = NeverDraws(game, role); !line.empty()) return line;
  }
  return "";
}

std::string AnswerFault(const std::vector<KeptDraw>& draws,
                        const Offer& offer) {
  // The first draw with the commitment decides. A B draw counts as answered even when forgotten,
  // and the game is checked only when no draw matches.
  for (const KeptDraw& draw : draws) {
    if (draw.commitment != offer.commitment) continue;
    return draw.role == Role::kA
               ? "this offer is your own; player B answers it"
               : "you answered this offer already (commitment " +
                     Short(offer.commitment) + "); an offer is answered once";
  }
  // B checks the game as A does: an offer A's program never made is no
  // draw to answer.
  return GameFault(offer.game);
}

const KeptDraw* AnsweredBefore(const std::vector<KeptDraw>& draws,
                               const Offer& offer) {
  for (const KeptDraw& draw : draws) {
    // A forgotten draw's empty game text never equals an offer's, since GameText always begins
    // with its header. Forgotten draws are therefore never returned.
    if (draw.role == Role::kB && draw.commitment == offer.commitment &&
        draw.game_text == offer.game_text) {
      return &draw;
    }
  }
  return nullptr;
}

std::string TakeFault(const std::vector<KeptDraw>& draws, const Answer& answer,
                      const KeptDraw** found) {
  *found = nullptr;
  // Only the first A draw with the commitment counts. For a forgotten draw `found` stays null.
  // Otherwise `found` is set even when the answer is refused, and the same b taken again passes.
  for (const KeptDraw& draw : draws) {
    if (draw.role != Role::kA || draw.commitment != answer.commitment) continue;
    if (draw.forgotten) return Forgotten(draw);
    *found = &draw;
    if (draw.taken_b && *draw.taken_b != answer.b) {
      return "this offer was answered already, and only the first answer is "
             "taken";
    }
    return "";
  }
  return "no offer of yours has the answer's commitment (" +
         Short(answer.commitment) + ")";
}

std::string RevealFault(const std::vector<KeptDraw>& draws,
                        const Reveal& reveal, const Digest& committed) {
  // Checks run in order: forgotten, then game, then b, then commitment. `committed` is the
  // caller's hash of the reveal's game and a.
  for (const KeptDraw& draw : draws) {
    if (draw.role != Role::kB || draw.commitment != reveal.commitment) continue;
    if (draw.forgotten) return Forgotten(draw);
    if (draw.game_text != reveal.game_text) {
      return "the reveal's game is not the game you answered";
    }
    if (draw.secret != reveal.b) {
      return "the reveal carries another b than your answer's";
    }
    if (committed != reveal.commitment) {
      return "the reveal's a is not the secret player A committed to: A did "
             "not reveal its own secret";
    }
    return "";
  }
  return "you answered no offer with the reveal's commitment (" +
         Short(reveal.commitment) + ")";
}

std::optional<ListFile> DrawTogetherFrom(const Reveal& reveal, Role role,
                                         const Digest& seed_digest,
                                         std::string_view program,
                                         std::string& line) {
  generator::SeededRandom random;
  window::Selection window(random);
  // Only the drawing role's inputs are applied; a refusal returns its first line.
  const std::vector<std::string> refused =
      window::ApplyInputs(reveal.game.Of(role), window);
  if (!refused.empty()) {
    line = refused.front();
    return std::nullopt;
  }
  // Both players derive the same seed from the same digest; the role then picks press 1 or 2.
  const uint64_t seed = SeedOfDigest(seed_digest);
  window.SetNextSeed(PressSeedOf(seed, role));
  window.CmdGenerate.UserClick();
  const generator::RunOutcome& press = window.LastPress();
  line = press.line;
  // Only a press that listed or ran out gives a list; any other end returns none with the press's
  // line.
  if (press.end != generator::RunEnd::kListed &&
      press.end != generator::RunEnd::kRanOut) {
    return std::nullopt;
  }
  std::optional<ListFile> list = CaptureList(window, program);
  // The chain holds P, C, a and b, all of SeedBytes' inputs after its domain, so the seed can be
  // hashed again from the list.
  list->together = DrawnTogether{role, reveal.game_text, reveal.commitment,
                                 reveal.a, reveal.b};
  return list;
}

std::optional<TextKind> KindOf(std::string_view text) {
  // The same forgiving split as the readers, so a CRLF paste with blank lines first is still
  // recognized.
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) return std::nullopt;
  if (lines[0] == kOfferHeader) return TextKind::kOffer;
  if (lines[0] == kAnswerHeader) return TextKind::kAnswer;
  if (lines[0] == kRevealHeader) return TextKind::kReveal;
  return std::nullopt;
}

TextRead<Offer> ReadOffer(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  Offer offer;
  std::string error = ReadHeader(lines, kOfferHeader);
  if (error.empty())
    error = ReadGameLines(lines, 1, offer.game, offer.game_text);
  if (error.empty())
    error = ReadHexLine(lines, 5, "commitment", offer.commitment);
  if (error.empty()) error = NothingAfter(lines, 6);
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(offer), ""};
}

TextRead<Answer> ReadAnswer(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  Answer answer;
  std::string error = ReadHeader(lines, kAnswerHeader);
  if (error.empty())
    error = ReadHexLine(lines, 1, "commitment", answer.commitment);
  if (error.empty()) error = ReadHexLine(lines, 2, "b", answer.b);
  // Header, commitment and b: three lines in all.
  if (error.empty()) error = NothingAfter(lines, 3);
  if (!error.empty()) return {std::nullopt, error};
  return {answer, ""};
}

TextRead<Reveal> ReadReveal(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  Reveal reveal;
  std::string error = ReadHeader(lines, kRevealHeader);
  if (error.empty())
    error = ReadGameLines(lines, 1, reveal.game, reveal.game_text);
  if (error.empty())
    error = ReadHexLine(lines, 5, "commitment", reveal.commitment);
  if (error.empty()) error = ReadHexLine(lines, 6, "a", reveal.a);
  if (error.empty()) error = ReadHexLine(lines, 7, "b", reveal.b);
  if (error.empty()) error = NothingAfter(lines, 8);
  if (!error.empty()) return {std::nullopt, error};
  return {std::move(reveal), ""};
}

}  // namespace hostmuster::lists
