// Entry point of the viewer's tests: the program's variant is the viewer's,
// chosen before anything else runs, as pell's own entry point does.
#include "engine/platform/build_variant.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  vorrel::SetBuildVariant(vorrel::BuildVariant::kViewer);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!vorrel::test::IsolateUserFolders()) {
    std::fprintf(stderr, "test set-up failed: cannot create the private user folders\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("VorrelViewerTests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
