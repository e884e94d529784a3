// The built library as the program loads it: by path, its entries by
// ordinal, the modal wizard answered from timers.

#include "platform/shared_library.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWizard>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace vorrel {
namespace {

using RunWizardEntry = void* (*)(void*, void*, char**, int*, int*, const char*);
using HandleEntry = int (*)(void*);
using LoadQueryFileEntry = void* (*)(const char*, int*);
using SaveQueryFileEntry = int (*)(void*, const char*);
using ExpandPromptsEntry = int (*)(const char*, char**, int);
using GetSyntaxEntry = int (*)(void*, char**);
using SetWizardFlagEntry = int (*)(void*, int);
using SetAppNameEntry = void (*)(const char*);

class VeskodbcLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.Load(QStringLiteral(VESKODBC_LIBRARY))) << library.GetErrorString().toStdString();
    run = Entry<RunWizardEntry>(2);
    free = Entry<HandleEntry>(3);
    load = Entry<LoadQueryFileEntry>(4);
    save = Entry<SaveQueryFileEntry>(5);
    expand = Entry<ExpandPromptsEntry>(6);
    length = Entry<HandleEntry>(7);
    syntax = Entry<GetSyntaxEntry>(8);
    flag = Entry<SetWizardFlagEntry>(9);
    setName = Entry<SetAppNameEntry>(10);
  }
  template <typename T>
  T Entry(int ordinal) {
    return reinterpret_cast<T>(library.ResolveOrdinal(ordinal));
  }
  // Runs the wizard with answer applied to it once it shows.
  void* Run(void* wizard, std::function<void(QWizard*)> answer, char** text, int* mode, int* status,
            const char* name = nullptr) {
    // The timer goes with the run when no wizard showed.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [answer, this] {
      shown = qobject_cast<QWizard*>(QApplication::activeModalWidget());
      if (!shown) return;
      shownTitle = shown->windowTitle();
      answer(shown);
    });
    timer.start(0);
    shown = nullptr;
    return run(wizard, nullptr, text, mode, status, name);
  }
  static void Press(QWizard* wizard, QWizard::WizardButton which) {
    QAbstractButton* button = wizard->button(which);
    if (button && button->isVisible() && button->isEnabled()) button->click();
    else wizard->reject();
  }

  SharedLibrary library;
  RunWizardEntry run = nullptr;
  HandleEntry free = nullptr;
  LoadQueryFileEntry load = nullptr;
  SaveQueryFileEntry save = nullptr;
  ExpandPromptsEntry expand = nullptr;
  HandleEntry length = nullptr;
  GetSyntaxEntry syntax = nullptr;
  SetWizardFlagEntry flag = nullptr;
  SetAppNameEntry setName = nullptr;
  QWizard* shown = nullptr;
  QString shownTitle;
};

TEST_F(VeskodbcLibraryTest, OnlyTheNineOrdinalsAreExported) {
  for (int ordinal = 0; ordinal <= 12; ++ordinal)
    EXPECT_EQ(library.ResolveOrdinal(ordinal) != nullptr, ordinal >= 2 && ordinal <= 10) << ordinal;
  for (const char* name : {"RunWizard", "FreeWizard", "LoadQueryFile", "SaveQueryFile", "ExpandPrompts",
                           "SyntaxLength", "GetSyntax", "SetWizardFlag", "SetAppName"})
    EXPECT_EQ(library.Resolve(name), nullptr) << name;
}

TEST_F(VeskodbcLibraryTest, HandlesTheLibraryDidNotGiveOrHasFreedAreRefusedUnread) {
  int foreignObject = 7;
  void* wizard = load("/no/such/query.opq", nullptr);
  ASSERT_NE(wizard, nullptr);
  ASSERT_EQ(free(wizard), 0);
  for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(&foreignObject), wizard}) {
    EXPECT_EQ(free(handle), -3);
    EXPECT_EQ(length(handle), -3);
    char* text = nullptr;
    EXPECT_EQ(syntax(handle, &text), -3);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(flag(handle, 0), -3);
    if (!handle) continue;
    // A refused handle comes back, and no wizard shows.
    int status = 0;
    text = reinterpret_cast<char*>(&foreignObject);
    EXPECT_EQ(Run(handle, [](QWizard* w) { w->reject(); }, &text, nullptr, &status), handle);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(text, reinterpret_cast<char*>(&foreignObject));
  }
  EXPECT_EQ(foreignObject, 7);
}

TEST_F(VeskodbcLibraryTest, CancelLeavesAWizardThatRunsAgainAndFrees) {
  setName("Vorrel Test");
  char* text = reinterpret_cast<char*>(&text);
  int status = 1;
  int mode = 5;
  void* wizard = Run(nullptr, [](QWizard* w) { Press(w, QWizard::CancelButton); }, &text, &mode, &status);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(mode, 5);
  EXPECT_EQ(shownTitle, QStringLiteral("Database Capture Wizard"));
  // Started on the first step, the wizard offers no Finish yet.
  bool finishShown = true;
  EXPECT_EQ(Run(wizard,
                [&finishShown](QWizard* w) {
                  finishShown = w->button(QWizard::FinishButton)->isVisible();
                  Press(w, QWizard::CancelButton);
                },
                &text, &mode, &status),
            wizard);
  EXPECT_EQ(status, -2);
  EXPECT_FALSE(finishShown);
  EXPECT_EQ(free(wizard), 0);
}

TEST_F(VeskodbcLibraryTest, QueryFilesAndTexts) {
  // A null path is refused; a file that cannot be read gives an empty
  // wizard on Results, the status untouched.
  int status = 42;
  EXPECT_EQ(load(nullptr, &status), nullptr);
  EXPECT_EQ(status, -7);
  status = 42;
  void* wizard = load("/no/such/query.opq", &status);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(status, 42);
  EXPECT_EQ(flag(wizard, 12345), 0);

  // Finish there hands back the command text in the host's mode, followed
  // by a line feed and no labels.
  char* text = nullptr;
  int mode = -1;
  status = 1;
  EXPECT_EQ(Run(wizard, [](QWizard* w) { Press(w, QWizard::FinishButton); }, &text, &mode, &status), wizard);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(shownTitle, QStringLiteral("Database Capture Wizard - Step 6 of 6"));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "GET CAPTURE ODBC /CONNECT='' /SELECT  FROM .\n");
  std::free(text);

  const int size = length(wizard);
  EXPECT_EQ(size, int(strlen("GET CAPTURE ODBC /CONNECT='' /SELECT  FROM .")));
  text = nullptr;
  EXPECT_EQ(syntax(wizard, &text), size + 1);
  ASSERT_NE(text, nullptr);
  std::free(text);
  QTemporaryDir dir;
  EXPECT_EQ(save(wizard, QDir(dir.path()).filePath(QStringLiteral("q.opq")).toUtf8().constData()), 0);
  EXPECT_EQ(free(wizard), 0);

  // Prompt expansion: a null text is refused, an empty one and one without
  // macros give 1, a macro takes its default when not interactive.
  struct Case {
    const char* text;
    int result;
    const char* out;  // null: untouched
  } cases[] = {
      {nullptr, -7, nullptr},
      {"", 1, nullptr},
      {"SELECT a FROM t", 1, "SELECT a FROM t"},
      {"SELECT a FROM t WHERE a = PROMPT(\"Value\", \"12\", Number)", 0, "SELECT a FROM t WHERE a = 12"},
      {"SELECT a FROM t WHERE a = PROMPT(\"Value\", \"12\"", -2, nullptr},
  };
  for (const Case& c : cases) {
    char* out = nullptr;
    EXPECT_EQ(expand(c.text, &out, 0), c.result) << (c.text ? c.text : "null");
    if (c.out) {
      ASSERT_NE(out, nullptr);
      EXPECT_STREQ(out, c.out);
    } else {
      EXPECT_EQ(out, nullptr);
    }
    std::free(out);
  }
}

}  // namespace
}  // namespace vorrel
