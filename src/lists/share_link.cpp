/*
 * Turns a URL fragment into a SharedList and back, and applies one to the window. ReadShareLink
 * splits the fragment at '&', finds each key in kKeys, refuses a repeated key, and hands each
 * value to ReadValue. Checks that need the whole link, such as rows against the army and army
 * against players-army, wait until every key is read. WriteShareLink writes the keys in one fixed
 * order, and ApplySharedList sets a read list on the window.
 */
#include "lists/share_link.h"

#include <algorithm>
#include <array>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/numbers.h"
#include "generator/seed_text.h"
#include "lists/army_link.h"
#include "lists/percent.h"
#include "lists/printable.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

// `seen` in ReadShareLink is indexed by position in this array, and index 0 must stay "army" for
// the check that refuses army and players-army together.
constexpr std::array<std::string_view, 13> kKeys = {
    "army", "players-army", "points", "magic", "orb",  "honours", "max",
    "min",  "own",          "keep",   "seed",  "view", "lists"};

// Only the exact strings "1" and "0": "true", "01" and "" are all refused.
std::optional<bool> ReadFlag(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// "7:20,10:3" into `counts`: rows ascending and each once, counts from
// `fewest` to `most`. Whether the rows are unit rows waits for the army,
// which a link may give after them.
std::string ReadRowCounts(std::string_view key, std::string_view value,
                          int fewest, int most, generator::RowCounts& counts) {
  const std::string name(key);
  const std::string pairs =
      name + " must be row:count pairs, not " + Shown(value);
  // An empty value such as "own=" is refused. A link with no counts leaves the key out, as
  // RowCountsKey writes it.
  if (value.empty()) return pairs;
  int last_row = -1;
  std::size_t start = 0;
  // `<=` rather than `<` lets a trailing comma yield one more, empty pair, which fails the colon
  // test. For "7:20," the pairs are "7:20" and then "", so the whole value is refused.
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(',', start), value.size());
    const std::string_view pair = value.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = pair.find(':');
    if (colon == std::string_view::npos) return pairs;
    // Read with no bound of their own, so the range checks below compare in uint64_t before
    // anything is cast to int.
    const auto row =
        generator::ReadCanonicalDigits(pair.substr(0, colon), UINT64_MAX);
    const auto count =
        generator::ReadCanonicalDigits(pair.substr(colon + 1), UINT64_MAX);
    if (!row || !count) return pairs;
    // Only the catalogue's bound is checked here. Whether the row belongs to the army is left to
    // CheckRows.
    if (*row >= static_cast<uint64_t>(catalogue::kRowCount)) {
      return name + " row " + std::to_string(*row) +
             " is not a unit row of any army";
    }
    // last_row starts at -1 so row 0 may come first. An equal row is a repeat and a lesser one is
    // out of order; both are refused.
    if (static_cast<int>(*row) <= last_row) {
      return name + " rows must ascend, each once, not " + Shown(value);
    }
    if (*count < static_cast<uint64_t>(fewest) ||
        *count > static_cast<uint64_t>(most)) {
      return name + " counts run from " + std::to_string(fewest) + " to " +
             std::to_string(most) + ", not " + Shown(pair.substr(colon + 1));
    }
    last_row = static_cast<int>(*row);
    counts.Set(last_row, static_cast<int>(*count));
  }
  return "";
}

// The first row of `counts` that is not a unit row of the link's army, as
// a line.
std::string CheckRows(std::string_view key, const window::Inputs& inputs,
                      const generator::RowCounts& counts) {
  // The inputs as finally read, so the rows follow whichever army the link gave, or army 1 when it
  // gave none.
  const catalogue::Army& army = window::ArmyOf(inputs);
  for (const generator::RowCount& entry : counts.Entries()) {
    if (!army.IsUnitRow(entry.row)) {
      const std::string row = std::to_string(entry.row);
      return std::string(key) + " row " + row + " is not a unit row of " +
             (inputs.players_army ? Quoted(army.name)
                                  : "army " + std::to_string(inputs.army));
    }
  }
  return "";
}

// Only the counts as written, so one count has one spelling.
std::string ReadStatsLists(std::string_view value, SharedList& list) {
  // Compared as text with each allowed count's decimal spelling, so "010000" or "1e4" match none
  // of them.
  for (uint64_t count : kStatsListCounts) {
    if (value == std::to_string(count)) {
      list.stats_lists = count;
      return "";
    }
  }
  return "lists must be 1000, 10000, 100000 or 1000000, not " + Shown(value);
}

// Reads one key's value into `list`; returns the error line, or "".
std::string ReadValue(std::string_view key, std::string_view value,
                      ArmyLinkReader read_army, SharedList& list) {
  window::Inputs& in = list.inputs;
  if (key == "army") {
    const auto army = generator::ReadDigits(value, catalogue::kArmyCount);
    if (!army || *army < 1) {
      return "unknown army " + Shown(value) + " (1 to 13)";
    }
    in.army = static_cast<int>(*army);
  } else if (key == "players-army") {
    // A null reader refuses the key before reading its value.
    if (read_army == nullptr) return "players-army is not read here";
    ArmyRead read = read_army(value);
    if (!read.army) return "players-army: " + read.error;
    in.players_army = {std::move(read.army)};
  } else if (key == "points") {
    // Decoded first, then checked, so an encoded control character is caught as well.
    const auto text = PercentDecode(value);
    if (!text || !IsPlainText(*text)) {
      return "points " + Shown(value) + " is not text";
    }
    in.points = *text;
  } else if (key == "magic" || key == "orb" || key == "honours") {
    const auto flag = ReadFlag(value);
    if (!flag) return std::string(key) + " must be 0 or 1, not " + Shown(value);
    (key == "magic" ? in.magic : key == "orb" ? in.orb : in.honours) = *flag;
  } else if (key == "max") {
    const auto factor = window::ParseMaxFactor(value);
    if (!factor)
      return "max must be " + window::Choices(window::kMaxWords, false) +
             ", not " + Shown(value);
    in.max = *factor;
  } else if (key == "min") {
    const auto factor = window::ParseMinFactor(value);
    if (!factor) {
      return "min must be " + window::Choices(window::kMinWords, false) +
             ", not " + Shown(value);
    }
    in.min = *factor;
  } else if (key == "own") {
    // Owned counts may be 0, while kept counts start at generator::kFewestKept.
    return ReadRowCounts(key, value, 0, generator::kMostOwned,
                         in.constraints.owned);
  } else if (key == "keep") {
    return ReadRowCounts(key, value, generator::kFewestKept,
                         generator::kMostKept, in.constraints.kept);
  } else if (key == "view") {
    if (value != "stats") return "view must be stats, not " + Shown(value);
    list.stats_view = true;
  } else if (key == "lists") {
    return ReadStatsLists(value, list);
  } else {
    // Every other key in kKeys is handled above, so only "seed" reaches this branch.
    const generator::SeedText seed = generator::ReadSeed(value);
    if (!seed.seed)
      return "seed " + Shown(value) + " " + std::string(seed.error);
    list.seed = *seed.seed;
  }
  return "";
}

// "&own=7:20,10:3", or nothing for no counts.
std::string RowCountsKey(std::string_view key,
                         const generator::RowCounts& counts) {
  // No counts gives no key at all, since the reader refuses an empty value.
  if (counts.empty()) return "";
  std::string text;
  text.append("&").append(key).append("=");
  for (const generator::RowCount& entry : counts.Entries()) {
    // The text ends in '=' only before the first pair, so every later pair gets a comma in front.
    if (text.back() != '=') text += ',';
    text += std::to_string(entry.row) + ":" + std::to_string(entry.count);
  }
  return text;
}

}  // namespace

ShareLinkRead ReadShareLink(std::string_view fragment, std::size_t longest,
                            ArmyLinkReader read_army) {
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  // Measured after the '#' is dropped, so a link with or without it meets the same limit.
  if (fragment.size() > longest) {
    return {std::nullopt, "the link is longer than " +
                              std::to_string(longest) + " characters"};
  }
  SharedList list;
  std::array<bool, kKeys.size()> seen{};
  bool more = !fragment.empty();
  while (more) {
    // When no '&' is left, `end` is npos and substr takes the rest. `more` then turns false, and
    // the loop ends after this item.
    const std::size_t end = fragment.find('&');
    const std::string_view item = fragment.substr(0, end);
    more = end != std::string_view::npos;
    if (more) fragment.remove_prefix(end + 1);
    // A stray '&' at either end is a common artefact of pasting a link.
    if (item.empty()) continue;
    const std::size_t equals = item.find('=');
    const std::string_view key = item.substr(0, equals);
    std::size_t index = 0;
    while (index < kKeys.size() && kKeys[index] != key) ++index;
    // Checks run in this order: an unknown key is reported before a missing '=', and a missing '='
    // before a repeat.
    if (index == kKeys.size())
      return {std::nullopt, "unknown key " + Shown(key)};
    if (equals == std::string_view::npos) {
      return {std::nullopt, std::string(key) + " has no value"};
    }
    // Marked before its value is read, though any error in the value ends the read anyway.
    if (seen[index])
      return {std::nullopt, std::string(key) + " is given twice"};
    seen[index] = true;
    std::string error =
        ReadValue(key, item.substr(equals + 1), read_army, list);
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  // The army is known only now: a link lists its keys in any order.
  for (const auto& [key, counts] :
       {std::pair{"own", &list.inputs.constraints.owned},
        std::pair{"keep", &list.inputs.constraints.kept}}) {
    std::string error = CheckRows(key, list.inputs, *counts);
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  // One army a link: a player's army takes the place of a number.
  if (list.inputs.players_army && seen[0]) {
    return {std::nullopt, "army and players-army are given together"};
  }
  // A count alone would be dropped unseen by a reader that shows a list.
  if (list.stats_lists && !list.stats_view) {
    return {std::nullopt, "lists needs view=stats"};
  }
  return {std::move(list), ""};
}

std::string WriteShareLink(const window::Inputs& inputs,
                           std::optional<uint64_t> seed,
                           std::optional<uint64_t> stats_lists) {
  // Every key but own, keep, seed and the statistics keys is always written, even at its start
  // value, so a reader gets the whole set.
  std::string link = inputs.players_army
                         ? "players-army=" + inputs.players_army->link
                         : "army=" + std::to_string(inputs.army);
  link += "&points=" + Percent(inputs.points);
  link += inputs.magic ? "&magic=1" : "&magic=0";
  link += inputs.orb ? "&orb=1" : "&orb=0";
  link += inputs.honours ? "&honours=1" : "&honours=0";
  link += "&max=" + std::string(Word(inputs.max));
  link += "&min=" + std::string(Word(inputs.min));
  link += RowCountsKey("own", inputs.constraints.owned);
  link += RowCountsKey("keep", inputs.constraints.kept);
  if (seed) link += "&seed=" + std::to_string(*seed);
  // Written only as a pair, which matches the reader's rule that lists needs view=stats.
  if (stats_lists) link += "&view=stats&lists=" + std::to_string(*stats_lists);
  return link;
}

std::vector<std::string> ApplySharedList(const SharedList& list,
                                         window::Selection& window) {
  // Notices from the controls come first, and the notice added below follows them.
  std::vector<std::string> notices = ApplyControls(list.inputs, window);
  // The link's collection draws the link's list alone; its kept rows stay
  // kept, as rows kept by hand do. A statistics view draws with them
  // itself.
  // By the army as selected: a player's army has its number only there.
  window.holdings().SetKept(window.List1.SelectedIndex() + 1,
                            list.inputs.constraints.kept);
  // Only a seeded list that draws at once takes the link's constraints for its press. A statistics
  // view draws with them itself.
  if (list.seed && !list.stats_view) {
    window.SetNextPressConstraints(list.inputs.constraints);
  }
  // Both values were already set on the window. This only tells the user that the combination does
  // nothing.
  if (list.inputs.orb && !list.inputs.magic) {
    notices.push_back("\"Try for Orb\" has no effect without \"Magic\"");
  }
  if (list.seed) window.SetNextSeed(*list.seed);
  return notices;
}

}  // namespace hostmuster::lists
