// The player's collection in the user's settings, so that it is there the
// next time the program starts.
#pragma once

#include "lists/collection_file.h"

class QSettings;

namespace hostmuster::qt {

// The collection saved in `settings`. Armies and rows are stored by their
// names as listed, never by position, so a catalogue that moves its rows
// keeps every count on its unit; a name the catalogue no longer has, or a
// count outside 0 to 999, is passed over rather than put on another row.
// The players' own armies' counts are kept by army and row name too.
lists::Collection ReadSavedCollection(QSettings& settings);

// Replaces the collection saved in `settings` with `collection`, whose
// counts must lie on unit rows. Armies without counts leave nothing behind.
void SaveCollection(const lists::Collection& collection, QSettings& settings);

}  // namespace hostmuster::qt
