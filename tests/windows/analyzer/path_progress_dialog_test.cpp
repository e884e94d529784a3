/*
 * Checks that a progress window shows its counts and that both the button and Escape stop the run,
 * while the window stays open until End is called.
 */
#include "windows/analyzer/path_progress_dialog.h"

#include "engine/analyzer/analyzer_idle.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace vorrel {
namespace {

TEST(PathProgressDialog, CountsAndStopsWithoutClosing) {
  for (bool escape : {false, true}) {
    PathProgressDialog dialog;
    // Marks a run as going on, so the 1 read later proves that the stop request set it.
    SetAnalyzerIdle(0);
    dialog.Begin();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetPathText(), "0");
    // Steps come first, paths second.
    dialog.Progress(3, 7);
    EXPECT_EQ(dialog.GetPathText(), "7");
    EXPECT_EQ(dialog.GetStepText(), "3");
    if (escape)
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(AnalyzerIdle(), 1);
    EXPECT_FALSE(dialog.IsStopEnabled()) << "pressed once";
    EXPECT_TRUE(dialog.isVisible()) << "the engine closes the window when it ends";
    dialog.End();
    EXPECT_FALSE(dialog.isVisible());
  }
}

}  // namespace
}  // namespace vorrel
