// The Attachments page: its notice, the six ways to insert, Delete's
// selection rules, and Launch through the document's launch code.

#include "windows/dialogs/attachments_page.h"

#include "engine/document/attachment_launcher.h"
#include "engine/document/document_application.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/platform/user_notice.h"
#include "engine/util/file_dialog_runner.h"
#include "windows/dialogs/box_info_fixture.h"
#include "windows/widgets/editable_grid.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace vorrel::test {
namespace {

// Replaces what the Attachments page reaches outside itself with recorders: message boxes, file
// dialogs, the desktop launcher, the document opener and the main window. Apart from the notice,
// which the fixture passes to the page, each double installs itself as the current one in its
// constructor and clears that in its destructor, so it must live as long as the page may call it.
// The tests fill the page from Box(1), call its commands, and compare the grid and the recorded
// calls. Only Apply writes the grid back to the box.
class AttachmentNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  bool AskYesNo(const QString& text) override {
    questions.append(text);
    return answer;
  }
  QStringList messages;
  QStringList questions;
  bool answer = true;
};

class AnsweringFileDialogs : public FileDialogRunner {
 public:
  AnsweringFileDialogs() { SetCurrent(this); }
  ~AnsweringFileDialogs() override { SetCurrent(nullptr); }
  // An empty answer plays the user's Cancel; otherwise the answer is the one chosen path. The
  // request is kept so that a test can look at the filter.
  FileDialogResult Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogResult result;
    result.accepted = !answer.isEmpty();
    if (result.accepted) result.paths = {answer};
    return result;
  }
  std::vector<FileDialogRequest> requests;
  QString answer;
};

class LaunchRecorder : public AttachmentLauncher {
 public:
  LaunchRecorder() { SetCurrent(this); }
  ~LaunchRecorder() override { SetCurrent(nullptr); }
  bool OpenUrl(const QUrl& url) override {
    // Local files are noted as plain paths, so they compare with the paths a test builds from its
    // folder.
    opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return opens;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    // The bar between arguments shows where each one ends: tool --now|two words is two arguments,
    // the second with a blank in it.
    opened.append(program + " " + arguments.join(u'|'));
    return opens;
  }
  QStringList opened;
  bool opens = true;
};

class DocumentRecorder : public DocumentApplication {
 public:
  DocumentRecorder() { SetCurrent(this); }
  ~DocumentRecorder() override { SetCurrent(nullptr); }
  bool OpenDocument(const QString& path) override {
    // The layer is read while the call runs, so the record shows which layer was set before the
    // document was opened.
    opened.append(path + " layer " + QString::number(GetLayerToSelect()));
    return true;
  }
  QStringList opened;
};

// The main window that names the active document.
class ActiveDocumentFrame : public MessageTarget {
 public:
  explicit ActiveDocumentFrame(CZorbDoc* document) : m_document(document) { ViewController::SetMainWindow(this); }
  ~ActiveDocumentFrame() override {
    ViewController::SetMainWindow(nullptr);
    DetachMessages();
  }
  // The asker passes the address of its document pointer in lParam. The answer is written there,
  // and 1 tells that it was filled in; other messages get 0.
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    if (id != kMsgGetActiveDocument) return 0;
    *reinterpret_cast<CZorbDoc**>(lParam) = m_document;
    return 1;
  }

 private:
  // Borrowed: the document has to outlive this frame, so a test declares it first.
  CZorbDoc* m_document;
};

class AttachmentsPageTest : public BoxInfoFixture {
 protected:
  AttachmentsPageTest() {
    page.SetNotice(&notice);
    page.resize(500, 300);
    // isVisible() is true only below a shown window, so the page must be shown before a test can
    // tell the notice from the list.
    page.show();
  }
  // The picker is static and a test's picker refers to its local variables, so it must not stay
  // behind after the test.
  ~AttachmentsPageTest() override { AttachmentsPage::SetBookmarkPicker({}); }
  QStringList Targets() {
    QStringList targets;
    for (int row = 0; row < page.GetList()->rowCount(); ++row) targets << page.GetList()->GetCellText(row, 0);
    return targets;
  }
  bool On(int id) { return page.GetButton(id)->isEnabled(); }
  QList<int> SelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : page.GetList()->selectionModel()->selectedRows()) rows << index.row();
    return rows;
  }

  AttachmentsPage page;
  AttachmentNotice notice;
};

TEST_F(AttachmentsPageTest, AnEmptyListShowsTheNoticeAndOnlyInsertIsOn) {
  page.Fill(Box(1));
  // The notice and the list take turns: without attachments the list is hidden, and only Insert
  // has something to work on.
  EXPECT_TRUE(page.GetNotice()->isVisible());
  EXPECT_FALSE(page.GetList()->isVisible());
  EXPECT_TRUE(page.GetNotice()->text().contains("No attachments defined for this box."));
  EXPECT_TRUE(On(AttachmentsPage::kInsertButton));
  for (const int id : {AttachmentsPage::kChangeButton, AttachmentsPage::kDeleteButton, AttachmentsPage::kLaunchButton})
    EXPECT_FALSE(On(id)) << id;
}

TEST_F(AttachmentsPageTest, EachInsertKindAddsItsTargetAndACancelAddsNothing) {
  AnsweringFileDialogs dialogs;
  std::vector<int> pickerModes;
  // One picker serves both kinds: mode 0 asks for a favourite, mode 1 for a bookmark.
  AttachmentsPage::SetBookmarkPicker([&pickerModes](int mode) {
    pickerModes.push_back(mode);
    return mode == 0 ? QStringLiteral("http://favourite/") : QStringLiteral("http://bookmark/");
  });
  struct Case {
    int kind;
    const char* answer;
    // Null means that the grid must stay as it was.
    const char* added;
    // Null means that the kind must not open a file dialog at all.
    const char* filterHolds;
  };
  const Case cases[] = {
      {AttachmentsPage::kInsertApplication, "/opt/tools/report", "/opt/tools/report", "*.exe"},
      {AttachmentsPage::kInsertDocument, "/plans/Plan.vrd", "/plans/Plan.vrd", "*.vrd"},
      {AttachmentsPage::kInsertAnyDocument, "/plans/notes.txt", "/plans/notes.txt", "*.*"},
      {AttachmentsPage::kInsertDocument, "", nullptr, "*.vrd"},
      {AttachmentsPage::kInsertFavorite, "", "http://favourite/", nullptr},
      {AttachmentsPage::kInsertBookmark, "", "http://bookmark/", nullptr},
      {AttachmentsPage::kInsertUrl, "", "HTTP://", nullptr},
  };
  page.Fill(Box(1));
  QStringList expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Cleared for each case, so the size check below counts the dialogs of this insertion alone.
    dialogs.requests.clear();
    dialogs.answer = QString::fromLatin1(c.answer);
    page.Insert(c.kind);
    if (c.added) expected << QString::fromLatin1(c.added);
    EXPECT_EQ(Targets(), expected);
    ASSERT_EQ(dialogs.requests.size(), c.filterHolds ? 1u : 0u);
    if (c.filterHolds) {
      EXPECT_TRUE(dialogs.requests[0].filter.contains(QLatin1String(c.filterHolds)));
    }
    // The new row is the selected one, with empty parameters and description.
    if (c.added) {
      EXPECT_EQ(SelectedRows(), QList<int>{int(expected.size()) - 1});
    }
  }
  EXPECT_EQ(pickerModes, (std::vector<int>{0, 1}));
  EXPECT_EQ(page.GetList()->GetCellText(0, 1), "");
  EXPECT_TRUE(On(AttachmentsPage::kLaunchButton));
  page.Apply(Box(1));
  EXPECT_EQ(Box(1)->GetAttachments().GetCount(), int(expected.size()));
  // Apply must also enter the box in the box list's record of boxes with attachments. The type is
  // written in full because Box names a function in the fixture.
  EXPECT_EQ(Model()->GetBoxList()->GetAttachmentBoxes(), std::vector<vorrel::Box*>{Box(1)});
}

TEST_F(AttachmentsPageTest, DeleteAsksFirstAndSelectsTheRowThatTakesTheDeletedPlace) {
  // NONE is the stored form of an empty field; the grid shows it as an empty cell.
  for (const char* target : {"a", "b", "c"}) Box(1)->GetAttachments().Insert(target, "NONE", "NONE");
  page.Fill(Box(1));
  EXPECT_EQ(page.GetList()->GetCellText(0, 1), "");

  notice.answer = false;
  page.GetList()->selectRow(0);
  page.OnDelete();
  EXPECT_EQ(Targets(), (QStringList{"a", "b", "c"}));
  ASSERT_EQ(notice.questions.size(), 1);
  EXPECT_TRUE(notice.questions[0].contains("'a'"));

  notice.answer = true;
  // The refused deletion kept row 0 selected, so the command can run again at once. b then moves
  // up into row 0 and is selected.
  page.OnDelete();
  EXPECT_EQ(Targets(), (QStringList{"b", "c"}));
  EXPECT_EQ(SelectedRows(), QList<int>{0});
  // c is the last row, so nothing takes its place and the selection ends up empty.
  page.GetList()->selectRow(1);
  page.OnDelete();
  EXPECT_EQ(Targets(), QStringList{"b"});
  EXPECT_TRUE(SelectedRows().isEmpty());
  // Without a selected row nothing is asked and nothing goes.
  page.OnDelete();
  EXPECT_EQ(Targets(), QStringList{"b"});
  // One refused and two confirmed deletions asked a question; the call without a selection did
  // not.
  EXPECT_EQ(notice.questions.size(), 3);
}

TEST_F(AttachmentsPageTest, LaunchOpensTheSelectedRowsTargetAsTheDocumentCommandDoes) {
  LaunchRecorder launcher;
  DocumentRecorder application;
  CZorbDoc document;
  QTemporaryDir folder;
  // A relative target is looked up in the active document's folder, which is why notes.txt below
  // is expected with the folder in front.
  document.SetPathName(folder.filePath(QStringLiteral("current.vrd")));
  ActiveDocumentFrame mainWindow(&document);
  QFile text(folder.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();
  QFile program(folder.filePath(QStringLiteral("tool")));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("#!/bin/sh\n");
  program.close();
  // The execute permission makes the file count as a program, so it goes to StartProgram with its
  // arguments. It is never run, as the recorder only notes the call.
  program.setPermissions(program.permissions() | QFile::ExeOwner);
  const QString dir = folder.path() + u'/';

  struct Case {
    QString target;
    QString parameters;
    QString launched;  // by the desktop or as a program
    QString document;  // opened in the program
    bool failureShown;
  };
  // Each target takes one route. A file or URL goes to the desktop, and QUrl writes the scheme in
  // lower case. Plan.vrd goes to the document opener with layer 2 from its parameters, tool starts
  // as a program with the quoted words as one argument, and missing.txt only brings up a message.
  const Case cases[] = {
      {"notes.txt", "", dir + "notes.txt", "", false},
      {"HTTP://example.com/x", "", "http://example.com/x", "", false},
      {"Plan.vrd", "/LAYER:2", "", dir + "Plan.vrd layer 2", false},
      {dir + "tool", "--now \"two words\"", dir + "tool --now|two words", "", false},
      {"missing.txt", "", "", "", true},
  };
  notice.answer = true;  // yes, start the program
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    // Removing with -1 clears what the previous case inserted, so row 0 is this case's attachment.
    Box(1)->GetAttachments().Remove(-1);
    Box(1)->GetAttachments().Insert(c.target, c.parameters, QString());
    page.Fill(Box(1));
    page.GetList()->selectRow(0);
    launcher.opened.clear();
    application.opened.clear();
    notice.messages.clear();
    page.OnLaunch();
    // An empty text in the table means no call at all, not a call with an empty path.
    EXPECT_EQ(launcher.opened, c.launched.isEmpty() ? QStringList() : QStringList{c.launched});
    EXPECT_EQ(application.opened, c.document.isEmpty() ? QStringList() : QStringList{c.document});
    EXPECT_EQ(notice.messages.size(), c.failureShown ? 1 : 0);
  }
  // No selected row starts nothing.
  page.GetList()->clearSelection();
  launcher.opened.clear();
  page.OnLaunch();
  EXPECT_TRUE(launcher.opened.isEmpty());
}

}  // namespace
}  // namespace vorrel::test
