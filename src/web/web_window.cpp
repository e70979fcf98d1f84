#include "web/web_window.h"

#include <algorithm>

#include "lists/inputs.h"
#include "lists/share_link.h"

namespace hostmuster::web {

namespace {

window::CheckBox* FindCheckBox(window::Selection& w, std::string_view name) {
  if (name == "Check1") return &w.Check1;
  if (name == "Check2") return &w.Check2;
  if (name == "CheckTryOrb") return &w.CheckTryOrb;
  if (name == "CheckMax") return &w.CheckMax;
  if (name == "Checkmin") return &w.Checkmin;
  return nullptr;
}

window::OptionButton* FindOption(window::Selection& w, std::string_view name) {
  if (name == "OptMaxNorm") return &w.OptMaxNorm;
  if (name == "OptMaxDouble") return &w.OptMaxDouble;
  if (name == "OptMinNorm") return &w.OptMinNorm;
  if (name == "OptMinHalf") return &w.OptMinHalf;
  return nullptr;
}

std::size_t Widest(const std::vector<std::string>& lines) {
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  return width;
}

std::string Options(const lists::Inputs& in) {
  std::string text = in.magic ? "Magic" : "no Magic";
  if (in.orb) text += ", Try for Orb";
  if (in.honours) text += ", BattleHonours";
  if (in.max != lists::MaxFactor::kOff) {
    text += ", Use Max " + std::string(lists::Word(in.max));
  }
  if (in.min != lists::MinFactor::kOff) {
    text += ", Use Min " + std::string(lists::Word(in.min));
  }
  return text;
}

}  // namespace

WebWindow::WebWindow() : window_(random_) {}

bool WebWindow::Click(std::string_view name) {
  if (window::CheckBox* box = FindCheckBox(window_, name)) {
    box->UserClick();
  } else if (window::OptionButton* option = FindOption(window_, name)) {
    option->UserClick();
  } else if (name == "CmdGenerate") {
    window_.CmdGenerate.UserClick();
  } else if (name == "CmdExt") {
    window_.CmdExt.UserClick();
  } else {
    return false;
  }
  return true;
}

void WebWindow::SelectArmy(int index) {
  if (index >= 0 && index < static_cast<int>(window_.List1.Lines().size())) {
    window_.List1.SetSelectedIndex(index);
  }
}

void WebWindow::TypeTarget(std::string_view text) {
  window_.Text1.SetText(text);
}

bool WebWindow::GenerateWithSeed(std::string_view seed) {
  const lists::ShareLinkRead read =
      lists::ReadShareLink("seed=" + std::string(seed));
  if (!read.list || !read.list->seed) return false;
  window_.SetNextSeed(*read.list->seed);
  window_.CmdGenerate.UserClick();
  return true;
}

Opened WebWindow::OpenFragment(std::string_view fragment) {
  const lists::ShareLinkRead read = lists::ReadShareLink(fragment);
  Opened opened;
  if (!read.list) {
    opened.error = read.error;
    return opened;
  }
  opened.notices = lists::ApplySharedList(*read.list, window_);
  opened.has_seed = read.list->seed.has_value();
  return opened;
}

std::string WebWindow::Fragment() const {
  return lists::WriteShareLink(lists::InputsOf(window_), window_.ListSeed());
}

std::string WebWindow::SeedText() const {
  const auto seed = window_.ListSeed();
  return seed ? std::to_string(*seed) : std::string();
}

std::string WebWindow::ListText() const {
  const lists::Inputs in = lists::InputsOf(window_);
  std::string text = window_.List1.Lines()[in.army - 1] + ", target " +
                     in.points + ", " + Options(in) + ", seed " + SeedText() +
                     ", Hostmuster " + std::string(Version()) + "\n\n";
  const auto& counts = window_.List3.Lines();
  const auto& names = window_.List2.Lines();
  const auto& points = window_.List4.Lines();
  const std::size_t rows =
      std::max({counts.size(), names.size(), points.size()});
  const std::size_t count_width = Widest(counts);
  const std::size_t name_width = Widest(names);
  const std::size_t points_width = Widest(points);
  for (std::size_t i = 0; i < rows; ++i) {
    const std::string count = i < counts.size() ? counts[i] : "";
    const std::string name = i < names.size() ? names[i] : "";
    const std::string paid = i < points.size() ? points[i] : "";
    std::string line(count_width - count.size(), ' ');
    line += count + "  " + name + std::string(name_width - name.size(), ' ');
    line += "  " + std::string(points_width - paid.size(), ' ') + paid;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text + "\n" + window_.Label3.Caption() + window_.Label2.Caption() +
         "\n";
}

std::string_view Version() { return HOSTMUSTER_VERSION; }

}  // namespace hostmuster::web
