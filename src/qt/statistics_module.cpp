/*
 * Loads the separately built Statistics module on demand and hands its open function to callers.
 * The opener from StatisticsFromModule runs Load until one call succeeds. Load opens the first
 * existing candidate path with QLibrary, resolves and calls its entry function, and matches the
 * returned build string against this build's. Only a match stores the module's open function in a
 * slot shared by the opener's copies. Every failure reports one reason through the fault callback
 * and leaves the slot empty for a retry.
 */
#include "qt/statistics_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace hostmuster::qt {

const char* StatisticsModuleBuild() {
  // The version alone would let a developer's module of the same version
  // but another compiler through; both are fixed for a package.
  return HOSTMUSTER_VERSION " " HOSTMUSTER_COMPILER;
}

QStringList StatisticsModulePaths() {
  const QDir folder(QCoreApplication::applicationDirPath());
  // Load takes the first file that exists, so a module in the installed location is preferred over
  // one in the program's own folder.
  return {QDir::cleanPath(folder.filePath(
              QStringLiteral(HOSTMUSTER_STATISTICS_MODULE_FOLDER
                             "/" HOSTMUSTER_STATISTICS_MODULE))),
          folder.filePath(QStringLiteral(HOSTMUSTER_STATISTICS_MODULE))};
}

namespace {

using Entry = const StatisticsModule* (*)();

// The module's opener, or why there is none.
struct Loaded {
  decltype(StatisticsModule::open) open = nullptr;
  QString fault;
};

Loaded Load(const QStringList& paths) {
  const auto found = std::find_if(
      paths.begin(), paths.end(),
      [](const QString& path) { return QFileInfo(path).isFile(); });
  if (found == paths.end()) {
    return {nullptr, QCoreApplication::translate(
                         "Statistics", "its module is not installed (%1)")
                         .arg(QDir::toNativeSeparators(paths.value(0)))};
  }
  // Never unloaded: windows it made may outlive any one call.
  QLibrary library(*found);
  const auto entry =
      reinterpret_cast<Entry>(library.resolve(kStatisticsModuleEntry));
  if (entry == nullptr) {
    return {nullptr, library.errorString()};
  }
  const StatisticsModule* module = entry();
  // The short-circuit keeps strcmp from reading a null build; a null module, a missing open and a
  // mismatched build all give the same reason.
  if (module == nullptr || module->open == nullptr ||
      module->build == nullptr ||
      std::strcmp(module->build, StatisticsModuleBuild()) != 0) {
    return {nullptr,
            QCoreApplication::translate(
                "Statistics", "%1 comes from another build of Hostmuster")
                .arg(QDir::toNativeSeparators(*found))};
  }
  return {module->open, {}};
}

}  // namespace

StatisticsOpener StatisticsFromModule(QStringList paths,
                                      StatisticsFault fault) {
  // Null until a load succeeds; a failed call leaves it null, so the next call loads again.
  auto open = std::make_shared<decltype(StatisticsModule::open)>(nullptr);
  return [paths = std::move(paths), fault = std::move(fault), open](
             QWidget& parent, const window::Inputs& inputs) {
    if (*open == nullptr) {
      const Loaded loaded = Load(paths);
      if (loaded.open == nullptr) {
        fault(parent, loaded.fault);
        return;
      }
      *open = loaded.open;
    }
    (*open)(parent, inputs);
  };
}

void WarnStatisticsFault(QWidget& parent, const QString& reason) {
  QMessageBox::warning(
      &parent, QCoreApplication::translate("Statistics", "Statistics"),
      QCoreApplication::translate("Statistics",
                                  "The Statistics window cannot open: %1.")
          .arg(reason));
}

}  // namespace hostmuster::qt
