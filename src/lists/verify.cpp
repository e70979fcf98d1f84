// Verification: a list is genuine when its seed and inputs draw it again.
#include <algorithm>
#include <string>

#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

std::string Shown(const std::string& value) { return Quoted(value); }
std::string Shown(int value) { return std::to_string(value); }

// Compares the file's fields with the drawn ones in file order and keeps
// the first difference.
class Comparison {
 public:
  explicit Comparison(uint64_t seed) : seed_(seed) {}

  const std::optional<std::string>& first() const { return first_; }

  template <typename T>
  void Field(const std::string& path, const T& in_file, const T& drawn) {
    if (first_ || in_file == drawn) return;
    first_ = path + " is " + Shown(in_file) + ", but seed " +
             std::to_string(seed_) + " draws " + Shown(drawn);
  }

  // Items first, so an edited name is named rather than a length.
  template <typename T, typename Each>
  void Items(const std::string& path, const std::vector<T>& in_file,
             const std::vector<T>& drawn, Each each) {
    const std::size_t common = std::min(in_file.size(), drawn.size());
    for (std::size_t i = 0; i < common; ++i) {
      each(path + "[" + std::to_string(i) + "]", in_file[i], drawn[i]);
    }
    if (first_ || in_file.size() == drawn.size()) return;
    first_ = path + " has " + std::to_string(in_file.size()) +
             " entries, but seed " + std::to_string(seed_) + " draws " +
             std::to_string(drawn.size());
  }

  void Strings(const std::string& path, const std::vector<std::string>& in_file,
               const std::vector<std::string>& drawn) {
    Items(path, in_file, drawn,
          [this](const std::string& at, const std::string& a,
                 const std::string& b) { Field(at, a, b); });
  }

 private:
  uint64_t seed_;
  std::optional<std::string> first_;
};

std::optional<std::string> Compare(const ListFile& file,
                                   const ListFile& drawn) {
  Comparison c(file.seed);
  c.Field("army", file.army, drawn.army);
  c.Field("target", file.target, drawn.target);
  c.Field("attempts", file.attempts, drawn.attempts);
  c.Items("units", file.units, drawn.units,
          [&c](const std::string& at, const Unit& a, const Unit& b) {
            c.Field(at + ".name", a.name, b.name);
            c.Field(at + ".count", a.count, b.count);
            c.Field(at + ".points", a.points, b.points);
          });
  c.Strings("honours", file.honours, drawn.honours);
  c.Strings("magic", file.magic, drawn.magic);
  c.Field("total", file.total, drawn.total);
  c.Strings("columns.names", file.columns.names, drawn.columns.names);
  c.Strings("columns.counts", file.columns.counts, drawn.columns.counts);
  c.Strings("columns.points", file.columns.points, drawn.columns.points);
  return c.first();
}

}  // namespace

std::optional<std::string> Verify(const ListFile& list) {
  generator::SeededRandom random;
  window::Selection window(random);
  const std::vector<std::string> refused = ApplyInputs(list.inputs, window);
  if (!refused.empty()) return "inputs: " + refused.front();
  window.SetNextSeed(list.seed);
  window.CmdGenerate.UserClick();
  return Compare(list, *CaptureList(window, list.program_name));
}

}  // namespace hostmuster::lists
