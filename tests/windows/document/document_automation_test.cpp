// The document's automation members driven as another program drives them:
// through the dispatcher, by name and by id, with values as arguments and
// out-arguments read from the answer.

#include "windows/document/document_window_frame.h"

#include "engine/document/attachment_launcher.h"
#include "engine/document/cs_oleclt_item.h"
#include "engine/document/document_automation.h"
#include "engine/document/document_dispatch_table.h"
#include "engine/document/document_stream.h"
#include "engine/model/attachment_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/platform/file_version.h"
#include "engine/view/diagram_clipboard.h"
#include "engine/view/mouse_tracker.h"
#include "support/automation_launcher_recorder.h"
#include "support/layer_stream_builder.h"
#include "support/temp_config.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMetaMethod>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>

#include <set>

namespace vorrel::test {
namespace {

// A question with two branches: the branches are siblings.
const QString kAutomationTree = QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n");
// Put into the last error before a call. If it is still there afterwards, the member did not write
// an error code at all, which is different from writing 0 for success.
constexpr int kUntouched = 1234;

// Every test starts with the three boxes of kAutomationTree and calls members through the
// dispatcher. The helpers below turn the answers into plain values, while the model is read
// directly to check what a call really did.
class DocumentAutomationTest : public DocumentWindowTest {
 protected:
  DocumentAutomationTest() {
    // The layout engine makes the connector lines and links the siblings.
    ViewController::SetLayoutRunner(nullptr);
    // The library is shared between tests, so the built-in shapes are loaded only when nothing has
    // loaded any yet.
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
    frame.ShowEditorPane();
    frame.Build(kAutomationTree);
    // The running test's name is part of the path, so files written by one test are not found by
    // another.
    folder = IsolatedRoot() + "/automation-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
  }

  const AutomationDispatcher& Dispatcher() { return frame.document.GetAutomation().GetDispatcher(); }
  // Fails the test when the dispatcher refuses the call, and shows the reason. Tests that expect a
  // refusal use Dispatcher() directly.
  QVariant Result(const char* name, const QVariantList& arguments = {}) {
    const DispatchAnswer answer = Dispatcher().Invoke(QString::fromLatin1(name), arguments);
    EXPECT_TRUE(answer.called) << name << ": " << answer.error.toStdString();
    return answer.result;
  }
  // Converts whatever the member returned, so a member that answers true reads as 1. Some tables
  // below rely on this to hold both kinds in one column.
  int Int(const char* name, const QVariantList& arguments = {}) { return Result(name, arguments).toInt(); }
  bool Bool(const char* name, const QVariantList& arguments = {}) { return Result(name, arguments).toBool(); }
  QString Text(const char* name, const QVariantList& arguments = {}) { return Result(name, arguments).toString(); }
  // Unlike Result, this does not check that the call was made. A refusal shows only in the values
  // the test goes on to compare.
  QVariantList Out(const char* name, const QVariantList& arguments = {}) {
    return Dispatcher().Invoke(QString::fromLatin1(name), arguments).outValues;
  }

  int LastError() { return frame.document.GetAutomation().GetLastErrorCode(); }
  void SetLastError(int code) { frame.document.GetAutomation().SetLastErrorCode(code); }
  DiagramModel* Model() { return frame.document.GetCurrentModel(); }
  DiagramObject* Current() { return frame.Controller().GetSelection().GetCurrentObject(); }
  int Position(const QString& text) { return frame.BoxOf(text)->GetPosition(); }
  // Members count boxes in two ways. SelectBox and its relatives take numbers from 1, given by
  // this helper, while SelectObject, AddSelection and ConnectBoxes take positions from 0. The
  // first box has position 0 and number 1.
  int Id(const QString& text) { return Position(text) + 1; }
  FreeShapeList* FreeShapes() {
    return static_cast<FreeShapeList*>(Model()->GetObjectList(DiagramModel::kFreeShapeSlot));
  }
  // The shape is handed to the list, and the tests do not delete it themselves.
  FreeShape* AddFreeShape() {
    auto* shape = new FreeShape(Rect(10, 10, 110, 60));
    FreeShapes()->AddShape(shape);
    return shape;
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The file is closed when
  // the QFile goes out of scope, so it can be read right after the call.
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Counts the arguments a caller has to pass, from Qt's description of the method. Out-arguments
  // are non-const references and end in '&', so a member with two short& parameters counts as 0;
  // Qt drops const references from its normalised types, so those still count. An unknown name
  // gives 0.
  int InArgumentCount(const char* name) {
    const QMetaObject* meta = frame.document.GetAutomation().metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.name() != name) continue;
      int count = 0;
      for (const QByteArray& type : method.parameterTypes()) count += type.endsWith('&') ? 0 : 1;
      return count;
    }
    return 0;
  }

  TestDocumentFrame frame;
  QString folder;
};

// --- The dispatch table and the dispatcher.

TEST_F(DocumentAutomationTest, EveryEntryOfTheTableReachesItsMember) {
  const std::span<const DispatchEntry> table = GetDocumentDispatchTable();
  // The 127 entries carry 126 different names, because GetBoxColor is listed under two ids.
  ASSERT_EQ(table.size(), 127u);
  std::set<int> fixed;
  std::set<int> ids;
  std::set<QString> names;
  const QMetaObject* meta = frame.document.GetAutomation().metaObject();
  for (const DispatchEntry& entry : table) {
    // insert reports false in second when the id was already there, so this catches an id used
    // twice.
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
    names.insert(QString::fromLatin1(entry.name));
    if (entry.id < kFirstSecondGenerationId) fixed.insert(entry.id);
    int found = 0;
    // Counts the methods of that name in the class itself, leaving out those inherited from
    // QObject. None would mean a dead entry, and more than one would leave it open which is
    // called.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) found += meta->method(i).name() == entry.name;
    EXPECT_EQ(found, 1) << entry.name;
  }
  std::set<int> expected;
  // The fixed ids are 1 to 46 without 25 and without 37 to 40, which makes 41. Callers may hold on
  // to these numbers, so the set is compared exactly.
  for (int id = 1; id <= 46; ++id)
    if (id != 25 && (id <= 36 || id >= 41)) expected.insert(id);
  EXPECT_EQ(fixed, expected);
  EXPECT_EQ(names.size(), 126u);

  // The two entries of GetBoxColor answer alike.
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  ASSERT_EQ(Int("SetFillColor", {0x3366CC}), 0);
  std::vector<int> colourIds;
  for (const DispatchEntry& entry : table)
    if (QLatin1String(entry.name) == QLatin1String("GetBoxColor")) colourIds.push_back(entry.id);
  ASSERT_EQ(colourIds.size(), 2u);
  // Called by id, since a lookup by name could not tell the two entries apart.
  for (int id : colourIds) EXPECT_EQ(Dispatcher().Invoke(id, {}).result, QVariant(0x3366CC));
  // A fixed id reaches its member.
  EXPECT_EQ(Dispatcher().Invoke(14, {}).result, QVariant(0));
}

TEST_F(DocumentAutomationTest, BadArgumentsAreRefusedWithoutACall) {
  SetLastError(kUntouched);
  // The rows cover a missing argument, text for a number, 40000 where a short ends at 32767, a
  // number beyond the range of int, and text for a truth value.
  const struct {
    const char* member;
    QVariantList arguments;
  } cases[] = {
      {"SelectLayer", {}},
      {"SelectLayer", {QStringLiteral("first")}},
      {"SelectBox", {40000}},
      {"SelectObject", {0}},
      {"RotateDiagram", {qint64{1} << 40}},
      {"CreateCustomProperty", {QStringLiteral("a")}},
      {"SetPagination", {QStringLiteral("yes")}},
  };
  for (const auto& c : cases) {
    const DispatchAnswer answer = Dispatcher().Invoke(QString::fromLatin1(c.member), c.arguments);
    EXPECT_FALSE(answer.called) << c.member;
  }
  EXPECT_EQ(Current(), nullptr);
  // Together with the empty selection and the property count, the untouched error code shows that
  // no member's body ran.
  EXPECT_EQ(LastError(), kUntouched);
  EXPECT_EQ(frame.document.GetLayers().GetDocumentProperties().customProperties.GetCount(), 0);
}

TEST_F(DocumentAutomationTest, OutArgumentsComeBackAfterTheResult) {
  ASSERT_TRUE(Bool("SelectBox", {Id("First.")}));
  const QVariantList selected = Out("GetSelectedObject");
  // The kind comes first and then the number counted from 1, the same number that SelectBox took.
  ASSERT_EQ(selected.size(), 2);
  EXPECT_EQ(selected[0].toInt(), kBoxKind);
  EXPECT_EQ(selected[1].toInt(), Id("First."));
  ASSERT_TRUE(Bool("SetBoxSize", {40, 20}));
  // The values come back as shorts, and the variants are compared as shorts too.
  EXPECT_EQ(Out("GetBoxSize"), (QVariantList{QVariant::fromValue<short>(40), QVariant::fromValue<short>(20)}));
  EXPECT_EQ(Out("GetBoxPos").size(), 2);
  Result("UnselectAll");
  EXPECT_FALSE(Bool("GetSelectedObject"));
}

// --- Document, layers and views.

TEST_F(DocumentAutomationTest, DocumentAndLayerMembersAnswerAsTheirGenerationSays) {
  // Short name for the table: the error code must stay as it was before the call.
  const int keep = kUntouched;
  // RotateDiagram and SetOrientation both refuse -1 and 4, but the first answers -1 and sets an
  // error while the second answers false and leaves the error alone. ShowView answers true even
  // for a number it does not know.
  const struct {
    const char* member;
    QVariantList arguments;
    QVariant result;
    int error;
  } cases[] = {
      {"SelectLayer", {0}, -1, keep},
      {"SelectLayer", {2}, -1, keep},
      {"SelectLayer", {1}, 0, keep},
      {"RotateDiagram", {4}, -1, kErrorInvalidOrientation},
      {"RotateDiagram", {-1}, -1, kErrorInvalidOrientation},
      {"RotateDiagram", {1}, 0, 0},
      {"SetOrientation", {4}, false, keep},
      {"SetOrientation", {-1}, false, keep},
      {"SetOrientation", {2}, true, keep},
      {"ShowView", {3}, true, keep},
      {"ShowView", {-5}, true, keep},
      {"CreateDiagramFromText", {QString()}, -1, keep},
      {"GetCustomPropertyName", {0}, QStringLiteral("none"), keep},
      {"ExpandAll", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    SetLastError(kUntouched);
    const int heardCommands = frame.CountHeard(kMsgCommand);
    // Compared as text, because the rows expect integers, truth values and strings in the same
    // column.
    EXPECT_EQ(Result(c.member, c.arguments).toString(), c.result.toString());
    EXPECT_EQ(LastError(), c.error);
    // None of these calls may send a command to the frame, not even the two ShowView rows.
    EXPECT_EQ(frame.CountHeard(kMsgCommand), heardCommands);
    // Three boxes after each row: refused calls, and an empty script too, leave the diagram as it
    // was.
    EXPECT_EQ(Model()->GetBoxList()->CountObjects(), 3);
  }
  // The last orientation that was accepted is the 2 from SetOrientation, which came after the
  // rotation to 1.
  EXPECT_EQ(Model()->GetDiagramDirection(), 2);

  // A known view number does send a command, in contrast to the rows above.
  Result("ShowView", {1});
  const Heard* command = frame.heard.empty() ? nullptr : &frame.heard.back();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->id, kMsgCommand);
  EXPECT_EQ(command->wParam, 32806u);
}

TEST_F(DocumentAutomationTest, LayersAreMadeAndChosenByNumber) {
  EXPECT_EQ(Int("NewLayer"), 0);
  EXPECT_TRUE(Bool("CreateLayer", {QStringLiteral("Named")}));
  // The document starts with one layer, and the two calls add one each. The next check shows that
  // the new layer also becomes the current one.
  ASSERT_EQ(frame.Layers().GetLayerCount(), 3);
  EXPECT_EQ(Model()->GetName(), QStringLiteral("Named"));
  EXPECT_EQ(Int("SelectLayer", {1}), 0);
  // Layers are numbered from 1 for the caller and from 0 inside, so number 1 is index 0.
  EXPECT_EQ(frame.CurrentIndex(), 0);
  // There are three layers, so 4 is refused and the current layer must not change.
  EXPECT_EQ(Int("SelectLayer", {4}), -1);
  EXPECT_EQ(frame.CurrentIndex(), 0);
  EXPECT_EQ(Int("ClearAll"), 0);
  // ClearAll does not leave the document without a layer: one remains, with no boxes and no
  // script.
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
  EXPECT_EQ(Model()->GetBoxList()->CountObjects(), 0);
  EXPECT_TRUE(Text("GetScript").isEmpty());
}

TEST_F(DocumentAutomationTest, ADiagramIsBuiltFromScriptText) {
  // Left over on purpose. A build without complaints must clear it.
  Model()->SetWarningText(QStringLiteral("old warning"));
  EXPECT_EQ(Int("CreateDiagramFromText", {QStringLiteral("Title\r\n\r\nOne.\r\n\tTwo.\r\n")}), 0);
  EXPECT_EQ(Int("GetBoxCount"), 2);
  EXPECT_EQ(Int("GetLineCount"), 1);
  EXPECT_TRUE(Model()->GetWarningText().isEmpty());
  EXPECT_TRUE(Text("GetScript").contains(QStringLiteral("Two.")));
  EXPECT_TRUE(frame.document.IsModified());
}

TEST_F(DocumentAutomationTest, CustomPropertiesAreAddedReplacedAndRemoved) {
  // A new name answers 1, and a name already present answers 999 and has its value replaced. The
  // count of 2 below shows that no second entry was made.
  EXPECT_EQ(Int("CreateCustomProperty", {QStringLiteral("Owner"), QStringLiteral("Ann")}), 1);
  EXPECT_EQ(Int("CreateCustomProperty", {QStringLiteral("Owner"), QStringLiteral("Bob")}), 999);
  EXPECT_EQ(Int("CreateCustomProperty", {QStringLiteral("Stage"), QStringLiteral("Draft")}), 1);
  EXPECT_EQ(Int("GetCustomPropertyCount"), 2);
  EXPECT_EQ(Text("GetCustomPropertyValue", {QStringLiteral("Owner")}), QStringLiteral("Bob"));
  // Names are compared with their case, so owner does not find Owner and gives an empty string.
  EXPECT_EQ(Text("GetCustomPropertyValue", {QStringLiteral("owner")}), QString());
  // Numbers start at 1. Both 0 and a number past the end give the text none.
  EXPECT_EQ(Text("GetCustomPropertyName", {2}), QStringLiteral("Stage"));
  EXPECT_EQ(Text("GetCustomPropertyName", {3}), QStringLiteral("none"));
  // This member changes existing properties only. For an unknown name it answers 0 and adds
  // nothing.
  EXPECT_EQ(Int("SetCustomProperty", {QStringLiteral("Missing"), QStringLiteral("x")}), 0);
  EXPECT_EQ(Int("SetCustomProperty", {QStringLiteral("Stage"), QStringLiteral("Final")}), 1);
  EXPECT_EQ(Text("GetCustomPropertyValue", {QStringLiteral("Stage")}), QStringLiteral("Final"));
  EXPECT_EQ(Int("DeleteCustomProperty", {QStringLiteral("Stage")}), 1);
  // The property is gone after the first call, so the second answers -1.
  EXPECT_EQ(Int("DeleteCustomProperty", {QStringLiteral("Stage")}), -1);
  EXPECT_EQ(Int("GetCustomPropertyCount"), 1);
}

TEST_F(DocumentAutomationTest, LoadDocumentReadsDocumentsAndRefusesTheOthersUnchanged) {
  const QString saved = folder + "/saved.vrd";
  EXPECT_EQ(Int("SaveAsCopy", {saved}), 1);
  // A copy does not become the document's own file, so the path stays empty.
  EXPECT_TRUE(frame.document.GetPathName().isEmpty());
  const QString plain = folder + "/plain.xvd";
  // Writes the bare document stream with no compound file around it, the second form that
  // LoadDocument must accept.
  WriteFile(plain, WriteDocumentStream(frame.Layers()).contents);

  Archive newer;
  // The layer claims a version one above the newest known. It is wrapped in a proper compound file
  // below, so the version is the reason it is refused.
  AppendLayer(newer, kCurrentFileVersion + 1, {}, false);
  CompoundFileWriter newerFile;
  newerFile.AddStream("Contents", newer.Data());
  WriteFile(folder + "/newer.vrd", newerFile.ToBytes());
  WriteFile(folder + "/damaged.vrd", QByteArray("not a document at all"));

  // The two good files come first. After them follow a newer version, bytes that are no document,
  // a missing file, a folder, an empty path and a path of 5000 characters.
  const struct {
    QString path;
    int result;
  } cases[] = {
      {saved, 0},
      {plain, 0},
      {folder + "/newer.vrd", -1},
      {folder + "/damaged.vrd", -1},
      {folder + "/missing.vrd", -1},
      {folder, -1},
      {QString(), -1},
      {QString(5000, QLatin1Char('x')), -1},
  };
  for (const auto& c : cases) {
    // Cut to 80 characters, so the long path does not flood the failure message.
    SCOPED_TRACE(c.path.left(80).toStdString());
    // Each row starts with a single box. A load that worked shows three and a refused one must
    // still show this one, so a half-read file cannot pass.
    ASSERT_EQ(Int("CreateDiagramFromText", {QStringLiteral("Title\r\n\r\nOnly.\r\n")}), 0);
    EXPECT_EQ(Int("LoadDocument", {c.path}), c.result);
    EXPECT_EQ(Int("GetBoxCount"), c.result == 0 ? 3 : 1);
    EXPECT_TRUE(frame.document.GetPathName().isEmpty());
  }
}

TEST_F(DocumentAutomationTest, ImportLayerAnswersWhetherTheLayerHoldsBoxes) {
  const QString saved = folder + "/layers.vrd";
  ASSERT_EQ(Int("SaveAsCopy", {saved}), 1);
  WriteFile(folder + "/damaged.vrd", QByteArray("not a document at all"));
  // The document is emptied first, so the boxes counted after the import can only come from the
  // file.
  ASSERT_EQ(Int("ClearAll"), 0);
  EXPECT_EQ(Int("ImportLayer", {folder + "/damaged.vrd"}), -1);
  // The damaged file is reported to the user once, besides the -1 for the caller.
  EXPECT_EQ(frame.notice.messages.size(), 1u);
  EXPECT_EQ(Int("ImportLayer", {QString()}), -1);
  EXPECT_EQ(Int("ImportLayer", {saved}), 0);
  EXPECT_EQ(Int("GetBoxCount"), 3);
  // The import fills the layer that is there and does not add another.
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
}

TEST_F(DocumentAutomationTest, SaveAndExportsWriteFilesOrSayTheyFailed) {
  // The document has no path yet, so there is nowhere to save and no dialog to ask.
  EXPECT_EQ(Int("Save"), -1);
  const QString path = folder + "/doc.vrd";
  ASSERT_TRUE(frame.document.OnSaveDocument(path));
  Result("SetPagination", {true});
  EXPECT_EQ(Int("Save"), 0);
  EXPECT_FALSE(frame.document.IsModified());

  const QString text = folder + "/script.txt";
  EXPECT_EQ(Int("ExportToText", {text}), 0);
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Second."));
  // The folder does not exist. The export fails and is not expected to create it.
  EXPECT_EQ(Int("ExportToText", {folder + "/missing/script.txt"}), -1);
  EXPECT_EQ(Int("ExportToText", {QString()}), -1);
  EXPECT_EQ(Int("ExportToGraphics", {QString(), 0}), -1);
  EXPECT_EQ(Int("ExportToGraphics", {folder + "/diagram.emf", 0}), 0);
  // A result of 0 alone would not show that anything was written, so the size is checked as well.
  EXPECT_GT(QFileInfo(folder + "/diagram.emf").size(), 0);
  EXPECT_EQ(Int("ExportToGraphics", {folder + "/missing/diagram.emf", 1}), -1);
}

TEST_F(DocumentAutomationTest, ExportToHtmlChecksItsArgumentsAndPublishesTheCurrentLayerAsLayerOne) {
  const QString out = folder + "/out";
  ASSERT_TRUE(QDir().mkdir(out));
  // The page's name comes from the document's file name, so a document without one cannot be
  // published.
  EXPECT_EQ(Int("ExportToHTML", {out, 1, 1, 3, 100}), -1) << "a document never saved";
  ASSERT_TRUE(frame.document.OnSaveDocument(folder + "/MyDoc.vrd"));
  // Each row differs from {out, 0, 0, 0, 75} in a single argument, so the row names the check that
  // failed.
  const struct {
    QVariantList arguments;
  } cases[] = {
      {{out, 0, 0, 0, 80}},
      {{out, 2, 0, 0, 75}},
      {{out, 0, -1, 0, 75}},
      {{out, 0, 0, 4, 75}},
      {{out + "/none", 0, 0, 0, 75}},
      {{QString(), 0, 0, 0, 75}},
      {{folder + "/MyDoc.vrd", 0, 0, 0, 75}},  // a file, not a folder
  };
  for (const auto& c : cases) EXPECT_EQ(Int("ExportToHTML", c.arguments), -1);
  // The arguments must be checked before the first file is made; a refusal half-way would leave
  // something here.
  EXPECT_TRUE(QDir(out).isEmpty()) << "nothing written";

  EXPECT_EQ(Int("ExportToHTML", {out, 0, 1, 2, 50}), 0);
  // The name is the document's in capitals with the layer's number in two digits, so MyDoc gives
  // MYDOC_LAYER01.
  EXPECT_TRUE(QFileInfo::exists(out + "/MYDOC_LAYER01.HTML"));
  EXPECT_FALSE(QImage(out + "/MYDOC_LAYER01.JPG").isNull());
  EXPECT_FALSE(frame.document.IsModified()) << "publishing leaves the document as it was";
  // A page that cannot be written: a directory stands in its place.
  QFile::remove(out + "/MYDOC_LAYER01.HTML");
  // The page had to be removed first, because mkdir fails where a file of that name stands.
  ASSERT_TRUE(QDir().mkdir(out + "/MYDOC_LAYER01.HTML"));
  EXPECT_EQ(Int("ExportToHTML", {out, 0, 1, 2, 50}), -1);
}

// --- Selection and navigation.

TEST_F(DocumentAutomationTest, SelectObjectAndSelectAllCheckKindsAndPositions) {
  // Positions run from 0 to boxes - 1, so this value is itself the first one out of range.
  const int boxes = Int("GetBoxCount");
  // The rows build on each other. SelectAll selects the boxes, the refused AddSelection must leave
  // them selected, and the last two rows read that selection. Kind 3 is valid but has no objects
  // here, so the fault lies with the position and not the kind.
  const struct {
    const char* member;
    QVariantList arguments;
    int result;
    int error;
  } cases[] = {
      {"SelectObject", {6, 0}, -1, kErrorInvalidObjectType},
      {"SelectObject", {7, 0}, -1, kErrorInvalidObjectType},
      {"SelectObject", {-1, 0}, -1, kErrorInvalidObjectType},
      {"SelectObject", {0, boxes}, -1, kErrorInvalidObjectId},
      {"SelectObject", {0, -1}, -1, kErrorInvalidObjectId},
      {"SelectObject", {3, 0}, -1, kErrorInvalidObjectId},
      {"SelectObject", {1, 0}, 0, 0},
      {"SelectObject", {0, 0}, 0, 0},
      {"SelectAll", {6}, -1, kErrorInvalidObjectType},
      {"SelectAll", {0}, 0, 0},
      {"AddSelection", {boxes}, -1, kErrorInvalidObjectId},
      {"GetSelectionCount", {}, boxes, 0},
      {"GetSelectionType", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    SetLastError(kUntouched);
    EXPECT_EQ(Int(c.member, c.arguments), c.result);
    EXPECT_EQ(LastError(), c.error);
  }
  // A refused SelectObject does not restore the earlier selection: count, id and type all answer
  // as if nothing were selected.
  Result("SelectObject", {0, boxes});
  EXPECT_EQ(Int("GetSelectionCount"), 0);
  EXPECT_EQ(Int("GetSelectionId"), -1);
  EXPECT_EQ(Int("GetSelectionType"), -1);
  // AddSelection only extends a selection. Position 0 exists, but with nothing selected the call
  // is refused with an error of its own.
  EXPECT_EQ(Int("AddSelection", {0}), -1);
  EXPECT_EQ(LastError(), kErrorObjectNotSelected);
}

TEST_F(DocumentAutomationTest, AddSelectionTogglesAnObject) {
  ASSERT_EQ(Int("SelectObject", {0, Position("Ask?")}), 0);
  EXPECT_EQ(Int("GetSelectionId"), Position("Ask?"));
  EXPECT_EQ(Int("AddSelection", {Position("First.")}), 0);
  EXPECT_EQ(Int("GetSelectionCount"), 2);
  // The same call again takes the box out, while the box selected first stays.
  EXPECT_EQ(Int("AddSelection", {Position("First.")}), 0);
  EXPECT_EQ(Int("GetSelectionCount"), 1);
  EXPECT_TRUE(frame.BoxOf("Ask?")->IsSelected());
}

TEST_F(DocumentAutomationTest, WalksFollowTheBoxTree) {
  // Box numbers run from 1 to the box count, so the values just outside both ends are refused.
  EXPECT_FALSE(Bool("SelectBox", {0}));
  EXPECT_FALSE(Bool("SelectBox", {Int("GetBoxCount") + 1}));
  // Nothing is current yet, so there is no box whose child could be found.
  EXPECT_FALSE(Bool("SelectChild"));
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  EXPECT_FALSE(Bool("SelectParent"));
  EXPECT_TRUE(Bool("SelectChild"));
  EXPECT_EQ(Int("GetSelectedBox"), Id("First."));
  // First is the first of two siblings. The refused step must leave it current, or the step to the
  // next sibling would fail as well.
  EXPECT_FALSE(Bool("SelectPrevSibling"));
  EXPECT_TRUE(Bool("SelectNextSibling"));
  EXPECT_EQ(Int("GetSelectedBox"), Id("Second."));
  EXPECT_FALSE(Bool("SelectNextSibling"));
  EXPECT_TRUE(Bool("SelectPrevSibling"));
  EXPECT_TRUE(Bool("SelectParent"));
  EXPECT_EQ(Int("GetSelectedBox"), Id("Ask?"));
  EXPECT_TRUE(Bool("SelectClusterBoxes"));
  // The cluster of the top box is the box itself and its two branches.
  EXPECT_EQ(Int("GetSelectionCount"), 3);
  EXPECT_TRUE(Bool("SelectHeadHierarchy"));
  EXPECT_EQ(Int("GetSelectedBox"), 1);

  ASSERT_TRUE(Bool("SelectBox", {Id("First.")}));
  EXPECT_TRUE(Bool("SelectLikeBoxes"));
  // The box that the search started from stays current, and the boxes like it are selected along
  // with it.
  EXPECT_EQ(Int("GetSelectedBox"), Id("First."));
  EXPECT_TRUE(frame.BoxOf("Second.")->IsSelected());
  EXPECT_TRUE(Bool("SelectAllBoxes"));
  EXPECT_EQ(Int("GetSelectionCount"), 3);
}

TEST_F(DocumentAutomationTest, LinesAreFoundBetweenFromAndWithinBoxes) {
  ASSERT_EQ(Int("GetLineCount"), 2);
  // There is no box number 0, so the call answers false. This differs from two valid boxes without
  // a line, further down.
  EXPECT_FALSE(Bool("SelectLine", {0, 1}));
  EXPECT_TRUE(Bool("SelectLine", {Id("Ask?"), Id("First.")}));
  const short line = static_cast<short>(Int("GetSelectedLine"));
  // Lines are numbered from 1 too, so a real line cannot give 0.
  ASSERT_GT(line, 0);
  auto* current = static_cast<ConnectorLine*>(Current());
  EXPECT_EQ(current->GetStartBox(), frame.BoxOf("Ask?"));
  EXPECT_EQ(current->GetEndBox(), frame.BoxOf("First."));
  // The getters answer only for their own kind, so with a line current the box getter gives -1.
  EXPECT_EQ(Int("GetSelectedBox"), -1);
  EXPECT_EQ(Int("GetSelectionType"), 1);

  // Both numbers are valid, so the answer is true although no line joins a box to itself. A caller
  // learns that nothing was found from the empty selection.
  EXPECT_TRUE(Bool("SelectLine", {1, 1}));
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Bool("SelectGoTo", {Int("GetBoxCount"), 1}));
  EXPECT_EQ(Int("GetSelectedGoTo"), -1);

  EXPECT_TRUE(Bool("SelectLinesFromBox", {Id("Ask?")}));
  EXPECT_EQ(Int("GetSelectionCount"), 2);
  EXPECT_GT(Int("GetSelectedLine"), 0);
  EXPECT_TRUE(Bool("SelectLinesToBox", {Id("Second.")}));
  EXPECT_EQ(Int("GetSelectionCount"), 1);
  EXPECT_EQ(static_cast<ConnectorLine*>(Current())->GetEndBox(), frame.BoxOf("Second."));
  // No line leads to the top box. The answer is again true, with nothing current.
  EXPECT_TRUE(Bool("SelectLinesToBox", {Id("Ask?")}));
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Bool("SelectClusterLines", {Id("Ask?")}));
  EXPECT_EQ(Int("GetSelectionCount"), 2);
  EXPECT_TRUE(Bool("SelectClusterLines", {Id("First.")}));
  EXPECT_EQ(Int("GetSelectionCount"), 1);
  EXPECT_FALSE(Bool("SelectClusterLines", {99}));

  // Positions from 0 here, unlike the numbers from 1 in the SelectLine calls above.
  EXPECT_EQ(Int("ConnectBoxes", {Position("Second."), 99, 0}), -1);
  EXPECT_EQ(LastError(), kErrorInvalidBoxId);
  EXPECT_EQ(Int("ConnectBoxes", {Position("Second."), Position("Ask?"), 0x12}), 0);
  EXPECT_EQ(LastError(), 0);
  // A connection from a branch back up to the top box is counted as a GoTo and not as a line of
  // the tree.
  EXPECT_EQ(Int("GetGoToCount"), 1);
  EXPECT_TRUE(Bool("SelectGoTo", {Id("Second."), Id("Ask?")}));
  EXPECT_EQ(Int("GetSelectedGoTo"), 1);
  EXPECT_EQ(Int("GetSelectionType"), 2);
  EXPECT_TRUE(Bool("SelectGoTosFromBox", {Id("Second.")}));
  EXPECT_EQ(Int("GetSelectedGoTo"), 1);
  EXPECT_TRUE(Bool("SelectGotosToBox", {Id("Ask?")}));
  EXPECT_EQ(Int("GetSelectedGoTo"), 1);
}

TEST_F(DocumentAutomationTest, FreeObjectsAndTheTitleAreSelectedByNumber) {
  AddFreeShape();
  EXPECT_EQ(Int("GetFreeBoxCount"), 1);
  EXPECT_EQ(Int("GetFreeLineCount"), 0);
  // There is one free shape, so number 2 is past the end.
  EXPECT_FALSE(Bool("SelectFreeBox", {2}));
  EXPECT_FALSE(Bool("SelectFreeLine", {1}));
  EXPECT_TRUE(Bool("SelectFreeBox", {1}));
  EXPECT_EQ(Int("GetSelectedFreeBox"), 1);
  // With a free box current, the getters of the other kinds answer -1.
  EXPECT_EQ(Int("GetSelectedBox"), -1);
  EXPECT_EQ(Int("GetSelectedFreeLine"), -1);
  EXPECT_EQ(Int("GetSelectionType"), 3);
  EXPECT_TRUE(Bool("SelectTitle"));
}

// The same two calls are made first with the editor shown and then with the outline, so the only
// difference is the view.
TEST_F(DocumentAutomationTest, ExpandAndCollapseOnlyWhileTheOutlineShows) {
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  Box* boss = frame.BoxOf("Ask?");
  const int state = boss->GetExpandState();
  EXPECT_FALSE(Bool("Collapse"));
  EXPECT_FALSE(Bool("Expand"));
  EXPECT_EQ(boss->GetExpandState(), state);

  frame.ShowRightView(frame.outline);
  // The box has a nonzero expand state from the start. In that state Expand has nothing to do and
  // answers false, while Collapse works.
  ASSERT_NE(state, 0);
  EXPECT_FALSE(Bool("Expand"));
  EXPECT_TRUE(Bool("Collapse"));
  // Lets work that the collapse may have queued finish before the selection is changed.
  RunEventLoop();
  Result("SelectUnfitedTextBoxes");
  Result("SelectBox", {Id("Ask?")});
  EXPECT_NE(Current(), nullptr);
}

// --- Object properties.

TEST_F(DocumentAutomationTest, StyleSettersNeedACurrentObjectOfTheirKind) {
  // Shape numbers start at 0, so the count is the first number that does not exist.
  const int shapes = GetShapeLibrary().GetShapeCount();
  // The upper rows report that nothing is selected, and the lower ones leave the error code alone.
  // GrowBoxToText looks at its argument first, so 3 is refused as an adjustment before the missing
  // selection matters.
  const struct {
    const char* member;
    QVariantList arguments;
    int result;
    int error;
  } nothingCurrent[] = {
      {"SetBoxShape", {0}, -1, kErrorObjectNotSelected},
      {"SetFillColor", {0}, -1, kErrorObjectNotSelected},
      {"SetPenColor", {0}, -1, kErrorObjectNotSelected},
      {"GetBoxColor", {}, -1, kErrorObjectNotSelected},
      {"GetBoxBorderWidth", {}, -1, kErrorObjectNotSelected},
      {"SetBoxBorderWidth", {2}, 1, kErrorObjectNotSelected},
      {"AddAttachment", {QStringLiteral("a"), QString(), QString()}, -1, kErrorObjectNotSelected},
      {"GetAttachmentCount", {}, -1, kErrorObjectNotSelected},
      {"GrowBoxToText", {3}, -1, kErrorInvalidAdjustmentId},
      {"GetBoxShape", {}, -1, kUntouched},
      {"GetClusterStyle", {}, -1, kUntouched},
      {"GetLineType", {}, 0, kUntouched},
      {"SetLineType", {1}, 0, kUntouched},
      {"SetBoxSize", {1, 1}, 0, kUntouched},
      {"SetArtist", {11}, 0, kUntouched},
  };
  for (const auto& c : nothingCurrent) {
    SCOPED_TRACE(c.member);
    SetLastError(kUntouched);
    EXPECT_EQ(Int(c.member, c.arguments), c.result);
    EXPECT_EQ(LastError(), c.error);
  }

  // Something is selected now, but it is a line. That gives another error than having nothing
  // selected.
  ASSERT_TRUE(Bool("SelectLine", {Id("Ask?"), Id("First.")}));
  EXPECT_EQ(Int("SetBoxShape", {0}), -1);
  EXPECT_EQ(LastError(), kErrorInvalidSelectedObject);
  EXPECT_EQ(Int("RemoveAttachment", {0}), -1);
  EXPECT_EQ(LastError(), kErrorInvalidSelectedObject);

  ASSERT_TRUE(Bool("SelectBox", {Id("First.")}));
  EXPECT_EQ(Int("SetBoxShape", {shapes}), -1);
  EXPECT_EQ(LastError(), kErrorInvalidShapeId);
  EXPECT_EQ(Int("SetBoxShape", {0}), 0);
  EXPECT_EQ(Int("GetBoxShape"), 0);
  EXPECT_EQ(Int("SetFillColor", {0x102030}), 0);
  EXPECT_EQ(Int("GetBoxColor"), 0x102030);
  EXPECT_TRUE(Bool("SetBoxBorderColor", {0x0000FF}));
  EXPECT_EQ(Int("GetBoxBorderColor"), 0x0000FF);
  EXPECT_TRUE(Bool("SetBoxBorderWidth", {3}));
  EXPECT_EQ(Int("GetBoxBorderWidth"), 3);
  EXPECT_TRUE(Bool("SetBoxBorderStyle", {2}));
  EXPECT_EQ(Int("GetBoxBorderStyle"), 2);
  // Success writes 0, so the error from the refused shape number above is gone.
  EXPECT_EQ(LastError(), 0);
}

TEST_F(DocumentAutomationTest, LineTypesSkipStoredCodeTwo) {
  // Types 0 and 1 are stored as they are, and from 2 on the stored code is one higher: type 2 is
  // stored as 3 and type 4 as 5.
  const struct {
    int type;
    int stored;
  } mapping[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}};
  for (const auto& m : mapping) {
    EXPECT_EQ(DocumentAutomation::LineTypeToStoredCode(m.type), m.stored);
    EXPECT_EQ(DocumentAutomation::StoredCodeToLineType(m.stored), m.type);
  }
  // The setter's mapping does not produce stored code 2, but a line may hold it. It reads as type
  // 1, the same as stored code 1.
  EXPECT_EQ(DocumentAutomation::StoredCodeToLineType(2), 1);

  ASSERT_TRUE(Bool("SelectLine", {Id("Ask?"), Id("First.")}));
  auto* line = static_cast<ConnectorLine*>(Current());
  EXPECT_TRUE(Bool("SetLineType", {2}));
  EXPECT_EQ(line->GetAttributes().GetKind(), 3);
  EXPECT_EQ(Int("GetLineType"), 2);
  // Written straight into the line, because SetLineType cannot bring about this code.
  line->GetAttributes().Set(LineAttributes::Field::Kind, 2);
  EXPECT_EQ(Int("GetLineType"), 1);
  EXPECT_TRUE(Bool("SetLineText", {QStringLiteral("yes")}));
  EXPECT_EQ(Text("GetLineText"), QStringLiteral("yes"));
  EXPECT_TRUE(Bool("SetLineArrow", {2}));
  EXPECT_TRUE(Bool("ShowLine", {false}));
  EXPECT_FALSE(line->IsShown());
  EXPECT_TRUE(Bool("SetLineWidth", {2}));
  EXPECT_EQ(Int("GetLineWidth"), 2);

  // With a box current, the getters fall back to 0 or empty text and the setters answer false.
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  EXPECT_EQ(Int("GetLineType"), 0);
  EXPECT_FALSE(Bool("SetLineType", {1}));
  EXPECT_FALSE(Bool("ShowLine", {true}));
  EXPECT_TRUE(Text("GetLineText").isEmpty());
}

TEST_F(DocumentAutomationTest, SizesClusterStylesTextsAndNotes) {
  ASSERT_TRUE(Bool("SelectBox", {Id("First.")}));
  Box* first = frame.BoxOf("First.");
  ASSERT_TRUE(Bool("SetBoxSize", {40, 20}));
  // The 40 lands in the half size, so SetBoxSize measures from the centre to the edge and not
  // across the box.
  EXPECT_EQ(first->GetHalfSize().cx, 40);
  const int shapeNumber = first->GetFormat().Get(BoxFormat::Field::ShapeNumber);
  EXPECT_TRUE(Bool("SetClusterStyle", {47}));
  // Style 47 is stored as assistant style 2 and leaves the shape number alone. GetClusterStyle
  // reads the shape number, so it still gives the earlier value, while style 3 below does come
  // back as 3.
  EXPECT_EQ(first->GetFormat().Get(BoxFormat::Field::AssistantStyle), 2);
  EXPECT_EQ(Int("GetClusterStyle"), shapeNumber);
  EXPECT_TRUE(Bool("SetClusterStyle", {3}));
  EXPECT_EQ(Int("GetClusterStyle"), 3);

  EXPECT_TRUE(Bool("SetBoxNotes", {QStringLiteral("Ask the owner")}));
  EXPECT_EQ(Text("GetBoxNotes"), QStringLiteral("Ask the owner"));
  EXPECT_TRUE(Bool("SetBoxText", {QStringLiteral("Renamed.")}));
  // The branch keeps its label, in the script and in the diagram alike.
  EXPECT_EQ(Text("GetBoxText"), QStringLiteral("(Yes) Renamed."));
  EXPECT_TRUE(Text("GetScript").contains(QStringLiteral("Renamed.")));
  EXPECT_NE(frame.BoxOf("Renamed."), nullptr);

  AddFreeShape();
  // A free shape has text and a size, but it takes no notes and no cluster style, so those setters
  // answer false.
  ASSERT_TRUE(Bool("SelectFreeBox", {1}));
  EXPECT_TRUE(Bool("SetBoxText", {QStringLiteral("Free text")}));
  EXPECT_EQ(Text("GetBoxText"), QStringLiteral("Free text"));
  EXPECT_TRUE(Text("GetBoxNotes").isEmpty());
  EXPECT_FALSE(Bool("SetBoxNotes", {QStringLiteral("x")}));
  EXPECT_FALSE(Bool("SetClusterStyle", {1}));
  EXPECT_TRUE(Bool("SetBoxSize", {30, 15}));
  EXPECT_EQ(Out("GetBoxSize"), (QVariantList{QVariant::fromValue<short>(30), QVariant::fromValue<short>(15)}));
}

TEST_F(DocumentAutomationTest, AttachmentsOfTheCurrentBox) {
  // Stands in for the launcher, so LaunchAttachment records the path and starts nothing.
  test::AutomationLauncherRecorder launcher;
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  // The word NONE stands for an empty value, as a parameter here and as a description in the next
  // call. Both read back as empty text.
  EXPECT_EQ(Int("AddAttachment", {QStringLiteral("https://example.org/a"), QStringLiteral("NONE"), QString()}), 0);
  EXPECT_EQ(Int("AddAttachment", {QStringLiteral("/bin/true"), QStringLiteral("-v"), QStringLiteral("NONE")}), 0);
  EXPECT_EQ(Int("GetAttachmentCount"), 2);
  EXPECT_EQ(Int("GetAttachmentsNumber"), 2);
  EXPECT_TRUE(Text("GetAttachmentParam", {0}).isEmpty());
  // Despite its name this member gives the parameters and not the path. SetAttachment below
  // changes the same field.
  EXPECT_EQ(Text("GetAttachment", {1}), QStringLiteral("-v"));
  EXPECT_TRUE(Text("GetAttachmentDescription", {1}).isEmpty());
  EXPECT_TRUE(Text("GetAttachmentDescription", {5}).isEmpty());
  EXPECT_EQ(Int("SetAttachmentDescription", {0, QString()}), 0);
  EXPECT_EQ(Int("SetAttachmentDescription", {0, QStringLiteral("Home page")}), 0);
  EXPECT_EQ(Text("GetAttachmentDescription", {0}), QStringLiteral("Home page"));
  // Attachments are counted from 0. With two of them, 2 is one past the end and is refused, as is
  // -1.
  EXPECT_EQ(Int("SetAttachmentParam", {2, QStringLiteral("x")}), -1);
  EXPECT_EQ(Int("SetAttachmentParam", {-1, QStringLiteral("x")}), -1);
  EXPECT_TRUE(Bool("SetAttachment", {1, QStringLiteral("-q")}));
  EXPECT_EQ(Text("GetAttachmentParam", {1}), QStringLiteral("-q"));

  EXPECT_FALSE(Bool("LaunchAttachment", {2}));
  EXPECT_TRUE(Bool("LaunchAttachment", {1}));
  EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("/bin/true")});

  // An index that names no attachment also answers 0 and removes nothing, so the count has to be
  // read to see the effect. The index -1 is special and removes them all.
  EXPECT_EQ(Int("RemoveAttachment", {-2}), 0);
  EXPECT_EQ(Int("RemoveAttachment", {2}), 0);
  EXPECT_EQ(Int("GetAttachmentCount"), 2);
  EXPECT_EQ(Int("RemoveAttachment", {0}), 0);
  // The later attachment has moved up to index 0.
  EXPECT_EQ(Text("GetAttachment", {0}), QStringLiteral("-q"));
  EXPECT_EQ(Int("RemoveAttachment", {-1}), 0);
  EXPECT_EQ(Int("GetAttachmentCount"), 0);
}

TEST_F(DocumentAutomationTest, PicturesGoIntoFramesByTheirEnding) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder + "/red.bmp", "BMP"));
  ASSERT_TRUE(image.save(folder + "/red.Jpg", "JPG"));
  // A proper JPEG file that is refused all the same, since the ending .jpeg is not accepted. The
  // case of the ending does not matter, as red.Jpg shows.
  ASSERT_TRUE(image.save(folder + "/red.jpeg", "JPG"));
  const struct {
    QString path;
    bool inserted;
  } cases[] = {
      {folder + "/red.bmp", true},   {folder + "/red.Jpg", true},  {folder + "/red.jpeg", false},
      {folder + "/none.bmp", false}, {folder + "/red.png", false}, {QString(), false},
  };
  int frames = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(Bool("InsertPicture", {c.path, 10, 10, 110, 90}), c.inserted);
    frames += c.inserted ? 1 : 0;
    // Checked after refusals too: a picture that could not be read must not leave an empty frame
    // behind.
    EXPECT_EQ(Int("GetFreeBoxCount"), frames);
  }
  ASSERT_TRUE(Bool("SelectFreeBox", {1}));
  auto* picture = static_cast<FreeShape*>(Current());
  EXPECT_EQ(picture->GetShapeType(), FreeShapeType::Picture);
  EXPECT_GT(picture->GetPictureIndex(), 0);
}

// --- The clipboard.

TEST_F(DocumentAutomationTest, BoxesGoThroughTheClipboardWithTheScript) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  EXPECT_FALSE(Bool("CopyObject"));
  ASSERT_TRUE(Bool("SelectBox", {Id("Second.")}));
  EXPECT_TRUE(Bool("CopyObject"));
  ASSERT_NE(clipboard->mimeData(), nullptr);
  // A copy offers the private format for pasting into a diagram and plain script text for other
  // programs.
  EXPECT_TRUE(clipboard->mimeData()->hasFormat(GetPrivateClipboardFormat()));
  EXPECT_TRUE(clipboard->mimeData()->text().contains(QStringLiteral("Second.")));

  EXPECT_TRUE(Bool("CutObject"));
  // The box count and the script are read only after queued work has run, both after the cut and
  // after the paste.
  RunEventLoop();
  EXPECT_EQ(Int("GetBoxCount"), 2);
  EXPECT_FALSE(Text("GetScript").contains(QStringLiteral("Second.")));

  // The box that was cut can no longer be the current one, so a box is selected for the paste to
  // work from.
  ASSERT_TRUE(Bool("SelectBox", {Id("Ask?")}));
  EXPECT_TRUE(Bool("PasteObject"));
  RunEventLoop();
  EXPECT_EQ(Int("GetBoxCount"), 3);
  EXPECT_TRUE(Text("GetScript").contains(QStringLiteral("Second.")));
}

TEST_F(DocumentAutomationTest, CopyingAnEmbeddedObjectOnlyEmptiesTheClipboard) {
  auto* item = new CS_OLECLT_ITEM;
  item->SetRect(Rect(0, 0, 50, 50));
  Model()->GetOleObjects()->Add(item);
  frame.Controller().GetSelection().SelectObject(item, 0);
  ASSERT_EQ(Current(), item);
  // Known contents, so the empty clipboard afterwards can be put down to the copy, although it
  // answered false.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept?"));
  EXPECT_FALSE(Bool("CopyObject"));
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // No data object at all counts as empty too, and is tested first so that formats is not called
  // on null.
  EXPECT_TRUE(!mime || mime->formats().isEmpty());
}

TEST_F(DocumentAutomationTest, FreeObjectsAreCopiedCutWithUndoAndPasted) {
  AddFreeShape();
  ASSERT_TRUE(Bool("SelectFreeBox", {1}));
  EXPECT_TRUE(Bool("CopyObject"));
  EXPECT_TRUE(Bool("PasteObject"));
  EXPECT_EQ(Int("GetFreeBoxCount"), 2);
  ASSERT_TRUE(Bool("SelectFreeBox", {1}));
  EXPECT_TRUE(Bool("CutObject"));
  EXPECT_EQ(Int("GetFreeBoxCount"), 1);
  // The cut is one undo step, so a single Undo brings the shape back.
  frame.document.OnCommand(kDocCmdUndo);
  EXPECT_EQ(Int("GetFreeBoxCount"), 2);
}

TEST_F(DocumentAutomationTest, ClipboardDataOfOtherProgramsIsCheckedBeforeItIsRead) {
  // Lengths are given because the blocks hold zero bytes, where a plain string would end. The last
  // block is a single byte, too short for even one 32-bit value.
  const QByteArray blocks[] = {
      QByteArray("\x01\x00\x00\x00\xff\xff\xff\x7f", 8),
      QByteArray("\x03\x00\x00\x00\x02\x00\x00\x00garbage", 15),
      QByteArray("\x01", 1),
  };
  for (const QByteArray& block : blocks) {
    // Not deleted here: setMimeData passes ownership to the clipboard.
    auto* mime = new QMimeData;
    mime->setData(GetPrivateClipboardFormat(), block);
    QGuiApplication::clipboard()->setMimeData(mime);
    EXPECT_FALSE(Bool("PasteObject"));
    // Checked after each block, since a paste that fails half-way could already have added
    // something.
    EXPECT_EQ(Int("GetBoxCount"), 3);
    EXPECT_EQ(Int("GetFreeBoxCount"), 0);
  }
}

// --- Any member with any arguments.

TEST_F(DocumentAutomationTest, RandomCallsNeverCrash) {
  // LaunchAttachment is among the members that may be drawn, and with the recorder in place it
  // starts no real program.
  test::AutomationLauncherRecorder launcher;
  // This setting is static, so random calls could change it for the whole process. It is kept here
  // and put back at the end.
  const bool snapToGrid = MouseTracker::IsSnapToGrid();
  // Members that write files at a path, print or close the window are left
  // out: their argument checks have tables of their own.
  const std::set<QString> excluded = {"Save",         "SaveAsCopy", "ExportToText", "ExportToGraphics",
                                      "PrintDiagram", "PrintText",  "PrintData",    "PrintToPDF",
                                      "Close",        "SetVisible", "LoadDocument", "ImportLayer"};
  const std::span<const DispatchEntry> table = GetDocumentDispatchTable();
  // The fixed seed gives the same calls in each run, so a failure can be repeated.
  QRandomGenerator random(52);
  // Values around the limits of short and int, both truth values, an empty and a very long text, a
  // fraction and an invalid variant. Most members get some that do not fit their parameters, so
  // refusal is exercised as much as the calls.
  const QVariant values[] = {0,
                             1,
                             -1,
                             2,
                             3,
                             45,
                             32767,
                             -32768,
                             65536,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(),
                             true,
                             false,
                             QString(),
                             QStringLiteral("Title\r\n\r\nA.\r\n\tB.\r\n"),
                             QString(70000, QLatin1Char('z')),
                             QStringLiteral("NONE"),
                             2.5,
                             QVariant()};
  for (int call = 0; call < 3000; ++call) {
    const DispatchEntry& entry = table[random.bounded(static_cast<quint32>(table.size()))];
    // An excluded member uses up its turn, so fewer than 3000 calls are made.
    if (excluded.count(QString::fromLatin1(entry.name))) continue;
    QVariantList arguments;
    // Mostly as many arguments as the member takes, sometimes any number.
    const int count = random.bounded(5u) ? InArgumentCount(entry.name) : static_cast<int>(random.bounded(6u));
    for (int i = 0; i < count; ++i) arguments.append(values[random.bounded(static_cast<quint32>(std::size(values)))]);
    // The answer is ignored, because a refusal is as good as a call here. Calling by id also
    // reaches both entries that share a name.
    Dispatcher().Invoke(entry.id, arguments);
    // Queued work runs now and then in between, so it meets the states that later calls leave, and
    // not only the final one.
    if (call % 50 == 0) RunEventLoop();
  }
  RunEventLoop();
  MouseTracker::SetSnapToGrid(snapToGrid);
  // Getting this far is the result; there is nothing else to compare.
  SUCCEED();
}

}  // namespace
}  // namespace vorrel::test
