// Verification: a list is genuine when its seed and inputs draw it again.
#include "lists/verify.h"

#include <algorithm>
#include <string>

#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/share_link.h"
#include "lists/together.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

// Shown renders a file value as a Difference shows it, strings quoted and numbers plain; Field
// works only for fields of these two types.
std::string Shown(const std::string& value) { return Quoted(value); }
std::string Shown(int value) { return std::to_string(value); }

// Gives "1 entry" or, for example, "3 entries"; IsCount depends on exactly these endings.
std::string Entries(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

// A count of entries reads "honours has 2 entries"; a value "total is 6".
bool IsCount(std::string_view shown) {
  return EndsWith(shown, " entry") || EndsWith(shown, " entries");
}

// The unit's name beside its path, except where the path is the name.
bool ShowsUnitName(const Difference& d) {
  return !d.unit_name.empty() && !EndsWith(d.path, ".name");
}

// Compares the file's fields with the drawn ones in file order and keeps
// the first difference.
class Comparison {
 public:
  // The seed is kept so each Difference made can name it.
  explicit Comparison(uint64_t seed) : seed_(seed) {}

  const std::optional<Difference>& first() const { return first_; }

  template <typename T>
  void Field(const std::string& path, const T& in_file, const T& drawn,
             const std::string& unit_name = {}) {
    // Once a difference is recorded, every later call returns at once, so the first field in call
    // order wins.
    if (first_ || in_file == drawn) return;
    first_ = Difference{path, Shown(in_file), Shown(drawn), unit_name, seed_};
  }

  // Items first, so an edited name is named rather than a length.
  template <typename T, typename Each>
  void Items(const std::string& path, const std::vector<T>& in_file,
             const std::vector<T>& drawn, Each each) {
    // Pairs are compared up to the shorter length before lengths are: in_file ["a","b","c"]
    // against drawn ["a","x"] reports honours[1] as "b" against "x", not 3 entries against 2.
    const std::size_t common = std::min(in_file.size(), drawn.size());
    for (std::size_t i = 0; i < common; ++i) {
      each(path + "[" + std::to_string(i) + "]", in_file[i], drawn[i]);
    }
    if (first_ || in_file.size() == drawn.size()) return;
    first_ = Difference{
        path, Entries(in_file.size()), Entries(drawn.size()), {}, seed_};
  }

  void Strings(const std::string& path, const std::vector<std::string>& in_file,
               const std::vector<std::string>& drawn) {
    Items(path, in_file, drawn,
          [this](const std::string& at, const std::string& a,
                 const std::string& b) { Field(at, a, b); });
  }

 private:
  uint64_t seed_;
  std::optional<Difference> first_;
};

// The order of these calls is the file order, and with the first difference winning, it decides
// which field is reported.
std::optional<Difference> Compare(const ListFile& file, const ListFile& drawn) {
  Comparison c(file.seed);
  c.Field("army", file.army, drawn.army);
  c.Field("target", file.target, drawn.target);
  c.Field("attempts", file.attempts, drawn.attempts);
  c.Items("units", file.units, drawn.units,
          [&c](const std::string& at, const Unit& a, const Unit& b) {
            // The unit name passed is the file's, so a differing name shows the file's spelling;
            // ShowsUnitName then drops it, since the path ends in .name.
            c.Field(at + ".name", a.name, b.name, a.name);
            c.Field(at + ".count", a.count, b.count, a.name);
            c.Field(at + ".points", a.points, b.points, a.name);
          });
  c.Strings("honours", file.honours, drawn.honours);
  c.Strings("magic", file.magic, drawn.magic);
  c.Field("total", file.total, drawn.total);
  c.Strings("columns.names", file.columns.names, drawn.columns.names);
  c.Strings("columns.counts", file.columns.counts, drawn.columns.counts);
  c.Strings("columns.points", file.columns.points, drawn.columns.points);
  return c.first();
}

// The line of a press that drew nothing, or nothing when it drew a list.
std::optional<std::string> NoListLine(const Difference& d) {
  // kNone falls through to nothing, so the callers go on to format a field difference.
  switch (d.no_list) {
    case NoList::kRefused:
      return "refused before drawing: " + d.in_file;
    case NoList::kGaveUp:
      return "seed " + std::to_string(d.seed) + " draws no list: " + d.in_file;
    case NoList::kChainBroken:
      return "the draw together does not hold: " + d.in_file;
    case NoList::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::string Difference::Line() const {
  if (auto line = NoListLine(*this)) return *line;
  // An empty drawn marks an input fault, which has no drawn value to set against the file's.
  if (drawn.empty()) return path + ": " + in_file;
  const std::string name =
      ShowsUnitName(*this) ? " (" + Printable(unit_name) + ")" : "";
  // A count reads with "has": honours with "3 entries" against "2 entries" at seed 7 gives
  // "honours has 3 entries, but seed 7 draws 2 entries".
  return path + name + (IsCount(in_file) ? " has " : " is ") + in_file +
         ", but seed " + std::to_string(seed) + " draws " + drawn;
}

std::string Difference::ForPlayer() const {
  if (auto line = NoListLine(*this)) return *line;
  // Inside a unit the player sees the unit's name instead of the path; on a .name path the path is
  // kept, since the name itself is what differs.
  const std::string who = ShowsUnitName(*this) ? Printable(unit_name) : path;
  if (drawn.empty()) return who + ": " + in_file;
  return who + ": the file says " + in_file + ", seed " + std::to_string(seed) +
         " draws " + drawn;
}

// The first link of a list's chain from its game to its seed and inputs
// that fails, as a line; nothing when the chain holds.
std::optional<std::string> BrokenLink(const ListFile& list,
                                      const DrawnTogether& chain,
                                      const ChainDigests& digests) {
  // The links are checked in order: the game reads, the commitment digest matches, then the seed,
  // then the inputs; the first failure is the line returned.
  const char* player = chain.role == Role::kA ? "A" : "B";
  const TextRead<Game> game = ReadGame(chain.game);
  if (!game.value) return "the game does not read: " + game.error;
  // digests.commitment is the hash of ChainBytes' first string, which is CommitmentBytes of the
  // game and a.
  if (digests.commitment != chain.commitment) {
    return std::string("the commitment is not the hash of the game and a");
  }
  const uint64_t seed = SeedOfDigest(digests.seed);
  // The shared seed made from the digest is turned into a press seed by role, so each list is
  // checked against the seed for its own player.
  const uint64_t press = PressSeedOf(seed, chain.role);
  if (list.seed != press) {
    return "the seed is " + std::to_string(list.seed) +
           ", but the game, commitment, a and b make " + std::to_string(press) +
           " for player " + player;
  }
  // Inputs are compared through their share-link text, so two inputs that write the same link
  // count as equal.
  if (WriteShareLink(list.inputs, std::nullopt) !=
      WriteShareLink(game.value->Of(chain.role), std::nullopt)) {
    return std::string("the inputs are not player ") + player +
           "'s in the game";
  }
  return std::nullopt;
}

std::vector<std::string> ChainBytes(const ListFile& list) {
  // The order of the byte strings matters: Verify's digests take the first as the commitment and
  // the second as the seed.
  if (!list.together) return {};
  const DrawnTogether& chain = *list.together;
  return {CommitmentBytes(chain.game, chain.a),
          SeedBytes(chain.game, chain.commitment, chain.a, chain.b)};
}

std::optional<Difference> Verify(const ListFile& list,
                                 const ChainDigests& digests) {
  // A chain that fails is reported before drawing, so nothing is drawn for it.
  if (list.together) {
    if (auto broken = BrokenLink(list, *list.together, digests)) {
      return Difference{"together", *broken,   {},
                        {},         list.seed, NoList::kChainBroken};
    }
  }
  // A fresh SeededRandom and Selection for each call, so nothing from an earlier verification
  // carries into this draw.
  generator::SeededRandom random;
  window::Selection window(random);
  // ApplyInputs gives the inputs the window refused; only the first is reported.
  const std::vector<std::string> refused = ApplyInputs(list.inputs, window);
  if (!refused.empty()) {
    return Difference{"inputs", refused.front(), {}, {}, list.seed};
  }
  // The seed is set after the inputs and just before the simulated Generate click, which draws
  // with it.
  window.SetNextSeed(list.seed);
  window.CmdGenerate.UserClick();
  const generator::RunOutcome& press = window.LastPress();
  // Refused and gave-up presses end without a list; any other end is captured and compared.
  if (press.end == generator::RunEnd::kRefused ||
      press.end == generator::RunEnd::kGaveUp) {
    const NoList why = press.end == generator::RunEnd::kRefused
                           ? NoList::kRefused
                           : NoList::kGaveUp;
    return Difference{"inputs", press.line, {}, {}, list.seed, why};
  }
  // The list is captured under the file's own program name, and Compare does not look at the
  // program name.
  return Compare(list, *CaptureList(window, list.program_name));
}

}  // namespace hostmuster::lists
