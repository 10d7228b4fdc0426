// A throw-away installation folder and a program run on the scripted terminal, so that
// whole-program tests read like the pilot's own steps: write the files, press the keys,
// look at the screens and at the files written.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "terminal/Platform.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/ScreenText.h"
#include "tests/support/ScriptedTerminal.h"

namespace skyplot::testing {

// An installation folder of its own, removed afterwards.
class TempInstallation {
 public:
  const std::filesystem::path& Dir() const { return folder_.path(); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path path = Dir() / name;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path, bytes);
  }
  std::string Read(const std::string& name) const { return ReadBytes(Dir() / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Dir() / name); }

 private:
  TempDir folder_;
};

// A calendar day as the clock seam gives it (`Platform::today`).
inline std::tm Day(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

// The configuration most tests start from: 100 records, data on the installation folder,
// a Cessna at 120 mph and a Bonanza in knots and pounds per hour.
inline Settings SampleSettings() {
  Settings s;
  s.maxRecords = 100;
  s.aircraft[1] = {"CESSNA 172", 120, "mph", 8.5f, "gph"};
  s.aircraft[2] = {"BONANZA A36", 165, "knots", 90, "pph"};
  s.aircraft[3] = {"PIPER ARCHER", 125, "knots", 9.5f, "gph"};
  return s;
}

// A program over a temporary installation and the scripted terminal.
struct ProgramRun {
  TempInstallation install;
  ScriptedTerminal terminal;
  Platform platform;

  ProgramRun() {
    platform.console.terminal = &terminal;
    platform.workDir = install.Dir();
  }

  // The usual installation: INIT.DAT, PLANE.DAT, a disclaimer and an empty airport file.
  void WriteStandardInstallation(const Settings& settings = SampleSettings()) {
    install.Write("INIT.DAT", SettingsText(settings));
    install.Write("PLANE.DAT", " 1 \r\n");
    install.Write("DISCLAIM.ASC", "FOR PLANNING ONLY.\r\nCHECK OFFICIAL CHARTS.\r\n");
    install.Write("AIRPORT.DAT", "");
  }

  // The demo installation shipped in demo/, copied into the folder.
  void CopyDemoInstallation() {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SKYPLOT_SOURCE_DIR) + "/demo"))
      std::filesystem::copy(entry.path(), install.Dir() / entry.path().filename());
  }

  // The screen at the last key wait. Other frames are found by what they show
  // (FrameShowing, FramesShowing).
  const Screen& LastFrame() const {
    if (terminal.Frames().empty()) throw std::runtime_error("the program never waited for a key");
    return terminal.Frames().back();
  }
};

}  // namespace skyplot::testing
