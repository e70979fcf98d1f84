// A player's army as links carry it: a compact text with one spelling per
// army, small enough that the largest army the grid holds fits a link
// beside every other key. Other programs may rely on this form.
//
//   name;edition;general;points;magic;honours;forced;barred;trade;row;row...
//
// Sections are separated by ';'. Texts (the names, the edition, kind
// words) are percent-encoded as a link's `points` is: everything but
// letters, digits and "-._~" as %XX in capitals. `magic` and `honours`
// are their shares of the rolls. `forced` is the forced unit rows by
// number (1 is the first unit row), ascending and joined by ':'; `barred`
// the barred item kinds, joined by ':' in the order the manual lists them;
// `trade` "replaced:given:weighed" with the weighed rows joined by '.',
// ascending; each empty when the army has none. Each unit row, in band
// order, is "name,kind,points,min,max,share,rule".
#pragma once

#include <string>
#include <string_view>

#include "catalogue/army.h"
#include "lists/army_file.h"

namespace hostmuster::lists {

// The army in its link form.
std::string WriteArmyLink(const catalogue::Army& army);

// The link form read strictly: only the spelling WriteArmyLink writes, and
// an army that passes every check an army file's army passes. The army's
// text, what it is told apart by, and its link are `text` itself; a
// program that writes list files gives such lists the army's file text
// instead. A refusal is
// one line naming the section, row or field at fault.
ArmyRead ReadArmyLink(std::string_view text);

}  // namespace hostmuster::lists
