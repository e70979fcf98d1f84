// The captions' fit kept from one start of the window to the next.
#pragma once

#include <QString>
#include <optional>

#include "qt/caption_fit.h"

namespace hostmuster::qt {

// A file of one fit and the key it was made for: what the fit depends on
// that the window can name cheaply (version, toolkit, style, resolution,
// fonts asked for, captions and their rooms). What it cannot name, the
// font files themselves, the window checks once it has shown itself.
class CaptionFitStore {
 public:
  explicit CaptionFitStore(QString path) : path_(std::move(path)) {}

  // The fit kept for `key`, if the file holds one.
  std::optional<CaptionFit> Kept(const QString& key) const;
  // Replaces the file whole; a store that cannot be written only costs the
  // next start its time.
  void Keep(const QString& key, const CaptionFit& fit) const;

  // The file in the user's cache folder.
  static QString DefaultPath();

 private:
  QString path_;
};

}  // namespace hostmuster::qt
