// Drawing together: two players make one seed that neither could choose,
// and draw a list each from it. Player A fixes the game (both players'
// inputs) and commits to a secret a; B answers with a secret b of their
// own; A reveals a. The seed comes from all of it. This file builds every
// byte string that is hashed and reads every digest, so the protocol is
// written once; the hashing itself is the platform's (lists/secure_hash.h,
// or Web Crypto in the page).
//
// The three texts the players pass each other, each a few lines a player
// can paste into a chat:
//
//   hostmuster-offer 1        hostmuster-answer 1       hostmuster-reveal 1
//   <the game, four lines>    commitment <64 hex>       <the game, four lines>
//   commitment <64 hex>       b <64 hex>                commitment <64 hex>
//                                                       a <64 hex>
//                                                       b <64 hex>
//
// The game (P) is itself four lines: "hostmuster-game 1", "draws 1" (the
// version of what a seed draws), "A " and "B " followed by each player's
// inputs as a link's fragment writes them (lists/share_link.h), collection
// and kept rows included, without a seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/hex.h"
#include "lists/secure_hash.h"
#include "window/inputs.h"

namespace hostmuster::lists {

struct ListFile;

inline constexpr int kTogetherVersion = 1;
// Raised whenever the same seed and inputs would draw another list, so that
// a game names the draws both players' programs make.
inline constexpr int kDrawsVersion = 1;

// What is hashed begins with these, so that a commitment can never be
// taken for a seed or for another program's hash.
inline constexpr std::string_view kCommitmentDomain =
    "hostmuster together 1 commitment\n";
inline constexpr std::string_view kSeedDomain = "hostmuster together 1 seed\n";

enum class Role { kA, kB };

// Both players' inputs, as A fixes them.
struct Game {
  window::Inputs a;
  window::Inputs b;

  const window::Inputs& Of(Role role) const { return role == Role::kA ? a : b; }
};

// P: the game in its one spelling, ending in a newline.
std::string GameText(const Game& game);

// The bytes of C's hash: the domain, P and a.
std::string CommitmentBytes(std::string_view game_text, const Secret& a);
// The bytes of the seed's hash: the domain, P, C, a and b.
std::string SeedBytes(std::string_view game_text, const Digest& commitment,
                      const Secret& a, const Secret& b);
// The seed: the first 8 bytes of the seed's digest, big-endian.
uint64_t SeedOfDigest(const Digest& digest);
// The seed `role`'s list is drawn from: press 1 of a series from `seed`
// for A, press 2 for B, as --runs derives press seeds.
uint64_t PressSeedOf(uint64_t seed, Role role);

struct Offer {
  Game game;
  std::string game_text;  // GameText(game)
  Digest commitment{};
};
struct Answer {
  Digest commitment{};
  Secret b{};
};
struct Reveal {
  Game game;
  std::string game_text;  // GameText(game)
  Digest commitment{};
  Secret a{};
  Secret b{};
};

// What reading a text gave: the value, or one line saying what is wrong.
template <typename T>
struct TextRead {
  std::optional<T> value;
  std::string error;
};

// The game P spelled exactly as GameText spells it, as a list file holds
// it.
TextRead<Game> ReadGame(std::string_view text);

std::string WriteOffer(const Offer& offer);
std::string WriteAnswer(const Answer& answer);
std::string WriteReveal(const Reveal& reveal);

// Which of the three a text says it is, by its first line; none for
// another text.
enum class TextKind { kOffer, kAnswer, kReveal };
std::optional<TextKind> KindOf(std::string_view text);

// The readers take a text as a chat may carry it: CRLF line ends, blanks
// around lines and blank lines before or after are passed over; anything
// else is refused with one line. The game must be spelled as GameText
// spells it, so that both players hash the same bytes.
TextRead<Offer> ReadOffer(std::string_view text);
TextRead<Answer> ReadAnswer(std::string_view text);
TextRead<Reveal> ReadReveal(std::string_view text);

// What a player's side keeps of each draw, in a file or storage of the
// player's own: A's game, commitment and secret a once A offers, and the b
// A took once A reveals; B's game, commitment and secret b once B answers.
// B's side notes the reveal once it holds. Kept as records of a few lines
// each, appended one after another:
//
//   hostmuster-kept 1               hostmuster-taken 1    hostmuster-revealed 1
//   role A (or B)                   commitment <64 hex>   commitment <64 hex>
//   <the game, four lines>          b <64 hex>
//   commitment <64 hex>
//   a <64 hex> (or b <64 hex>)
//
// A finished draw the player removed leaves "hostmuster-forgotten 1", "role
// A" (or B) and its "commitment" line in place of its records: enough that
// its offer is never answered twice nor a second answer taken.
struct KeptDraw {
  Role role = Role::kA;
  std::string game_text;
  Digest commitment{};
  Secret secret{};                // a for A, b for B
  std::optional<Secret> taken_b;  // A's: the answer taken, once revealed
  bool revealed = false;          // B's: A's reveal came and held
  // Finished and removed: only the role and commitment are known.
  bool forgotten = false;
};

std::string WriteKept(const KeptDraw& draw);
std::string WriteTaken(const Digest& commitment, const Secret& b);
std::string WriteRevealed(const Digest& commitment);
// How many offers B's side answered whose reveal has not come: until it
// does, A has not revealed.
int AwaitingReveal(const std::vector<KeptDraw>& draws);
// True once nothing is left to do with the draw: A took an answer, or B's
// side noted A's reveal. Only such a draw may be forgotten.
bool IsFinished(const KeptDraw& draw);
// The records of `text` (a secrets file that reads) with those of each
// draw whose commitment is in `forget` replaced by a "hostmuster-forgotten
// 1" record, in the place of its first; other records, of any kind, are
// kept as they are.
std::string ForgetDraws(std::string_view text,
                        const std::vector<Digest>& forget);
// Every draw the records hold, in order, each with the b taken for it; a
// record that does not read is refused with one line naming its line.
// Records of a kind this program does not know are passed over, so that a
// later version may keep more.
TextRead<std::vector<KeptDraw>> ReadKeptDraws(std::string_view text);

// The checks each side makes before a step, over the draws it keeps; each
// gives "" when the step may be taken, else its one line. They hash
// nothing: a check that needs a digest is given it.
// Why a player's inputs in `game` could never draw a list, whatever the
// seed, in the words the offer's refusal uses; "" when both can draw.
std::string GameFault(const Game& game);
// B, before answering `offer`: not one's own offer, not answered yet, and
// a game both players can draw in (GameFault).
std::string AnswerFault(const std::vector<KeptDraw>& draws, const Offer& offer);
// B's draw that answered `offer` already, its game byte for byte the
// offer's, or none: such an offer is answered again with the b kept, before
// AnswerFault is asked. Points into `draws`.
const KeptDraw* AnsweredBefore(const std::vector<KeptDraw>& draws,
                               const Offer& offer);
// A, before revealing for `answer`: the offer this side's, and `answer` the
// first taken for it. `found` is set to the offer's draw when there is one.
std::string TakeFault(const std::vector<KeptDraw>& draws, const Answer& answer,
                      const KeptDraw** found);
// B, before accepting `reveal`: an offer this side answered, its game, this
// side's b, and `committed` (the hash of the reveal's game and a) its
// commitment.
std::string RevealFault(const std::vector<KeptDraw>& draws,
                        const Reveal& reveal, const Digest& committed);

// The list `role` draws in the game of `reveal` from the seed the seed's
// digest `seed_digest` makes, carrying the chain; none when the press draws
// no list, with its line in `line`.
std::optional<ListFile> DrawTogetherFrom(const Reveal& reveal, Role role,
                                         const Digest& seed_digest,
                                         std::string_view program,
                                         std::string& line);

// The list `role` draws in the game of `reveal`, from the seed it makes,
// carrying the chain; none when the press draws no list, with its line in
// `line`. Hashes with the system's SHA-256: not in the page's build.
std::optional<ListFile> DrawTogether(const Reveal& reveal, Role role,
                                     std::string_view program,
                                     std::string& line);

}  // namespace hostmuster::lists
