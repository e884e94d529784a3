/*
 * Checks the main window's title and that it can render into an image without being shown.
 */
#include "app/ui/main_frame.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(MainFrame, IsTitledVorrelAndRendersOffscreen) {
  vorrel::CMainFrame frame;
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Vorrel"));
  frame.resize(320, 200);
  QImage image(frame.size(), QImage::Format_ARGB32);
  frame.render(&image);
  EXPECT_FALSE(image.isNull());
}
