// A Statistics module as another build of the program would leave it: the
// entry is there, the build it names is not this one.
#include <QtGlobal>

#include "qt/statistics_module.h"

extern "C" Q_DECL_EXPORT const hostmuster::qt::StatisticsModule*
hostmuster_statistics_module() {
  static const hostmuster::qt::StatisticsModule module{
      "0.0.0 another compiler",
      [](QWidget&, const hostmuster::window::Inputs&) { qFatal("called"); }};
  return &module;
}
