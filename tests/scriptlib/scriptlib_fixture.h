#pragma once

// A fresh run state for the routines of the conversion library, and a private
// folder for the files a test makes.

#include "private_folder.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace scrib::test {

class RunFixture : public PrivateFolder {
 protected:
  void SetUp() override {
    PrivateFolder::SetUp();
    if (HasFatalFailure()) return;
    g_settings = ConversionSettings{};  // not even the persistent settings of earlier runs
    ResetRun();
    ASSERT_TRUE(AllocateWorkBuffers());
    // Messages go to the private folder's "error.dat".
    ASSERT_TRUE(CopyPath(g_settings.workDir, (Path("")).c_str()));
  }
  void TearDown() override {
    CloseRunFiles();
    FreeWorkBuffers();
  }

  // Opens a file of the folder as the run's source.
  void UseSource(const char* name, const QByteArray& bytes) {
    WriteFile(name, bytes);
    g_files.source = std::fopen(Path(name).c_str(), "rb");
    ASSERT_NE(g_files.source, nullptr);
  }

  // Writes a script into the folder and makes it the run's source, as "-u" does.
  void UseScript(const char* name, const QByteArray& bytes) {
    WriteFile(name, bytes);
    ASSERT_TRUE(CopyPath(g_settings.sourcePath, Path(name).c_str()));
    ASSERT_TRUE(CopyPath(g_settings.displayName, Path(name).c_str()));
    ASSERT_TRUE(CopyPath(g_settings.sourceDir, Path("").c_str()));
    g_files.source = OpenSource(g_settings.sourcePath);
    ASSERT_NE(g_files.source, nullptr);
  }

  // The text of "error.dat" in the folder.
  QByteArray ErrorFileText() const { return ReadFile("error.dat"); }
};

}  // namespace scrib::test
