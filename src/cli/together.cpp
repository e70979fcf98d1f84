/*
 * Carries out one step of a two-player draw from the command line. RunTogether picks the step from
 * command.together. Answer, reveal and accept read the other player's text from a file or standard
 * input, capped at 1 MiB. Each step builds a fresh lists::TogetherSide from command.secrets and
 * hands it the text. The resulting text goes to `out`, with a note on `err` saying what to do
 * next. Taken turns a refused step into a UsageError or WriteFailed. Reveal and accept both end in
 * DrawBoth, which draws the two lists from the reveal; only accept prints them.
 */
#include "cli/together.h"

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/read_file.h"
#include "lists/render.h"
#include "lists/together.h"
#include "lists/together_side.h"

namespace hostmuster::cli {

namespace {

using lists::Role;

// The longest text a step reads: a game of two of the largest armies.
constexpr std::size_t kMostTextBytes = 1024 * 1024;

// Role::kA gives "A"; every other role gives "B".
const char* NameOf(Role role) { return role == Role::kA ? "A" : "B"; }

// The text of `path`, or of standard input for "-".
std::string ReadText(const std::string& option, const std::string& path) {
  // Standard input is read in 4096-byte chunks. The loop also takes a short last chunk, where
  // read() fails but gcount() still counts the bytes it got. Size is checked after each append, so
  // the text is refused as soon as it passes 1 MiB rather than after all of stdin is read.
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
  // Any non-empty error from the file reader becomes a usage error naming the option and the path
  // in printable form.
  const lists::FileBytes file = lists::ReadRegularFile(path, kMostTextBytes);
  if (!file.error.empty()) {
    throw UsageError(option + " " + lists::Printable(path) + ": " + file.error);
  }
  // Read whole or not at all: a text cut short could read as another.
  if (file.bytes.size() > kMostTextBytes) {
    throw UsageError(option + " " + lists::Printable(path) +
                     ": larger than 1 MiB");
  }
  return file.bytes;
}

// A step's value; its refusal as a usage error, or a secrets file that
// could not be written as a failed write.
template <typename T>
T Taken(lists::Step<T> step, const Command& command) {
  // A step holding a value hands it over. Otherwise the fault chooses the throw: kNotKept becomes
  // WriteFailed naming the secrets path, and kSecretsBad becomes a usage error prefixed with
  // --secrets and that path. Any other fault throws the step's own error text.
  if (step.value) return std::move(*step.value);
  if (step.fault == lists::StepFault::kNotKept) {
    throw WriteFailed{lists::Printable(command.secrets), step.error, false};
  }
  throw UsageError(step.fault == lists::StepFault::kSecretsBad
                       ? "--secrets " + lists::Printable(command.secrets) +
                             ": " + step.error
                       : step.error);
}

int Offer(const Command& command, Destination& out, std::ostream& err) {
  const lists::TogetherSide side(command.secrets);
  // The offer is built from the player's list inputs and the named opponent; nothing is read from
  // the other player at this step.
  const lists::Offer offer = Taken(
      side.MakeOffer({command.options.inputs, command.opponent}), command);
  out.Write(lists::WriteOffer(offer));
  out.Finish();
  err << kProgram << ": send the offer to player B; when B's answer comes, "
      << "run --reveal with it and --secrets "
      << lists::Printable(command.secrets) << '\n';
  return 0;
}

int Answer(const Command& command, Destination& out, std::ostream& err) {
  // An offer that does not parse is refused before a TogetherSide is built from the secrets file.
  const auto read = lists::ReadOffer(ReadText("--answer", command.text_file));
  if (!read.value) {
    throw UsageError("--answer " + lists::Printable(command.text_file) +
                     ": not an offer: " + read.error);
  }
  const lists::TogetherSide side(command.secrets);
  lists::Step<lists::Answer> step = side.AnswerOffer(*read.value);
  // `again` is read before the step is moved into Taken, which leaves `step` moved-from.
  const bool again = step.again;
  const lists::Answer answer = Taken(std::move(step), command);
  out.Write(lists::WriteAnswer(answer));
  out.Finish();
  const auto draws = side.Draws();
  // If the draws cannot be read, `awaiting` falls back to 1, so no count is added. With 3
  // awaiting, the note ends "3 offers you answered await their reveal."
  const int awaiting = draws.value ? lists::AwaitingReveal(*draws.value) : 1;
  err << kProgram << ": "
      << (again ? "you answered this offer before, and this is the same "
                  "answer again: send it"
                : "send the answer")
      << " to player A. A has not revealed "
      << "yet: when A's reveal comes, run --accept with it. A player who "
      << "does not reveal forfeits the draw.";
  if (awaiting > 1) {
    err << ' ' << awaiting << " offers you answered await their reveal.";
  }
  err << '\n';
  return 0;
}

// Both players' lists as `format` shows a list, each under its player's
// name; JSON as two lines, one list each.
std::string Rendered(const std::vector<lists::ListFile>& drawn, Format format) {
  // HTML wraps both lists in one page; the other formats start from empty text.
  std::string text = format == Format::kHtml
                         ? lists::HtmlPageStart("Lists drawn together")
                         : "";
  for (const lists::ListFile& list : drawn) {
    const std::string player =
        std::string("Player ") + NameOf(list.together->role);
    switch (format) {
      // JSON adds no player heading.
      case Format::kJson:
        text += lists::WriteJson(list);
        break;
      case Format::kMarkdown:
        text += "# " + player + "\n\n" + lists::RenderMarkdown(list) + "\n";
        break;
      case Format::kHtml:
        text += "<p><strong>" + player + "</strong></p>\n" +
                lists::HtmlListSection(list);
        break;
      case Format::kText:
        text += player + "\n" + lists::RenderText(list) + "\n";
        break;
    }
  }
  if (format == Format::kHtml) text += lists::HtmlPageEnd();
  return text;
}

// Both lists of `reveal`: printed on `print` in --format when given,
// written to the two files of --lists when asked. 1 when a player's press
// draws no list (a give-up: no press of a game is refused).
int DrawBoth(const Command& command, const lists::Reveal& reveal,
             Destination* print, std::ostream& err) {
  std::vector<lists::ListFile> drawn;
  // A is drawn before B. The first press that draws no list ends the step with status 1, before
  // any file of --lists is written or anything is printed.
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
      // With --lists game, A's list goes to game-a.hostmuster.json and B's to
      // game-b.hostmuster.json.
      const std::string path = *command.lists +
                               (list.together->role == Role::kA ? "-a" : "-b") +
                               ".hostmuster.json";
      // Each list file is written and finished before the next is opened, and both before anything
      // is printed.
      FileDestination file(path);
      file.Write(lists::WriteJson(list));
      file.Finish();
    }
  }
  if (print != nullptr) {
    print->Write(Rendered(drawn, command.options.format));
    print->Finish();
  }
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
  const lists::TogetherSide side(command.secrets);
  const lists::Reveal reveal = Taken(side.TakeAnswer(*read.value), command);
  // B needs the reveal whatever the lists come to.
  out.Write(lists::WriteReveal(reveal));
  out.Finish();
  // A's reveal is already finished on `out`, so the lists are drawn only for the files of --lists;
  // a null print keeps them off `out`.
  return DrawBoth(command, reveal, nullptr, err);
}

int Accept(const Command& command, Destination& out, std::ostream& err) {
  const auto read = lists::ReadReveal(ReadText("--accept", command.text_file));
  if (!read.value) {
    throw UsageError("--accept " + lists::Printable(command.text_file) +
                     ": not a reveal: " + read.error);
  }
  const lists::TogetherSide side(command.secrets);
  // B checks A's reveal against B's own secrets; if it holds, the lists are printed on `out`.
  const lists::Reveal reveal = Taken(side.CheckReveal(*read.value), command);
  return DrawBoth(command, reveal, &out, err);
}

// What --forget names: a draw's commitment, or none for every finished one.
std::optional<lists::Digest> ForgetWhich(const std::string& word) {
  // "finished" yields no commitment, which asks for every finished draw. Any other word must read
  // as 32 bytes of hex. It must also be exactly what Hex writes back, so any other spelling that
  // ReadHex32 would accept is refused.
  if (word == "finished") return std::nullopt;
  const std::optional<lists::Digest> commitment = lists::ReadHex32(word);
  if (!commitment || lists::Hex(*commitment) != word) {
    throw UsageError("--forget " + lists::Quoted(word, lists::kMostQuoted) +
                     ": give a draw's commitment (64 lowercase hexadecimal "
                     "digits) or \"finished\"");
  }
  return commitment;
}

int Forget(const Command& command, std::ostream& err) {
  const lists::TogetherSide side(command.secrets);
  // For --forget, command.text_file carries the word naming what to forget rather than a path.
  const int forgotten =
      Taken(side.Forget(ForgetWhich(command.text_file)), command);
  err << kProgram << ": ";
  // A count of 0 gets its own line; the wording follows the count, e.g. 1 gives "finished draw;
  // its offer", 2 gives "finished draws; their offers".
  if (forgotten == 0) {
    err << "no draw is finished; nothing was forgotten\n";
  } else {
    err << "forgot " << forgotten
        << (forgotten == 1 ? " finished draw" : " finished draws") << " in "
        << lists::Printable(command.secrets)
        << (forgotten == 1 ? "; its offer" : "; their offers")
        << " still cannot be answered twice\n";
  }
  return 0;
}

}  // namespace

int RunTogether(const Command& command, Destination& out, std::ostream& err) {
  // Every step returns its own status; kNone, or any value outside the cases, falls through to 2.
  switch (command.together) {
    case TogetherStep::kOffer:
      return Offer(command, out, err);
    case TogetherStep::kAnswer:
      return Answer(command, out, err);
    case TogetherStep::kReveal:
      return Reveal(command, out, err);
    case TogetherStep::kAccept:
      return Accept(command, out, err);
    case TogetherStep::kForget:
      return Forget(command, err);
    case TogetherStep::kNone:
      break;
  }
  return 2;
}

}  // namespace hostmuster::cli
