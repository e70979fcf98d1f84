// The Statistics module's one export (see qt/statistics_module.h).
#include <QtGlobal>

#include "qt/statistics/statistics_window.h"
#include "qt/statistics_module.h"

// C linkage keeps this name unmangled for lookup; the module is built once, on first call, and
// every call returns its address.
extern "C" Q_DECL_EXPORT const hostmuster::qt::StatisticsModule*
hostmuster_statistics_module() {
  static const hostmuster::qt::StatisticsModule module{
      hostmuster::qt::StatisticsModuleBuild(),
      &hostmuster::qt::OpenStatisticsWindow};
  return &module;
}
