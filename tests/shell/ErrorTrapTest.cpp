// The error trap: its message texts and the order of its cases.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "shell/ErrorTrap.h"
#include "shell/Flow.h"
#include "shell/ProgramState.h"
#include "terminal/OutputDevice.h"
#include "tests/support/ProgramFixture.h"

namespace skyplot::testing {
namespace {

// The bare text ends at CONTINUE. The question mark that the next test expects on the screen is
// not part of what GeneralErrorText returns.
TEST(ErrorTrapTest, GeneralMessageShowsPlainNumbers) {
  // Two spaces before each number and after the code, one after the location.
  EXPECT_EQ(GeneralErrorText(ErrorCode::FileNotFound, 100),
            "ERROR NUMBER  53  LINE NUMBER  100 ENTER TO CONTINUE");
}

TEST(ErrorTrapTest, GeneralCaseShowsTheMessageAndContinues) {
  ProgramRun run;
  // The terminal is scripted, so the Enter that answers the message has to be queued before the
  // failing step runs.
  run.terminal.Press(EnterKey());
  ProgramState state(run.platform);
  // Guarded catches what the step throws, shows the message and returns false, so a caller can
  // tell a failed step from a finished one.
  EXPECT_FALSE(Guarded(state, FailurePoint::Other, 123, [] { Fail(ErrorCode::DiskFull, "full"); }));
  EXPECT_EQ(Trimmed(FrameShowing(run.terminal, "ERROR NUMBER"), 1),
            "ERROR NUMBER  61  LINE NUMBER  123 ENTER TO CONTINUE?");
}

TEST(ErrorTrapTest, PrinterFaultOnceThenScreenOnly) {
  ProgramRun run;
  // A folder holding the file's name makes the write fail whatever the user's permissions are.
  std::filesystem::create_directory(run.install.Dir() / "PRINTER.TXT");  // cannot be written
  run.terminal.Press(EnterKey());
  ProgramState state(run.platform);
  state.outputMode = OutputMode::ScreenAndPrinter;
  Guarded(state, FailurePoint::Other, 124, [&] {
    OutputDevice printer = PrinterOutput(run.platform);
    WriteText(printer, "KBOS");
    EndLine(printer);
  });
  // The mode falls from ScreenAndPrinter to ScreenOnly, so the fault changes the state as well as
  // showing a message.
  EXPECT_EQ(state.outputMode, OutputMode::ScreenOnly);
  ASSERT_EQ(run.terminal.Frames().size(), 1u);
  EXPECT_EQ(Trimmed(FrameShowing(run.terminal, "PRINTER"), 1),
            "THE PRINTER IS NOT ON LINE. PRESS <ENTER> TO CONTINUE?");
}

TEST(ErrorTrapTest, FailurePointComesBeforeTheCode) {
  // A printer-type code while reading the configuration is the configuration case.
  ProgramRun run;
  run.terminal.Press(EnterKey());
  ProgramState state(run.platform);
  try {
    // The same code gives the printer message in an ordinary step; here the failure point decides.
    // HandleError must leave by throwing, so reaching the line after it is a failure.
    HandleError(state, ErrorCode::DeviceFault, FailurePoint::ReadingConfiguration, 100);
    ADD_FAILURE() << "no restart";
  } catch (const RestartRequest& r) {
    EXPECT_EQ(r.before, BeforeRestart::InitializationMenu);
  }
  EXPECT_TRUE(Shows(FrameShowing(run.terminal, "INITIALIZATION FILE"), 1, 1,
                    "THERE IS NO INITIALIZATION FILE ON THE DISK."));
}

TEST(ErrorTrapTest, SilentCasesShowNothing) {
  // No key is queued. The terminal records a frame for each key read, so an empty list means that
  // none of these cases stopped for an answer.
  for (const FailurePoint point :
       {FailurePoint::ShowingDisclaimer, FailurePoint::LoadingSelectedAircraft,
        FailurePoint::CheckingIndexLengths, FailurePoint::OpeningSavedRouting}) {
    ProgramRun run;
    ProgramState state(run.platform);
    EXPECT_NO_THROW(HandleError(state, ErrorCode::FileNotFound, point, 1));
    EXPECT_TRUE(run.terminal.Frames().empty());
    // This case also repairs the state: the selection falls back to aircraft 1 before control
    // returns to the caller.
    if (point == FailurePoint::LoadingSelectedAircraft) {
      EXPECT_EQ(state.aircraft.selectedAircraft, 1);
    }
  }
}

TEST(ErrorTrapTest, NameIndexFailuresSaveTheTablesAndRestart) {
  struct Case {
    FailurePoint point;
    BeforeRestart before;
  };
  // Each index is paired with its own save step, carried in the RestartRequest, so swapping the
  // two would fail here.
  for (const Case& c :
       {Case{FailurePoint::LoadingWaypointNameIndex, BeforeRestart::SaveWaypointIndexes},
        Case{FailurePoint::LoadingAirportNameIndex, BeforeRestart::SaveAirportIndexes}}) {
    ProgramRun run;
    ProgramState state(run.platform);
    try {
      HandleError(state, ErrorCode::BadFileMode, c.point, 300);
      ADD_FAILURE() << "no restart";
    } catch (const RestartRequest& r) {
      EXPECT_EQ(r.before, c.before);
    }
  }
}

TEST(ErrorTrapTest, WeightAndBalanceAndPhoneMessages) {
  {
    ProgramRun run;
    run.terminal.Press(EnterKey());
    ProgramState state(run.platform);
    // This case waits for Enter, then leaves by an exception to the main menu instead of
    // returning.
    EXPECT_THROW(
        HandleError(state, ErrorCode::FileNotFound, FailurePoint::OpeningWeightAndBalance, 180),
        GoToMainMenu);
    EXPECT_EQ(Trimmed(FrameShowing(run.terminal, "WEIGHT AND BALANCE"), 1),
              "THE WEIGHT AND BALANCE PROGRAM IS NOT ON YOUR DISC. PRES <ENTER> TO CONTINUE?");
  }
  {
    ProgramRun run;
    ProgramState state(run.platform);
    EXPECT_NO_THROW(HandleError(state, ErrorCode::FileNotFound, FailurePoint::OpeningPhoneFile, 1));
    // Read from the live screen, not from a frame: HandleError returns without reading a key, so
    // no frame was recorded.
    EXPECT_EQ(Trimmed(state.screen(), 1),
              "THERE IS NO PHONE NUMBER FILE ON THE DISK. PRESS <ENTER> TO CONTINUE");
    EXPECT_EQ(state.screen().row, 2);  // the line was ended; the phone list waits for Enter
  }
}

}  // namespace
}  // namespace skyplot::testing
