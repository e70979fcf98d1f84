// The Statistics window lives in a module of its own, loaded the first time
// the window is asked for: its charting libraries then cost the main
// window's start nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "qt/main_window.h"
#include "window/inputs.h"

class QWidget;

namespace hostmuster::qt {

// What the module hands the program. `build` names the build that made it,
// so that a module left over from another version is never called with
// objects laid out differently.
struct StatisticsModule {
  const char* build;
  void (*open)(QWidget& parent, const window::Inputs& inputs);
};

// The module's one exported function, which returns its StatisticsModule.
inline constexpr char kStatisticsModuleEntry[] = "hostmuster_statistics_module";

// This build's name for itself, which the module must repeat.
const char* StatisticsModuleBuild();

// Where the program looks for the module, first to last: where the
// installed layout puts it beside the program's folder, then the program's
// own folder (a build tree, Windows).
QStringList StatisticsModulePaths();

// Says why the window cannot open, in one line, over `parent`.
using StatisticsFault =
    std::function<void(QWidget& parent, const QString& reason)>;

// An opener that loads the module from the first of `paths` that exists
// when first called, and from then on opens the window at once. Each call
// that cannot (no module, not a module, another build's) tells `fault`
// why and opens nothing; the next call tries again.
StatisticsOpener StatisticsFromModule(QStringList paths, StatisticsFault fault);

// Shows the reason in a warning box, as the program does.
void WarnStatisticsFault(QWidget& parent, const QString& reason);

}  // namespace hostmuster::qt
