// The embind surface of drawing together in the page, part of the module
// of files: every text and every byte string that is hashed is made here,
// by the same C++ as the command line's and the window's; the page hashes
// with Web Crypto and hands the digests back. Bytes cross as lowercase
// hexadecimal.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "catalogue/army_names.h"
#include "lists/army_file.h"
#include "lists/list_file.h"
#include "lists/render.h"
#include "lists/share_link.h"
#include "lists/together.h"
#include "window/inputs.h"

namespace hostmuster::web {
namespace {

using emscripten::val;
namespace lists = hostmuster::lists;

lists::Digest Bytes32(const std::string& hex) {
  return lists::ReadHex32(hex).value_or(lists::Digest{});
}

val Error(const std::string& line) {
  val result = val::object();
  result.set("error", line);
  return result;
}

// A player's inputs in a few words: "Orc at 2000; Magic, BattleHonours".
std::string Summary(const window::Inputs& inputs) {
  std::vector<std::string> words = lists::OptionWords(inputs);
  if (!inputs.constraints.owned.empty()) words.emplace_back("a collection");
  if (!inputs.constraints.kept.empty()) words.emplace_back("kept rows");
  std::string text =
      std::string(window::ArmyOf(inputs).name) + " at " + inputs.points;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i == 0 ? "; " : ", ") + words[i];
  }
  return text;
}

val GameValue(const lists::Game& game, const std::string& text) {
  val result = val::object();
  result.set("error", std::string());
  result.set("game", text);
  result.set("a", Summary(game.a));
  result.set("b", Summary(game.b));
  return result;
}

// The game of A's inputs (the fragment `mine`, as the page's window writes
// the next press's) and B's: the same options and army (`army` 0) or
// built-in army `army`, at target `points`, without A's collection and
// kept rows.
val Game(const std::string& mine, int army, const std::string& points) {
  const lists::ShareLinkRead read = lists::ReadShareLink(
      mine, lists::kMaxShareLinkSize, lists::ReadArmyLinkAsFile);
  if (!read.list) return Error(read.error);
  lists::Game game{read.list->inputs, read.list->inputs};
  if (army >= 1 && army <= catalogue::kArmyCount) {
    game.b.army = army;
    game.b.players_army = {};
  }
  game.b.points = points;
  game.b.constraints = {};
  return GameValue(game, lists::GameText(game));
}

std::string CommitmentBytes(const std::string& game, const std::string& a) {
  return lists::HexOfBytes(lists::CommitmentBytes(game, Bytes32(a)));
}

std::string SeedBytes(const std::string& game, const std::string& commitment,
                      const std::string& a, const std::string& b) {
  return lists::HexOfBytes(
      lists::SeedBytes(game, Bytes32(commitment), Bytes32(a), Bytes32(b)));
}

std::string OfferText(const std::string& game, const std::string& commitment) {
  const auto read = lists::ReadGame(game);
  if (!read.value) return {};
  return lists::WriteOffer({*read.value, game, Bytes32(commitment)});
}

std::string AnswerText(const std::string& commitment, const std::string& b) {
  return lists::WriteAnswer({Bytes32(commitment), Bytes32(b)});
}

// {error, kind: "offer" | "answer" | "reveal", game, a, b, commitment,
// secretA, secretB}: any of the three texts, read.
val ReadText(const std::string& text) {
  const std::optional<lists::TextKind> kind = lists::KindOf(text);
  if (!kind) {
    return Error(
        "not a Hostmuster offer, answer or reveal (its first line "
        "names none)");
  }
  if (*kind == lists::TextKind::kOffer) {
    const auto offer = lists::ReadOffer(text);
    if (!offer.value) return Error("not an offer: " + offer.error);
    val result = GameValue(offer.value->game, offer.value->game_text);
    result.set("kind", std::string("offer"));
    result.set("commitment", lists::Hex(offer.value->commitment));
    return result;
  }
  if (*kind == lists::TextKind::kAnswer) {
    const auto answer = lists::ReadAnswer(text);
    if (!answer.value) return Error("not an answer: " + answer.error);
    val result = Error("");
    result.set("kind", std::string("answer"));
    result.set("commitment", lists::Hex(answer.value->commitment));
    result.set("secretB", lists::Hex(answer.value->b));
    return result;
  }
  const auto reveal = lists::ReadReveal(text);
  if (!reveal.value) return Error("not a reveal: " + reveal.error);
  val result = GameValue(reveal.value->game, reveal.value->game_text);
  result.set("kind", std::string("reveal"));
  result.set("commitment", lists::Hex(reveal.value->commitment));
  result.set("secretA", lists::Hex(reveal.value->a));
  result.set("secretB", lists::Hex(reveal.value->b));
  return result;
}

std::vector<lists::KeptDraw> Kept(const std::string& kept, std::string& error) {
  auto read = lists::ReadKeptDraws(kept);
  if (!read.value) {
    error = "your browser's kept draws do not read: " + read.error;
    return {};
  }
  return std::move(*read.value);
}

std::string KeptRecord(const std::string& role, const std::string& game,
                       const std::string& commitment,
                       const std::string& secret) {
  return lists::WriteKept({role == "A" ? lists::Role::kA : lists::Role::kB,
                           game, Bytes32(commitment), Bytes32(secret),
                           std::nullopt});
}

std::string TakenRecord(const std::string& commitment, const std::string& b) {
  return lists::WriteTaken(Bytes32(commitment), Bytes32(b));
}

std::string RevealedRecord(const std::string& commitment) {
  return lists::WriteRevealed(Bytes32(commitment));
}

// How many offers the kept draws answered whose reveal has not come.
int AwaitingReveal(const std::string& kept) {
  std::string error;
  return lists::AwaitingReveal(Kept(kept, error));
}

// "" when B may answer the offer `text`, else why not.
std::string AnswerFault(const std::string& kept, const std::string& text) {
  std::string error;
  const std::vector<lists::KeptDraw> draws = Kept(kept, error);
  if (!error.empty()) return error;
  return lists::AnswerFault(draws, *lists::ReadOffer(text).value);
}

// B's secret, in hexadecimal, kept for the very offer `text` (its
// commitment and its game text byte for byte); "" when none is kept. The
// same answer sent again issues no second secret.
std::string KeptAnswer(const std::string& kept, const std::string& text) {
  std::string error;
  const std::vector<lists::KeptDraw> draws = Kept(kept, error);
  const auto offer = lists::ReadOffer(text);
  if (!offer.value) return {};
  for (const lists::KeptDraw& draw : draws) {
    if (draw.role == lists::Role::kB &&
        draw.commitment == offer.value->commitment &&
        draw.game_text == offer.value->game_text) {
      return lists::Hex(draw.secret);
    }
  }
  return {};
}

// {error, game, secretA, taken}: A's draw the answer `text` is for, its
// secret and whether the answer was taken before.
val TakeAnswer(const std::string& kept, const std::string& text) {
  std::string error;
  const std::vector<lists::KeptDraw> draws = Kept(kept, error);
  if (!error.empty()) return Error(error);
  const lists::Answer answer = *lists::ReadAnswer(text).value;
  const lists::KeptDraw* draw = nullptr;
  error = lists::TakeFault(draws, answer, &draw);
  if (!error.empty()) return Error(error);
  val result = Error("");
  result.set("game", draw->game_text);
  result.set("secretA", lists::Hex(draw->secret));
  result.set("taken", draw->taken_b.has_value());
  return result;
}

std::string RevealText(const std::string& game, const std::string& commitment,
                       const std::string& a, const std::string& b) {
  const auto read = lists::ReadGame(game);
  if (!read.value) return {};
  return lists::WriteReveal(
      {*read.value, game, Bytes32(commitment), Bytes32(a), Bytes32(b)});
}

// "" when B may accept the reveal `text`, whose game and a hash to
// `committed`, else why not.
std::string RevealFault(const std::string& kept, const std::string& text,
                        const std::string& committed) {
  std::string error;
  const std::vector<lists::KeptDraw> draws = Kept(kept, error);
  if (!error.empty()) return error;
  return lists::RevealFault(draws, *lists::ReadReveal(text).value,
                            Bytes32(committed));
}

// [{role, seed, text, json} or {role, error}] for A and B: the lists the
// reveal `text` draws from the seed's digest `digest`.
val Lists(const std::string& text, const std::string& digest) {
  const lists::Reveal reveal = *lists::ReadReveal(text).value;
  val result = val::array();
  for (lists::Role role : {lists::Role::kA, lists::Role::kB}) {
    std::string line;
    const auto list = lists::DrawTogetherFrom(reveal, role, Bytes32(digest),
                                              "hostmuster-web", line);
    val item = val::object();
    item.set("role", std::string(role == lists::Role::kA ? "A" : "B"));
    if (list) {
      item.set("seed", std::to_string(list->seed));
      item.set("text", lists::RenderText(*list));
      item.set("json", lists::WriteJson(*list));
    } else {
      item.set("error", line);
    }
    result.call<void>("push", item);
  }
  return result;
}

}  // namespace
}  // namespace hostmuster::web

EMSCRIPTEN_BINDINGS(hostmuster_together) {
  namespace web = hostmuster::web;
  emscripten::function("togetherGame", &web::Game);
  emscripten::function("commitmentBytes", &web::CommitmentBytes);
  emscripten::function("seedBytes", &web::SeedBytes);
  emscripten::function("offerText", &web::OfferText);
  emscripten::function("answerText", &web::AnswerText);
  emscripten::function("revealText", &web::RevealText);
  emscripten::function("readTogetherText", &web::ReadText);
  emscripten::function("keptRecord", &web::KeptRecord);
  emscripten::function("takenRecord", &web::TakenRecord);
  emscripten::function("revealedRecord", &web::RevealedRecord);
  emscripten::function("awaitingReveal", &web::AwaitingReveal);
  emscripten::function("answerFault", &web::AnswerFault);
  emscripten::function("keptAnswer", &web::KeptAnswer);
  emscripten::function("takeAnswer", &web::TakeAnswer);
  emscripten::function("revealFault", &web::RevealFault);
  emscripten::function("togetherLists", &web::Lists);
}
