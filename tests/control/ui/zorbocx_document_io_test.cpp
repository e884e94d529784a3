// Diagrams in and out of the control: files, blobs, archives, settings and
// XML with their error codes, the exports by file type, downloads from a
// local server, and the Import Layer command.

#include "control/ui/download_status_callback.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/ui/zorbocx_document_io.h"
#include "control/ui/zorbocx_downloads.h"
#include "control/ui/zorbocx_exports.h"
#include "control/zorbocx_module.h"
#include "engine/data/export_settings.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/document_file.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/archive.h"
#include "engine/platform/global_memory.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/preferences.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "support/temp_config.h"
#include "windows/script/edit_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace vorrel::test {
namespace {

const QString kZorbocxIoTree = QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n");

// Keeps each message and question text so that a test can check what the user would have been
// told. Questions are answered with yes unless a test changes the field.
class ZorbocxIoNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  bool AskYesNo(const QString& text) override {
    questions.append(text);
    return yes;
  }
  QStringList messages;
  QStringList questions;
  bool yes = true;
};

// Most of these dialogs behave as if cancelled. The two a test can steer are the file chosen for
// Import Layer and the answer to the step table export.
class ZorbocxIoDialogs : public DocumentDialogs {
 public:
  bool RunLayerProperties(std::vector<LayerInfo>&, bool&) override { return false; }
  int RunImportSingleLayer(const std::vector<LayerInfo>&) override { return -1; }
  int RunUndoRedoSelection(const QString&, const QStringList&) override { return -1; }
  QString AskImportLayerFile(const QString&) override { return importPath; }
  PageSetupResult RunPageSetup(PrintSetup&, PageLayout&, int, int) override { return kPageSetupCancelled; }
  bool RunPageLayout(DiagramModel&, PageLayout&, LayerList&) override { return false; }
  // The columns are filled in whatever the answer is, so a refused export differs from an accepted
  // one only in the returned value.
  bool RunExportDiagramLogic(ExportSettings& settings, const QString&) override {
    settings.columns = {kColumnStep, kColumnBoxText};
    return exportAnswer;
  }
  QString importPath;
  bool exportAnswer = true;
};

// A control of its own with its dispatch object, answering questions and
// dialogs itself.
struct ZorbocxIoControl {
  ZorbocxIoControl() {
    ZorbocxModule::Get().StartEngine();
    control.resize(800, 500);
    control.SetUserNotice(&notice);
    control.SetDialogs(&dialogs);
    control.Create();
    control.show();
  }
  // Checks only that the dispatcher found and ran the method. A method that fails with -1 still
  // counts as called, so callers compare the result themselves. The check does not stop the test,
  // because a function that returns a value cannot use the ASSERT macros.
  QVariant Call(const QString& name, const QVariantList& arguments = {}) {
    const DispatchAnswer answer = automation.GetDispatcher().Invoke(name, arguments);
    EXPECT_TRUE(answer.called) << name.toStdString() << ": " << answer.error.toStdString();
    return answer.result;
  }
  ViewController& Controller() { return *control.GetController(); }
  int Boxes() { return Controller().GetModel()->GetBoxList()->CountObjects(); }
  int Layers() { return Controller().GetLayerList().GetLayerCount(); }

  // The declaration order matters: members are destroyed in reverse, so the automation object goes
  // before the control it points to, and the notice and dialogs outlive the control that holds
  // their addresses.
  ZorbocxIoNotice notice;
  ZorbocxIoDialogs dialogs;
  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
};

// A file that cannot be opened reads as an empty array, the same as an empty file, so callers that
// need the file to exist must check its contents or its existence.
QByteArray ReadZorbocxFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here returns from this helper only; the calling test is marked as failed but
// carries on.
void WriteZorbocxFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Each test gets a fresh folder and a fresh pair of controls: the source already holds the tree,
// the target has had nothing built in it.
class ZorbocxDocumentIoTest : public ::testing::Test {
 protected:
  ZorbocxDocumentIoTest() {
    // Create Layer's dialog is cancelled.
    CZorbocxCtrl::SetLayerPropertiesRunner([](std::vector<LayerInfo>&, bool&) { return false; });
    EXPECT_TRUE(folder.isValid());
    // EXPECT is used because the ASSERT macros cannot return from a constructor. Processing events
    // afterwards lets work posted by the build finish before the test body starts.
    EXPECT_EQ(source.Call(QStringLiteral("BuildDiagramFromText"), {kZorbocxIoTree}), QVariant(0));
    QCoreApplication::processEvents();
  }
  // The runner is held by the class rather than by one control, so it would stay in force for
  // later tests if it were not cleared here.
  ~ZorbocxDocumentIoTest() override { CZorbocxCtrl::SetLayerPropertiesRunner(nullptr); }
  QString Path(const QString& name) const { return folder.filePath(name); }
  // Goes through dispatch and gives the message text, not the code, so tests compare it with the
  // string loaded for the expected code.
  QString LastError(ZorbocxIoControl& c) { return c.Call(QStringLiteral("GetLastError")).toString(); }

  // Declared first so that it is destroyed last: the files are deleted only after both controls
  // are gone.
  QTemporaryDir folder;
  ZorbocxIoControl source;
  ZorbocxIoControl target;
};

TEST_F(ZorbocxDocumentIoTest, SavedFileReadsBackUnchangedAndOpensAsADocument) {
  const int boxes = source.Boxes();
  // Without a real number of boxes here, the later comparison of counts could pass on two nearly
  // empty diagrams.
  ASSERT_GT(boxes, 2);
  const QString path = Path(QStringLiteral("saved.vrd"));
  // An older, longer file leaves none of its bytes behind.
  WriteZorbocxFile(path, QByteArray(1 << 20, 'x'));
  ASSERT_EQ(source.Call(QStringLiteral("SaveToFile"), {path}), QVariant(0));
  const QByteArray saved = ReadZorbocxFile(path);
  // The old file held 1 << 20 = 1,048,576 bytes of x. Writing over it without truncating would
  // keep that size, and a run of 64 x bytes would betray leftovers inside a shorter file.
  EXPECT_LT(saved.size(), 1 << 20);
  EXPECT_FALSE(saved.contains(QByteArray(64, 'x')));

  EXPECT_EQ(target.Call(QStringLiteral("ReadFromFile"), {path}), QVariant(0));
  EXPECT_EQ(target.Boxes(), boxes);
  // Reading must not write to the file, so its bytes are compared with those taken right after the
  // save.
  EXPECT_EQ(ReadZorbocxFile(path), saved);
  // The program opens what the control saved.
  const DocumentOpenResult opened = OpenDocumentFile(path);
  ASSERT_EQ(opened.read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(opened.read.document->GetLayerCount(), 1);
}

TEST_F(ZorbocxDocumentIoTest, ProgramDocumentIsReadFromItsCompoundFile) {
  // The second layer makes the expected count of 2 depend on the file, since a fresh control has
  // just one.
  source.Call(QStringLiteral("CreateNewLayer"));
  const QString path = Path(QStringLiteral("program.vrd"));
  QString message;
  // This saves through the program's own document code instead of the control's SaveToFile, so the
  // control has to read a file it did not write.
  ASSERT_TRUE(SaveDocumentFile(path, source.Controller().GetLayerList(), &message)) << message.toStdString();
  const QByteArray before = ReadZorbocxFile(path);
  EXPECT_EQ(target.Call(QStringLiteral("ReadFromFile"), {path}), QVariant(0));
  EXPECT_EQ(target.Layers(), 2);
  EXPECT_EQ(ReadZorbocxFile(path), before);
}

TEST_F(ZorbocxDocumentIoTest, FilesThatFailKeepTheDiagramAndSayWhy) {
  // The target needs a diagram of its own here; otherwise there would be nothing to lose when a
  // read fails.
  ASSERT_EQ(target.Call(QStringLiteral("BuildDiagramFromText"), {kZorbocxIoTree}), QVariant(0));
  const int boxes = target.Boxes();
  WriteZorbocxFile(Path(QStringLiteral("garbage.vrd")), QByteArray("not a document at all"));
  // Half of a valid stream starts correctly and then ends too soon, which is a different failure
  // from text that was never a document.
  QByteArray truncated = source.control.GetDocumentIO().WriteStream();
  truncated.truncate(truncated.size() / 2);
  WriteZorbocxFile(Path(QStringLiteral("cut.vrd")), truncated);
  struct Case {
    const char* name;
    int error;
  };
  // From a file, all three cases report the same code. The blob test below expects separate codes,
  // because there a cut stream counts as a damaged document.
  const Case cases[] = {
      {"missing.vrd", kZorbocxErrorCannotOpenStorage},
      {"garbage.vrd", kZorbocxErrorCannotOpenStorage},
      {"cut.vrd", kZorbocxErrorCannotOpenStorage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(target.Call(QStringLiteral("ReadFromFile"), {Path(QString::fromLatin1(c.name))}), QVariant(-1));
    EXPECT_EQ(LastError(target), LoadResourceString(c.error));
    EXPECT_EQ(target.Boxes(), boxes);
  }
  // A save that cannot be written keeps what was there and says so.
  EXPECT_EQ(source.Call(QStringLiteral("SaveToFile"), {Path(QStringLiteral("no/such/folder.vrd"))}), QVariant(-1));
  EXPECT_EQ(LastError(source), LoadResourceString(kZorbocxErrorCannotOpenFile));
}

TEST_F(ZorbocxDocumentIoTest, EitherXmlEndingInAnyCaseImportsBothLayers) {
  for (const char* name : {"two.vrx", "two.XML", "two.Xml", "TWO.VRX"}) {
    SCOPED_TRACE(name);
    // A new control for each name keeps the layer count at 2; reusing one would add the layers of
    // earlier imports.
    ZorbocxIoControl reader;
    const QString path = Path(QString::fromLatin1(name));
    // QFile::copy refuses to overwrite, and on a file system that ignores case two.vrx and TWO.VRX
    // are the same file, so the earlier copy has to go first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("xml/two_layers.vrx")), path));
    // A successful XML import answers its own code, so callers can tell it from the 0 of a
    // document read.
    EXPECT_EQ(reader.Call(QStringLiteral("ReadFromFile"), {path}), QVariant(ZorbocxDocumentIO::kXmlImported));
    // The current layer took the first layer; the second came as a new one.
    ASSERT_EQ(reader.Layers(), 2);
    EXPECT_EQ(reader.Controller().GetLayerList().GetCurrentLayerIndex(), 0);
    EXPECT_EQ(reader.Controller().GetLayerList().GetAt(1)->GetName(), QStringLiteral("Sales"));
    EXPECT_GT(reader.Boxes(), 5);
  }
}

TEST_F(ZorbocxDocumentIoTest, XmlImportKeepsTheTextsOfItsGotoLinesInWhicheverLayerItBegins) {
  // The file's first layer jumps ahead with a GOTO line that carries a text.
  ZorbocxIoControl jumps;
  ASSERT_EQ(jumps.Call(QStringLiteral("BuildDiagramFromText"),
                       {QStringLiteral("Jumps\r\n\r\nStart.\r\n[GOTO = Done]\r\nMiddle.\r\n[LABEL = Done]\r\nEnd.\r\n")}),
            QVariant(0));
  LineList* gotos = jumps.Controller().GetModel()->GetGotoLines();
  ASSERT_EQ(gotos->GetCount(), 1);
  // As the line text dialog leaves it: the text and its runs.
  TextRunArray runs;
  TextRun run;
  run.Reset();
  run.text = QStringLiteral("skip ahead");
  runs.Add(run);
  runs.SetText(run.text);
  // The line keeps its text twice, plain and as rich text made from the runs, so both are set to
  // agree.
  gotos->LineAt(0)->SetText(run.text);
  TextRunsToRtf(runs, *gotos->LineAt(0)->GetRichText(), 0);
  // The new layer gives the file two layers. Switching back to layer 0 makes the one with the GOTO
  // line current for the export.
  jumps.Call(QStringLiteral("CreateNewLayer"));
  jumps.Call(QStringLiteral("SetActiveLayer"), {0});
  const QString path = Path(QStringLiteral("jumps.vrx"));
  jumps.Call(QStringLiteral("ExportToXML"), {path});
  // Makes sure the text reached the file, so that a later failure points to the import and not to
  // the export.
  ASSERT_TRUE(ReadZorbocxFile(path).contains("skip ahead"));

  // The import begins in the only layer, or in the second of two and adds
  // one after them; either way the text stays through the refresh that
  // follows, held by the GOTO statement.
  for (const int layersBefore : {1, 2}) {
    SCOPED_TRACE(layersBefore);
    ZorbocxIoControl reader;
    ASSERT_EQ(reader.Call(QStringLiteral("BuildDiagramFromText"), {kZorbocxIoTree}), QVariant(0));
    if (layersBefore == 2) {
      reader.Call(QStringLiteral("CreateNewLayer"));
      reader.Call(QStringLiteral("SetActiveLayer"), {1});
    }
    ASSERT_EQ(reader.Call(QStringLiteral("ReadFromFile"), {path}), QVariant(ZorbocxDocumentIO::kXmlImported));
    // The file's first layer goes into the current one and its second is added at the end.
    // Starting with 1 layer gives 2 with index 0 current; starting with 2 gives 3 with index 1
    // current.
    ASSERT_EQ(reader.Layers(), layersBefore + 1);
    ASSERT_EQ(reader.Controller().GetLayerList().GetCurrentLayerIndex(), layersBefore - 1);
    DiagramModel* model = reader.Controller().GetModel();
    ASSERT_EQ(model->GetGotoLines()->GetCount(), 1);
    EXPECT_EQ(model->GetGotoLines()->LineAt(0)->GetText(), QStringLiteral("skip ahead"));
    // The text follows the target label after a comma inside the statement. Lines are rebuilt from
    // the script on refresh, so a text missing here would be lost.
    EXPECT_TRUE(model->GetScriptText().contains(QStringLiteral("[GOTO = Done,skip ahead]")))
        << model->GetScriptText().toStdString();
    if (layersBefore == 2) {
      // Layer 0 was not current, so the import must leave its script as it was.
      EXPECT_TRUE(reader.Controller().GetLayerList().GetAt(0)->GetScriptText().contains(QStringLiteral("Ask?")));
    }
  }
}

TEST_F(ZorbocxDocumentIoTest, BlobsRoundTripAndStayTheCallers) {
  // The count is taken before saving so that the test can show exactly one new block appears, and
  // that none is left once the caller frees it.
  const int blocks = GlobalMemory::CountBlocks();
  const int blob = source.Call(QStringLiteral("SaveToBlob")).toInt();
  ASSERT_NE(blob, 0);
  EXPECT_EQ(GlobalMemory::CountBlocks(), blocks + 1);
  EXPECT_EQ(target.Call(QStringLiteral("ReadFromBlob"), {blob}), QVariant(0));
  EXPECT_EQ(target.Boxes(), source.Boxes());
  // Reading must not free the block. It still has a size here, and the caller's own Free succeeds
  // with 0.
  EXPECT_GT(GlobalMemory::Size(static_cast<GlobalMemory::Handle>(blob)), 0);
  EXPECT_EQ(GlobalMemory::Free(static_cast<GlobalMemory::Handle>(blob)), 0u);
  EXPECT_EQ(GlobalMemory::CountBlocks(), blocks);

  // Zero is no handle at all, while blob is now a handle whose block has been freed; both must be
  // refused in the same way.
  for (const int bad : {0, blob}) {
    EXPECT_EQ(target.Call(QStringLiteral("ReadFromBlob"), {bad}), QVariant(-1));
    EXPECT_EQ(LastError(target), LoadResourceString(kZorbocxErrorReadFromBlob));
  }
}

TEST_F(ZorbocxDocumentIoTest, NewerOrDamagedBlobFailsWithItsCodeAndKeepsTheDiagram) {
  // The source plays both parts here: it supplies the stream and then receives the damaged
  // versions, so its own box count shows whether a failed read touched the diagram.
  const int boxes = source.Boxes();
  const QByteArray stream = source.control.GetDocumentIO().WriteStream();
  // The first layer's directory begins with its version.
  QByteArray newer = stream;
  Archive version;
  version.WriteInt32(6400);
  // Four bytes replace four bytes, so everything after the version stays at its offset and only
  // the version can cause the failure.
  newer.replace(0, 4, version.Data());
  struct Case {
    const char* what;
    QByteArray bytes;
    int error;
  };
  const Case cases[] = {
      {"newer", newer, kZorbocxErrorInvalidVersion},
      {"cut", stream.left(stream.size() / 3), kZorbocxErrorDamagedDocument},
      {"garbage", QByteArray(3000, '\x7f'), kZorbocxErrorDamagedDocument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test owns this block and frees it at the end of the round, whether or not the read
    // succeeded.
    const GlobalMemory::Handle blob = GlobalMemory::FromBytes(c.bytes);
    EXPECT_EQ(source.Call(QStringLiteral("ReadFromBlob"), {static_cast<int>(blob)}), QVariant(-1));
    EXPECT_EQ(LastError(source), LoadResourceString(c.error));
    EXPECT_EQ(source.Boxes(), boxes);
    GlobalMemory::Free(blob);
  }
}

TEST_F(ZorbocxDocumentIoTest, ArchivesCarryTheStreamBetweenTheCallersOwnData) {
  // The 11 and 22 stand in for the caller's own data on either side of the diagram. Reading 22
  // straight after ReadArchive proves that it consumed exactly the bytes WriteToArchive produced,
  // no more and no less.
  Archive out;
  out.WriteInt32(11);
  ASSERT_EQ(source.automation.WriteToArchive(&out), 0);
  out.WriteInt32(22);
  Archive in(out.Data());
  EXPECT_EQ(in.ReadInt32(), 11);
  ASSERT_EQ(target.automation.ReadArchive(&in), 0);
  EXPECT_EQ(in.ReadInt32(), 22);
  EXPECT_EQ(target.Boxes(), source.Boxes());

  // No archive, or one going the wrong way, is refused; by dispatch no
  // value passes for one.
  Archive storing;
  EXPECT_EQ(target.automation.ReadArchive(nullptr), -1);
  EXPECT_EQ(LastError(target), LoadResourceString(kZorbocxErrorInvalidArchive));
  EXPECT_EQ(target.automation.ReadArchive(&storing), -1);
  EXPECT_EQ(target.automation.WriteToArchive(nullptr), -1);
  EXPECT_EQ(LastError(target), LoadResourceString(kZorbocxErrorInvalidArchive));
  // Invoke is used directly because Call would report a failure: the dispatcher rejects the
  // argument's type, so the method never runs and there is no -1 to compare.
  const DispatchAnswer answer = target.automation.GetDispatcher().Invoke(QStringLiteral("WriteToArchive"), {1234});
  EXPECT_EQ(answer.status, DispatchStatus::kTypeMismatch);
}

TEST_F(ZorbocxDocumentIoTest, SettingsBlobCarriesThePreferencesToAnotherControl) {
  // Both controls use this one set of preferences, so the colour found at the start is kept and
  // put back before the test ends.
  Preferences& preferences = GetPreferences();
  const int colour = preferences.editor.backgroundColor;
  preferences.editor.backgroundColor = 0x123456;
  const int blob = source.Call(QStringLiteral("GetDefaultSettings")).toInt();
  ASSERT_NE(blob, 0);
  // The blob was taken while the colour was 0x123456. Changing it to 0x654321 afterwards means
  // that the first value can return only from the blob.
  preferences.editor.backgroundColor = 0x654321;
  EXPECT_EQ(target.Call(QStringLiteral("SetDefaultSettings"), {blob}), QVariant(0));
  EXPECT_EQ(preferences.editor.backgroundColor, 0x123456);
  GlobalMemory::Free(static_cast<GlobalMemory::Handle>(blob));
  preferences.editor.backgroundColor = colour;

  // A null block answers -1 and leaves the last error as it was.
  target.control.SetLastErrorCode(kZorbocxErrorInvalidArchive);
  EXPECT_EQ(target.Call(QStringLiteral("SetDefaultSettings"), {0}), QVariant(-1));
  EXPECT_EQ(target.control.GetLastErrorCode(), kZorbocxErrorInvalidArchive);
  // Ten arbitrary bytes form a valid memory block but not valid settings, so this failure comes
  // from the contents and not from the handle.
  const GlobalMemory::Handle junk = GlobalMemory::FromBytes(QByteArray(10, '\x01'));
  EXPECT_EQ(target.Call(QStringLiteral("SetDefaultSettings"), {static_cast<int>(junk)}), QVariant(-1));
  GlobalMemory::Free(junk);
}

TEST_F(ZorbocxDocumentIoTest, XmlOutIsTheWritersTextAndTheCurrentLayerStays) {
  source.Call(QStringLiteral("CreateNewLayer"));
  source.Call(QStringLiteral("SetActiveLayer"), {0});
  const QString text = source.Call(QStringLiteral("GetXML")).toString();
  EXPECT_EQ(source.Controller().GetLayerList().GetCurrentLayerIndex(), 0);
  XmlDocumentIO writer;
  // The expected text comes from running the XML writer directly on the same controller, so the
  // test follows the writer's format without repeating it.
  EXPECT_EQ(text, writer.ExportXmlText(&source.Controller()));
  // The direct export above is not checked for restoring the layer, so the controller is put on
  // layer 0 explicitly before the next check.
  source.Controller().SwitchToLayer(0);

  const QString path = Path(QStringLiteral("out.xml"));
  source.Call(QStringLiteral("ExportToXML"), {path});
  EXPECT_EQ(source.Controller().GetLayerList().GetCurrentLayerIndex(), 0);
  // The comparison ignores white space at either end of the file and of the text.
  EXPECT_EQ(QString::fromUtf8(ReadZorbocxFile(path)).trimmed(), text.trimmed());
}

TEST_F(ZorbocxDocumentIoTest, XmlOutLeavesTheEditorOnTheCurrentLayersScriptWithoutLoadingItAgain) {
  source.Call(QStringLiteral("CreateNewLayer"));
  source.Call(QStringLiteral("SetActiveLayer"), {1});
  ASSERT_EQ(source.Call(QStringLiteral("BuildDiagramFromText"),
                        {QStringLiteral("Jumps\r\n\r\nStart.\r\n[GOTO = Done]\r\n[LABEL = Back]\r\nCheck.\r\n"
                                        "[GOTO = Back;Done,Maybe]\r\nMiddle.\r\n[LABEL = Done]\r\nEnd.\r\n")}),
            QVariant(0));
  QCoreApplication::processEvents();
  EditView* editor = source.control.GetEditView();
  ASSERT_NE(editor, nullptr);
  const QString shown = editor->toPlainText();
  ASSERT_TRUE(shown.contains(QStringLiteral("Middle."))) << shown.toStdString();
  QTextCursor cursor = editor->textCursor();
  // The cursor serves as a marker: setting the editor's text again would move it back to the
  // start, even if the new text were identical.
  cursor.setPosition(7);
  editor->setTextCursor(cursor);

  const QString text = source.Call(QStringLiteral("GetXML")).toString();
  EXPECT_EQ(source.Controller().GetLayerList().GetCurrentLayerIndex(), 1);
  EXPECT_EQ(editor->toPlainText(), shown);
  EXPECT_EQ(editor->textCursor().position(), 7) << "the Editor's text was loaded again";
  EXPECT_TRUE(text.contains(QStringLiteral("<LinkName>Done</LinkName>"))) << "the GOTO lines name their statements";
  EXPECT_TRUE(text.contains(QStringLiteral("<LinkName>Back;Done,Maybe</LinkName>")));

  // A switch of its own still shows the layer switched to.
  source.Controller().SwitchToLayer(0);
  // Shows that keeping the editor still during an export does not stop an ordinary switch from
  // loading the other layer's script.
  EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("Ask?")));
}

TEST_F(ZorbocxDocumentIoTest, ExportToGraphicsWritesByTheFilesType) {
  // The name written can differ from the name asked for, so each case carries both, together with
  // a check on the bytes found.
  struct Case {
    const char* name;
    int perPage;
    const char* written;  // the file that must exist afterwards
    std::function<bool(const QByteArray&)> check;
  };
  const auto isXml = [](const QByteArray& b) { return b.startsWith("<?xml"); };
  const auto isScript = [](const QByteArray& b) { return b.contains("Ask?"); };
  const auto isImage = [](const QByteArray& b) { return !QImage::fromData(b).isNull(); };
  const auto isMetafile = [](const QByteArray& b) { return b.size() > 100; };
  const auto isCsv = [](const QByteArray& b) { return b.contains("First"); };
  // The page option changes the file name only for the picture: pages.png becomes pages_page1.png,
  // while out.vrx with the same option is still written under its own name.
  const Case cases[] = {
      {"out.xml", 0, "out.xml", isXml},
      {"out.vrx", 1, "out.vrx", isXml},
      {"out.txt", 0, "out.txt", isScript},
      {"out.csv", 0, "out.csv", isCsv},
      {"out.emf", 0, "out.emf", isMetafile},
      {"out.png", 0, "out.png", isImage},
      {"pages.png", 1, "pages_page1.png", isImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QString::fromLatin1(c.name));
    EXPECT_EQ(source.Call(QStringLiteral("ExportToGraphics"), {path, c.perPage}), QVariant(0));
    const QByteArray written = ReadZorbocxFile(Path(QString::fromLatin1(c.written)));
    EXPECT_TRUE(c.check(written)) << written.left(400).toStdString();
  }
  // No picture goes over an XML export.
  EXPECT_TRUE(isXml(ReadZorbocxFile(Path(QStringLiteral("out.xml")))));
  // A step table asked not to be written is not.
  source.dialogs.exportAnswer = false;
  EXPECT_EQ(source.Call(QStringLiteral("ExportToGraphics"), {Path(QStringLiteral("no.csv")), 0}), QVariant(-1));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("no.csv"))));
}

TEST_F(ZorbocxDocumentIoTest, ImportLayerAddsTheLayersOrSaysTheFileWasNotRead) {
  source.Call(QStringLiteral("CreateNewLayer"));
  const QString path = Path(QStringLiteral("layers.vrd"));
  ASSERT_EQ(source.Call(QStringLiteral("SaveToFile"), {path}), QVariant(0));
  target.dialogs.importPath = path;
  ASSERT_TRUE(target.control.IsCommandEnabled(ZorbocxExports::kCmdImportLayer));
  target.control.RunCommand(ZorbocxExports::kCmdImportLayer);
  // The target had one layer and the file has two, yet the total is 2 and not 3, so the blank
  // layer does not remain beside the imported ones.
  EXPECT_EQ(target.Layers(), 2);
  EXPECT_TRUE(target.notice.messages.isEmpty());

  WriteZorbocxFile(Path(QStringLiteral("text.vrd")), QByteArray("plain words"));
  target.dialogs.importPath = Path(QStringLiteral("text.vrd"));
  target.control.RunCommand(ZorbocxExports::kCmdImportLayer);
  EXPECT_EQ(target.Layers(), 2);
  ASSERT_FALSE(target.notice.messages.isEmpty());
  // A command returns nothing, so the notice is the only sign of the failure; the layer count
  // above must also stay at 2.
  EXPECT_EQ(target.notice.messages.last(), LoadResourceString(43008));
}

TEST_F(ZorbocxDocumentIoTest, PublishingWritesTheLinkedDocumentsPagesThroughAHiddenControl) {
  const QString linked = Path(QStringLiteral("linked.vrd"));
  ASSERT_EQ(target.Call(QStringLiteral("BuildDiagramFromText"), {QStringLiteral("Other\r\n\r\nOne.\r\nTwo.\r\n")}),
            QVariant(0));
  ASSERT_EQ(target.Call(QStringLiteral("SaveToFile"), {linked}), QVariant(0));
  // Attaching the file to a box is what makes it a linked document for the export below.
  source.Controller().GetModel()->GetBoxList()->GetAt(1)->GetAttachments().Insert(linked, QString(), QString());
  QDir(folder.path()).mkdir(QStringLiteral("site"));
  HtmlExportOptions& options = GetHtmlExportOptions();
  // The export options are shared, so a full copy is kept and restored after the command has run.
  const HtmlExportOptions saved = options;
  options.outputFolder = Path(QStringLiteral("site"));
  options.publishLinkedDocuments = 1;
  options.linkBoxesToDocuments = 1;
  QString asked;
  // Takes the place of the wizard and answers true, so publishing goes ahead. The lambda refers to
  // a local variable and is therefore removed as soon as the command returns.
  ZorbocxExports::SetHtmlWizardRunner([&asked](const QString& path) {
    asked = path;
    return true;
  });
  source.control.RunCommand(ZorbocxExports::kCmdPublishToHtml);
  ZorbocxExports::SetHtmlWizardRunner(nullptr);
  options = saved;
  EXPECT_FALSE(asked.isEmpty());
  const QStringList pages = GetHtmlExporter().GetPages();
  EXPECT_TRUE(std::any_of(pages.begin(), pages.end(),
                          [](const QString& page) { return page.contains(QStringLiteral("linked"), Qt::CaseInsensitive); }))
      << pages.join(u' ').toStdString();
  EXPECT_TRUE(QDir(Path(QStringLiteral("site"))).entryList(QDir::Files).size() > 2);
  // The hidden control is gone again.
  EXPECT_TRUE(source.control.findChildren<CZorbocxCtrl*>().isEmpty());
}

// --- Downloads from a server on this machine.

// Answers every request with the response the test gives it; a null
// response never answers.
class ZorbocxHttpServer {
 public:
  explicit ZorbocxHttpServer(QByteArray response) : m_response(std::move(response)) {
    // Port 0 lets the system pick a free port, which Url then reads back, so servers in the same
    // or parallel runs do not collide.
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // With a null response the socket stays open and silent, so the client has to give up by
          // its own timeout.
          if (!socket->readAll().contains("\r\n\r\n") || m_response.isNull()) return;
          socket->write(m_response);
          socket->flush();
          // Pending bytes are still sent before the socket closes, and the closing matches the
          // Connection: close header.
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Url(const QString& name) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name);
  }

 private:
  QTcpServer m_server;
  QByteArray m_response;
};

// A negative length means the real size of the body. A larger one makes a cut transfer: 100 bytes
// sent under the full stream's length leave the client waiting for bytes that never come.
QByteArray ZorbocxHttpResponse(const QByteArray& body, const char* status = "200 OK", qint64 length = -1) {
  return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " +
         QByteArray::number(length < 0 ? body.size() : length) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(ZorbocxDocumentIoTest, DownloadedDocumentIsReadOnceThePostedMessageArrivesThenRemoved) {
  ZorbocxHttpServer server(ZorbocxHttpResponse(source.control.GetDocumentIO().WriteStream()));
  EXPECT_EQ(target.Call(QStringLiteral("URLDownload"), {server.Url(QStringLiteral("doc.VRD"))}), QVariant(1));
  const QString file = target.control.GetDownloads().GetDownloadedFile();
  // The call returns with the file still on disk and unread. Processing events delivers the posted
  // message that opens it, and after that the file must be gone.
  ASSERT_TRUE(QFile::exists(file));
  QCoreApplication::processEvents();
  EXPECT_EQ(target.Boxes(), source.Boxes());
  EXPECT_FALSE(QFile::exists(file));

  ZorbocxHttpServer xml(ZorbocxHttpResponse(ReadZorbocxFile(FixturePath(QStringLiteral("xml/two_layers.vrx")))));
  ZorbocxIoControl reader;
  EXPECT_EQ(reader.Call(QStringLiteral("URLDownload"), {xml.Url(QStringLiteral("two.xml"))}), QVariant(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(reader.Layers(), 2);
}

TEST_F(ZorbocxDocumentIoTest, DownloadsThatFailAnswerMinusOneAndChangeNothing) {
  // The shorter timeout of 500 ms keeps the silent server case quick. It applies to later
  // downloads too, so the default is restored at the end.
  DownloadStatusCallback::SetTransferTimeout(500);
  const QByteArray stream = source.control.GetDocumentIO().WriteStream();
  // A wrong ending fails before anything is fetched.
  EXPECT_EQ(target.Call(QStringLiteral("URLDownload"), {QStringLiteral("http://127.0.0.1:1/page.htm")}), QVariant(-1));
  struct Case {
    const char* what;
    QByteArray response;
  };
  const Case cases[] = {
      {"error status", ZorbocxHttpResponse("gone", "404 Not Found")},
      {"cut body", ZorbocxHttpResponse(stream.left(100), "200 OK", stream.size())},
      {"silent server", QByteArray()},
      {"garbage", QByteArray("\x01\x02 nothing like HTTP\r\n\r\n")},
  };
  const int boxes = target.Boxes();
  const QString location = Path(QStringLiteral("kept.vrd"));
  // The location starts with known contents, so a failed download that emptied or overwrote the
  // file would show.
  WriteZorbocxFile(location, QByteArray("old"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZorbocxHttpServer server(c.response);
    EXPECT_EQ(target.Call(QStringLiteral("URLDownload"), {server.Url(QStringLiteral("doc.vrd"))}), QVariant(-1));
    EXPECT_EQ(target.Call(QStringLiteral("URLDownloadToLocation"), {server.Url(QStringLiteral("doc.vrd")), location}),
              QVariant(-1));
    // Gives a wrongly posted open message the chance to act before the box count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.Boxes(), boxes);
    EXPECT_EQ(ReadZorbocxFile(location), QByteArray("old"));
  }
  DownloadStatusCallback::SetTransferTimeout(DownloadStatusCallback::kDefaultTransferTimeoutMs);
}

TEST_F(ZorbocxDocumentIoTest, DownloadToLocationWritesTheFileWithoutOpeningIt) {
  const QByteArray stream = source.control.GetDocumentIO().WriteStream();
  ZorbocxHttpServer server(ZorbocxHttpResponse(stream));
  const int boxes = target.Boxes();
  const QString location = Path(QStringLiteral("fetched.vrd"));
  // The name in the address has no document ending, and this call still accepts it, whereas
  // URLDownload refuses an address ending in .htm.
  EXPECT_EQ(target.Call(QStringLiteral("URLDownloadToLocation"), {server.Url(QStringLiteral("any")), location}),
            QVariant(1));
  // If this call also posted an open message, it would be handled here and change the box count
  // below.
  QCoreApplication::processEvents();
  EXPECT_EQ(ReadZorbocxFile(location), stream);
  EXPECT_EQ(target.Boxes(), boxes);
}

}  // namespace
}  // namespace vorrel::test
