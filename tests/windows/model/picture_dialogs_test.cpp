/*
 * Checks that the picture dialogs' filter string names each picture pattern, opens with the
 * picture group and closes with the entry for all files.
 */
#include "windows/model/picture_dialogs.h"

#include <gtest/gtest.h>

using namespace vorrel;

TEST(PictureDialogs, TheFilterOffersEveryPictureTypeAndAllFiles) {
  const QString filter = PictureDialogFilter();
  for (const char* pattern : {"*.jpg", "*.emf", "*.wmf", "*.bmp", "*.tif", "*.tiff", "*.png", "*.gif"})
    EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
  EXPECT_TRUE(filter.startsWith("Picture Files (")) << filter.toStdString();
  EXPECT_TRUE(filter.endsWith(";;All Files (*)")) << filter.toStdString();
}
