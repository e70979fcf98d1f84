#include <QApplication>
#include <QStatusBar>
#include <iostream>
#include <optional>
#include <string>

#include "qt/caption_fit_store.h"
#include "qt/deferred_icon_style.h"
#include "qt/file_name.h"
#include "qt/main_window.h"
#include "qt/start_up.h"
#include "qt/statistics_module.h"

int main(int argc, char* argv[]) {
  namespace qt = hostmuster::qt;
  std::optional<std::string> file;
  if (const auto status =
          qt::AnswerCommandLine(argc, argv, std::cout, std::cerr, file)) {
    return *status;
  }
  if (!qt::DisplayNamed(std::cerr)) return 1;
  const auto app = qt::StartApplication(argc, argv);
  QApplication::setStyle(
      new qt::DeferredIconStyle(QApplication::style()->name()));
  // Under the names StartApplication gives the program; before the window,
  // which saves the player's collection in it.
  const qt::PlayerSettings player = qt::OpenPlayerSettings();
  const qt::CaptionFitStore captions(qt::CaptionFitStore::DefaultPath());
  qt::MainWindow window(std::nullopt,
                        qt::StatisticsFromModule(qt::StatisticsModulePaths(),
                                                 qt::WarnStatisticsFault),
                        &captions);
  QString fault = player.fault;
  if (player.settings) {
    window.army_keeper().KeepIn(*player.settings, fault);
    window.collection_keeper().KeepIn(*player.settings);
  }
  window.show();
  if (!fault.isEmpty()) window.statusBar()->showMessage(fault);
  qt::EndWithWindow(window);
  // A file that cannot be read shows its message over the empty window.
  // An army file, by its name's ending, adds its army.
  if (file) {
    const qt::FileName name = qt::FileName::FromArgument(file->c_str());
    if (name.FitsQString() &&
        name.path().endsWith(QStringLiteral(".hostmuster-army.json"))) {
      window.army_keeper().OpenArmyFile(name.path(), qt::AskToReplace(window));
    } else {
      window.list_keeper().OpenListFile(name);
    }
  }
  return QApplication::exec();
}
