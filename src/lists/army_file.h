// A player's own army as a file: the rows, the general and what the army
// does beside its rows, in a small JSON format that players write, check
// and share.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/army.h"
#include "catalogue/players_army.h"

namespace hostmuster::lists {

inline constexpr std::string_view kArmyFormatName = "hostmuster-army";
inline constexpr int kArmyFormatVersion = 1;
// Larger files are refused before they are parsed; the largest army the
// grid holds takes under 4 KiB.
inline constexpr std::size_t kMaxArmyFileBytes = 1024 * 1024;

// An army file's bytes read strictly: the army, or the reason the file is
// unreadable as one line naming the row and the field ("rows[3] \"Trolls\":
// field \"share\" must be at least 1"), for the caller to print after the
// file's name. An army read passes every check the build makes of the
// built-in armies, so any press may draw from it.
struct ArmyRead {
  std::shared_ptr<const catalogue::PlayersArmy> army;
  std::string error;  // empty when `army` is set
};
ArmyRead ReadArmyFile(std::string_view bytes);

// A link's army (lists/army_link.h) with an army file's text of its own,
// the one WriteArmyFile writes: so that a list of it carries an army file,
// as every list file of a player's army does.
ArmyRead ReadArmyLinkAsFile(std::string_view link);

// `army` as the bytes of an army file, ending in a newline: one row a line,
// the optional fields only where the army has them. Reading them back
// gives an army that draws every list as `army` does.
std::string WriteArmyFile(const catalogue::Army& army);

#ifndef __EMSCRIPTEN__
// The army file at `path`, read under the rules of list files: only a
// regular file, and no more of it than kMaxArmyFileBytes + 1.
ArmyRead ReadArmyFileAt(const std::string& path);
#endif

}  // namespace hostmuster::lists
