// The built library as the program loads it: by path, its entries by
// ordinal, the modal wizard answered from timers.

#include "engine/platform/shared_library.h"
#include "support/odbc_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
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

// Loads the library anew for each test and calls it through plain function pointers. The wizard
// call blocks until the wizard closes, so Run and RunScript set up timers beforehand that act from
// inside its event loop.
class VeskodbcLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver manager reads the test's data sources, never the machine's.
    (void)test::OdbcFolder::Shared();
    // A fatal failure here keeps the test body from running, so no test calls through a null entry
    // because the library did not load.
    ASSERT_TRUE(library.Load(QStringLiteral(VESKODBC_LIBRARY))) << library.GetErrorString().toStdString();
    // The pairing of ordinal and signature is kept by hand. The cast cannot check it, so a changed
    // ordinal or parameter list must be changed here too.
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
  // An ordinal that is not exported gives a null pointer, not an error.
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
    // The wizard is looked up when the timer fires, as it does not exist yet when the timer is set
    // up.
    QObject::connect(&timer, &QTimer::timeout, [answer, this] {
      shown = qobject_cast<QWizard*>(QApplication::activeModalWidget());
      if (!shown) return;
      shownTitle = shown->windowTitle();
      // The timer fires only once, so the answer has to close the wizard; otherwise run would not
      // return.
      answer(shown);
    });
    timer.start(0);
    // Clearing this after the start is in time, because the timer cannot fire before run enters an
    // event loop.
    shown = nullptr;
    return run(wizard, nullptr, text, mode, status, name);
  }
  // Runs the wizard through the script, one entry each time the wizard is
  // the active window; message boxes on the way are recorded and closed.
  void* RunScript(void* wizard, std::vector<std::function<void(QWizard*)>> script, char** text, int* status) {
    QTimer timer;
    size_t next = 0;
    // Set while a step is pending or running. A step may open a message box or wait, and the timer
    // goes on ticking meanwhile; without this the next step would start inside the current one.
    bool busy = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        // A question with a Yes button is answered No; other boxes are simply accepted.
        box->button(QMessageBox::Yes) ? box->button(QMessageBox::No)->click() : box->accept();
        return;
      }
      auto* shownWizard = qobject_cast<QWizard*>(modal);
      if (!shownWizard) return;
      if (busy) return;
      // One title is recorded for each step, taken before the step acts. The closing turn after
      // the script also records one, so four entries followed by a cancel give five titles.
      titles << shownWizard->windowTitle();
      // The step runs apart from this timer, which must go on closing the
      // message boxes the step opens.
      busy = true;
      // The step number is fixed when the call is queued, and next moves on at once. The
      // references stay valid because the call runs inside run, before the locals go away.
      QTimer::singleShot(0, shownWizard, [&, shownWizard, step = next++] {
        // A wizard still open after the last entry is cancelled, so such a run ends with status -2
        // instead of hanging.
        if (step < script.size()) script[step](shownWizard);
        else shownWizard->reject();
        busy = false;
      });
    });
    timer.start(20);
    int mode = -1;
    return run(wizard, nullptr, text, &mode, status, nullptr);
  }
  // Widgets are found by object name, so renaming them in the wizard breaks these helpers.
  static QListWidget* Sources(QWizard* wizard) { return wizard->findChild<QListWidget*>(QStringLiteral("dataSources")); }
  static void Pick(QWizard* wizard, const QString& source) {
    QListWidget* list = Sources(wizard);
    const QList<QListWidgetItem*> found = list->findItems(source, Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
  }
  // Enter on a field of the tree adds it to the fields to retrieve.
  static void PickField(QWizard* w, const QString& tableName, const QString& name) {
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("availableTables"));
    // value(0) gives null when there is no such table, and the pick is then dropped.
    QTreeWidgetItem* table = tree->findItems(tableName, Qt::MatchExactly).value(0);
    if (!table) return;
    table->setExpanded(true);
    for (int i = 0; i < table->childCount(); ++i)
      if (table->child(i)->text(0) == name) tree->setCurrentItem(table->child(i));
    // Enter acts on the current item, which is why the field is made current first.
    QTest::keyClick(tree, Qt::Key_Return);
  }
  // A button the user could not press cancels the wizard instead, so the run still ends and the
  // test sees status -2 where it expected 0.
  static void Press(QWizard* wizard, QWizard::WizardButton which) {
    QAbstractButton* button = wizard->button(which);
    if (button && button->isVisible() && button->isEnabled()) button->click();
    else wizard->reject();
  }

  SharedLibrary library;
  RunWizardEntry run = nullptr;
  // This member hides the C function inside the tests, so texts from the library are released with
  // std::free written in full.
  HandleEntry free = nullptr;
  LoadQueryFileEntry load = nullptr;
  SaveQueryFileEntry save = nullptr;
  ExpandPromptsEntry expand = nullptr;
  HandleEntry length = nullptr;
  GetSyntaxEntry syntax = nullptr;
  SetWizardFlagEntry flag = nullptr;
  SetAppNameEntry setName = nullptr;
  // Not owned, and meant for use only while the wizard is up; after a run the tests just compare
  // it with null.
  QWizard* shown = nullptr;
  QString shownTitle;
  // Messages and titles add up over all script runs of one test; each test starts with a new
  // fixture and empty lists.
  QStringList messages;
  QStringList titles;
};

TEST_F(VeskodbcLibraryTest, OnlyTheNineOrdinalsAreExported) {
  // The range reaches past both ends, so 0, 1, 11 and 12 must resolve to nothing.
  for (int ordinal = 0; ordinal <= 12; ++ordinal)
    EXPECT_EQ(library.ResolveOrdinal(ordinal) != nullptr, ordinal >= 2 && ordinal <= 10) << ordinal;
  // The entries can be reached by number only; looking them up by these names must fail.
  for (const char* name : {"RunWizard", "FreeWizard", "LoadQueryFile", "SaveQueryFile", "ExpandPrompts",
                           "SyntaxLength", "GetSyntax", "SetWizardFlag", "SetAppName"})
    EXPECT_EQ(library.Resolve(name), nullptr) << name;
}

TEST_F(VeskodbcLibraryTest, HandlesTheLibraryDidNotGiveOrHasFreedAreRefusedUnread) {
  // Its address is a valid pointer that never came from the library. The value is checked at the
  // end to show that nothing wrote through it.
  int foreignObject = 7;
  // A path without a file still gives a wizard, a cheap way to get a real handle that becomes
  // stale once freed.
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
    // Null is left out here because run takes it as a request for a new wizard.
    if (!handle) continue;
    // A refused handle comes back, and no wizard shows.
    int status = 0;
    // A recognisable pointer shows that a refused run leaves the text alone, whereas a cancelled
    // run sets it to null.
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
  // The text starts as a non-null pointer, so the null checked after the cancel must have been
  // written by the library.
  char* text = reinterpret_cast<char*>(&text);
  int status = 1;
  // An arbitrary value that a cancelled run has to leave as it is.
  int mode = 5;
  void* wizard = Run(nullptr, [](QWizard* w) { Press(w, QWizard::CancelButton); }, &text, &mode, &status);
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(mode, 5);
  EXPECT_EQ(shownTitle, QStringLiteral("Database Capture Wizard"));
  // Started on the first step, the wizard offers no Finish yet.
  bool finishEnabled = true;
  // The same handle comes back: the second run reuses the wizard and makes no new one.
  EXPECT_EQ(Run(wizard,
                [&finishEnabled](QWizard* w) {
                  finishEnabled = w->button(QWizard::FinishButton)->isEnabled();
                  Press(w, QWizard::CancelButton);
                },
                &text, &mode, &status),
            wizard);
  EXPECT_EQ(status, -2);
  EXPECT_FALSE(finishEnabled);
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
  // A live handle gives 0, where the refused handles of the test above gave -3.
  EXPECT_EQ(flag(wizard, 12345), 0);

  // Finish there hands back the command text in the host's mode, followed
  // by a line feed and no labels.
  char* text = nullptr;
  // Starts at -1, so the 1 checked below must come from the library.
  int mode = -1;
  status = 1;
  EXPECT_EQ(Run(wizard, [](QWizard* w) { Press(w, QWizard::FinishButton); }, &text, &mode, &status), wizard);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(shownTitle, QStringLiteral("Database Capture Wizard - Step 6 of 6"));
  ASSERT_NE(text, nullptr);
  // With no source and no fields the command keeps its frame, with an empty connection string and
  // nothing between the keywords.
  EXPECT_STREQ(text, "GET CAPTURE ODBC /CONNECT='' /SELECT  FROM .\n");
  std::free(text);

  const int size = length(wizard);
  // The length leaves out the line feed that run added to the same command.
  EXPECT_EQ(size, int(strlen("GET CAPTURE ODBC /CONNECT='' /SELECT  FROM .")));
  text = nullptr;
  // For the same wizard this entry returns one more than the length entry does.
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
    // 0 means macros were replaced, 1 that there were none, -2 that a macro lacks its closing
    // bracket, and -7 that the text was null.
    int result;
    // The result 1 does not promise a text: the empty input leaves the pointer null, while a query
    // without macros comes back as a copy.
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
    // The caller owns the text; for the rows that gave none, freeing null does nothing.
    std::free(out);
  }
}

TEST_F(VeskodbcLibraryTest, TheDataSourceStepConnectsOnNextAndMarksSourcesThatFail) {
  ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(QStringLiteral("Sales"),
                                                    QStringLiteral("create table items (cost real, label text);")));
  // An empty statement makes a source that opens but has no tables.
  ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(QStringLiteral("Empty"), QString()));
  QStringList listed;
  QStringList usable;
  bool nextAtFirst = true;
  char* text = nullptr;
  int status = 0;
  void* wizard = RunScript(
      nullptr,
      {[&](QWizard* w) {
         // The list is the test's odbc.ini; nothing picked, no Next.
         for (int i = 0; i < Sources(w)->count(); ++i) listed << Sources(w)->item(i)->text();
         nextAtFirst = w->button(QWizard::NextButton)->isEnabled();
         // A source without tables says so and stays marked.
         Pick(w, QStringLiteral("Empty"));
         // The step fails with a message box, which the polling timer closes, and the wizard stays
         // on the first page for the next entry.
         w->next();
       },
       [&](QWizard* w) {
         // The number stored with each item is 1 while the source counts as usable; it is read
         // after the failed attempt, so Empty must have lost it.
         for (int i = 0; i < Sources(w)->count(); ++i)
           if (Sources(w)->item(i)->data(Qt::UserRole).toInt() == 1) usable << Sources(w)->item(i)->text();
         Pick(w, QStringLiteral("Sales"));
         w->next();
       },
       [&](QWizard* w) { w->back(); },
       // Back on the first step the open source goes on without connecting.
       [&](QWizard* w) { w->next(); }},
      &text, &status);
  EXPECT_EQ(listed, (QStringList{"Empty", "Large", "PgSales", "Sales"}));
  EXPECT_FALSE(nextAtFirst);
  EXPECT_EQ(messages, QStringList{QStringLiteral("There were no tables found in the selected data source.")});
  // Large and PgSales were not tried, so only a failed attempt takes the mark away.
  EXPECT_EQ(usable, (QStringList{"Large", "PgSales", "Sales"}));
  // The first page carries no step number. The titles trace the failed Next, the Next to step 2,
  // the way back and the second Next.
  EXPECT_EQ(titles.mid(0, 5), (QStringList{"Database Capture Wizard", "Database Capture Wizard",
                                           "Database Capture Wizard - Step 2 of 6", "Database Capture Wizard",
                                           "Database Capture Wizard - Step 2 of 6"}));
  EXPECT_EQ(status, -2);
  EXPECT_EQ(free(wizard), 0);
}

TEST_F(VeskodbcLibraryTest, AddDataSourceStartsTheAdministratorFoundOnThePath) {
  QTemporaryDir bin;
  const QByteArray path = qgetenv("PATH");
  // The search path now holds only an empty folder, so the first click finds no administrator. The
  // setting holds for the whole process and is restored right after the run.
  qputenv("PATH", bin.path().toUtf8());
  // Without one the user is told; with one the button rests while it runs.
  const QString ran = QDir(bin.path()).filePath(QStringLiteral("ran"));
  bool restedWhileRunning = false;
  char* text = nullptr;
  int status = 0;
  void* wizard = RunScript(
      nullptr,
      {[&](QWizard* w) { w->findChild<QAbstractButton*>(QStringLiteral("addDataSource"))->click(); },
       [&](QWizard* w) {
         QFile stub(QDir(bin.path()).filePath(QStringLiteral("ODBCManageDataSourcesQ4")));
         ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
         // Full paths are needed because the search path no longer leads to sleep or touch. The
         // pause keeps the stub running long enough to see the button disabled, and the touched
         // file proves that it ran.
         stub.write(QStringLiteral("#!/bin/sh\n/bin/sleep 0.3\n/bin/touch '%1'\n").arg(ran).toUtf8());
         stub.close();
         stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
         auto* add = w->findChild<QAbstractButton*>(QStringLiteral("addDataSource"));
         add->click();
         // Read straight after the click, with no events handled in between, so the button has to
         // be disabled within the click itself.
         restedWhileRunning = !add->isEnabled();
         // Waits at most 250 times 20 ms, about five seconds, while handling events so that the
         // wizard can notice the end of the stub.
         for (int i = 0; i < 250 && !add->isEnabled(); ++i) QTest::qWait(20);
       }},
      &text, &status);
  qputenv("PATH", path);
  EXPECT_EQ(messages, QStringList{QStringLiteral("The ODBC Administrator application could not be found.  ODBC may "
                                                 "not be installed correctly.\nPlease reinstall ODBC and try again.")});
  EXPECT_TRUE(restedWhileRunning);
  EXPECT_TRUE(QFileInfo::exists(ran));
  EXPECT_EQ(status, -2);
  EXPECT_EQ(free(wizard), 0);
}

TEST_F(VeskodbcLibraryTest, FieldsPickedByKeyComeBackAsTheCommandWithTheirLabels) {
  ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(QStringLiteral("Sales"),
                                                    QStringLiteral("create table items (cost real, label text);")));
  char* text = nullptr;
  int status = 1;
  void* wizard = RunScript(nullptr,
                           {[&](QWizard* w) {
                              Pick(w, QStringLiteral("Sales"));
                              w->next();
                            },
                            [&](QWizard* w) {
                              PickField(w, QStringLiteral("items"), QStringLiteral("cost"));
                              PickField(w, QStringLiteral("items"), QStringLiteral("label"));
                              w->next();
                            },
                            [&](QWizard* w) { w->next(); },
                            [&](QWizard* w) { w->next(); },
                            [&](QWizard* w) { Press(w, QWizard::FinishButton); }},
                           &text, &status);
  // The wizard is freed before the text is read, which shows that the text does not belong to it.
  EXPECT_EQ(free(wizard), 0);
  // One table: the relationships step is passed over.
  EXPECT_EQ(titles.mid(2), (QStringList{"Database Capture Wizard - Step 4 of 6", "Database Capture Wizard - Step 5 of 6",
                                        "Database Capture Wizard - Step 6 of 6"}));
  EXPECT_EQ(status, 0);
  ASSERT_NE(text, nullptr);
  const QString returned = QString::fromUtf8(text);
  std::free(text);
  // Only the end of the command is compared, from the field list on. The table gets the alias T0,
  // a CR LF separates the clauses, and a full stop and line feed close the text.
  EXPECT_TRUE(returned.contains(QStringLiteral("/SELECT  \"T0\".\"cost\" AS \"cost\",  \"T0\".\"label\" AS "
                                               "\"label\"\r\n FROM  \"items\" \"T0\".\n")))
      << returned.toStdString();
}

TEST_F(VeskodbcLibraryTest, FieldsOfTwoTablesComeBackJoinedOnTheirSharedField) {
  // The tables share only cust, and that field is not picked below, so the join has to come from
  // the tables' columns and not from the retrieved fields.
  ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(
      QStringLiteral("Sales"),
      QStringLiteral("create table customers (cust int, name text); create table orders (oid int, cust int);")));
  char* text = nullptr;
  int status = 1;
  void* wizard = RunScript(nullptr,
                           {[&](QWizard* w) {
                              Pick(w, QStringLiteral("Sales"));
                              w->next();
                            },
                            [&](QWizard* w) {
                              PickField(w, QStringLiteral("customers"), QStringLiteral("name"));
                              PickField(w, QStringLiteral("orders"), QStringLiteral("oid"));
                              w->next();
                            },
                            [&](QWizard* w) { Press(w, QWizard::FinishButton); }},
                           &text, &status);
  EXPECT_EQ(free(wizard), 0);
  // The relationships step shows, the tables joined by Auto Join.
  EXPECT_EQ(titles.mid(2), QStringList{"Database Capture Wizard - Step 3 of 6"});
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  // Finish was pressed on step 3. Had it been disabled there, Press would have cancelled and the
  // status would be -2.
  EXPECT_EQ(status, 0);
  ASSERT_NE(text, nullptr);
  const QString returned = QString::fromUtf8(text);
  std::free(text);
  // The alias numbers are left open, but the condition must use the same ones: if customers is T0
  // and orders is T1, it has to read "T1"."cust" = "T0"."cust".
  EXPECT_TRUE(returned.contains(QRegularExpression(
      QStringLiteral(R"( FROM  "customers" ("T\d"),\r\n "orders" ("T\d") WHERE \2\."cust" = \1\."cust" \.)"))))
      << returned.toStdString();
}

}  // namespace
}  // namespace vorrel
