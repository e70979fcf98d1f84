// The command line's words read into what it asks for, with every fault
// named in one line, and the help that describes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace hostmuster::cli {

// The step of drawing together a command line takes.
enum class TogetherStep { kNone, kOffer, kAnswer, kReveal, kAccept, kForget };

// What one command line asks for.
struct Command {
  bool help = false;
  bool version = false;
  bool list_armies = false;
  std::optional<std::string> output;
  std::optional<std::string> verify;
  std::optional<std::string> own;  // the collection file
  std::optional<std::string> army_file;    // a player's army to draw from
  std::optional<std::string> export_army;  // the built-in army to write
  std::vector<std::string> keep;   // each --keep as given
  // Drawing together: the step, the text it reads (--answer, --reveal or
  // --accept FILE; "-" is standard input; what --forget names), the
  // player's secrets file, the
  // opponent's inputs of an offer, as a link's fragment, and where the two
  // list files go.
  TogetherStep together = TogetherStep::kNone;
  std::string text_file;
  std::string secrets;
  window::Inputs opponent;
  std::optional<std::string> lists;
  Options options;
};

// Reads the words after the program's name. Throws UsageError naming the
// first fault, in the fixed order of faults that parse.cpp sets out: what
// CLI11 refuses while splitting the words, then stray words, then the
// values in the order their options are added.
Command Parse(int argc, const char* const* argv);

// The text --help prints.
std::string_view HelpText();

// The word --format takes for `format`.
std::string_view WordOf(Format format);

}  // namespace hostmuster::cli
