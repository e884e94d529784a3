// Test entry point: a headless Qt application around GoogleTest. A failure in
// this global set-up ends the program with a non-zero code, so CTest counts it
// as a failure rather than as a skipped program.
#include "support/temp_config.h"

#include <gtest/gtest.h>

#ifdef VORREL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!vorrel::test::IsolateUserFolders()) {
    std::fprintf(stderr, "test set-up failed: cannot create the private user folders\n");
    return 2;
  }
  TestApplication app(argc, argv);
  TestApplication::setOrganizationName(QStringLiteral("Vorrel"));
  TestApplication::setApplicationName(QStringLiteral("VorrelTests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
