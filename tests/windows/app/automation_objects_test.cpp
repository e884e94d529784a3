// The application objects and the previous version's document object in the
// running program: every dispatch id with its name, argument types and
// result, the effects on the documents and windows, the application lock,
// and the class factories in the order of the globals and the registry.

#include "engine/app/application_lock.h"
#include "engine/app/class_factory.h"
#include "engine/document/document_automation.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/selection.h"
#include "support/child_process.h"
#include "windows/app/auto_lim_application.h"
#include "windows/app/automation_factories.h"
#include "windows/app/yarb_document.h"
#include "windows/app/zorb_application.h"
#include "zorb_app_fixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>

#include <sys/stat.h>

namespace vorrel::test {
namespace {

// What a member without effect must leave as it was.
struct DocumentState {
  QString script;
  int layers = 0;
  // Compared by address only and never followed, so a member that switches to another layer's
  // model shows up even when both models hold the same text.
  const DiagramModel* current = nullptr;
  bool modified = false;
  CustomPropertyList properties;
  int boxes = 0;
  int selected = 0;
  int artist = 0;
  // Member-wise comparison, so a new field takes part by itself. StateOf must fill it in as well,
  // or both sides keep the default value and always compare equal.
  friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

// Copies values out of the document, so a state taken before a call stays as it was while the
// document changes. A document without a current model gives an empty script and zero boxes.
DocumentState StateOf(CZorbDoc& document) {
  DocumentState state;
  DiagramModel* model = document.GetCurrentModel();
  state.script = model ? model->GetScriptText() : QString();
  state.layers = document.GetLayers().GetLayerCount();
  state.current = model;
  state.modified = document.IsModified();
  state.properties = document.GetLayers().GetDocumentProperties().customProperties;
  // A model may have no box list yet. That counts as zero boxes here, the same as having no model
  // at all.
  state.boxes = model && model->GetBoxList() ? model->GetBoxList()->CountObjects() : 0;
  state.selected = document.GetViewController().GetSelection().GetCount();
  // The artist belongs to the running application rather than to the document, so a member that
  // changes the tool is noticed although no document data moved.
  state.artist = DocumentApplication::Current().GetCurrentArtist();
  return state;
}

// Makes the box with the text the current one, through the document's own
// automation object.
void SelectBoxWithText(CZorbDoc& document, const QString& text) {
  // The position counts from zero and SelectBox is given one more, so the box at position 0 is
  // selected as 1. The loop does not stop at the first match, so the text should occur once in the
  // diagram. The document needs a current model with a box list, which applying a script
  // beforehand provides.
  for (Box* box : document.GetCurrentModel()->GetBoxList()->GetBoxes())
    if (box->GetText() == text) document.GetAutomation().SelectBox(static_cast<short>(box->GetPosition() + 1));
  // A fatal assertion leaves only this helper and the calling test runs on. A test that follows
  // the selection pointer afterwards has to check it again itself.
  ASSERT_NE(document.GetViewController().GetSelection().GetCurrentObject(), nullptr) << text.toStdString();
}

// The declared argument types of a member, comma-separated.
QString ArgumentTypes(const QObject& object, const QString& name) {
  // Reads the signature from Qt's meta-object, where type names are normalised: a const QString&
  // parameter appears as QString, an int& stays int&, and no space follows a comma. A member
  // taking a short and a string and returning a short gives "short(short,QString)", the form used
  // in the tables below.
  const QMetaObject* meta = object.metaObject();
  // Starting at QObject's own method count skips what every QObject inherits, such as deleteLater,
  // and leaves the members declared by the automation classes.
  for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    // Signals and slots are passed over, so only plain invokable methods count. The first one with
    // the name wins.
    if (method.methodType() != QMetaMethod::Method || QString::fromLatin1(method.name()) != name) continue;
    QStringList types;
    for (const QByteArray& type : method.parameterTypes()) types.append(QString::fromLatin1(type));
    return QString::fromLatin1(method.typeName()) + u'(' + types.join(u',') + u')';
  }
  // A name that is not found gives an empty text, which matches no signature in the tables and so
  // fails the comparison.
  return {};
}

// A value of each declared type for calls that only check the answer.
QVariantList SampleArguments(const QString& signature) {
  // Takes what stands after the first bracket and drops the closing one: "short(short,QString)"
  // becomes "short,QString)" and then "short,QString".
  const QString inside = signature.section(u'(', 1).chopped(1);
  QVariantList arguments;
  // Splitting an empty text would still give one empty element, and a member without parameters
  // would then be called with one argument and refused.
  if (inside.isEmpty()) return arguments;
  for (const QString& type : inside.split(u',')) {
    if (type == QLatin1String("QString"))
      arguments.append(QStringLiteral("none.vrd"));
    else if (type == QLatin1String("bool"))
      arguments.append(true);
    else if (type == QLatin1String("int&"))
      arguments.append(4321);
    else
      arguments.append(2);
  }
  return arguments;
}

// Gives each test a shown main window, registered factories and a timer that answers modal
// questions. The tests make automation objects directly or through a factory, call them through
// their dispatchers, and check the effect on the documents and windows held by app.
class AutomationObjectsTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(800, 600);
    frame->show();
    // The factories exist from the start, in their order.
    ConstructGlobalObjects(ProgramGlobalBuilders([] {}));
    ClassFactory::RegisterAll();  // New Layer asks for the layer's properties: the question is dismissed.
    // A modal dialog runs an event loop of its own inside the call that opened it. The timer still
    // fires in that loop and rejects the dialog, so CreateLayer returns instead of waiting for a
    // user. The layer is added all the same, as the layer counts below show.
    dismisser.setInterval(10);
    QObject::connect(&dismisser, &QTimer::timeout, [] {
      // With no modal window open, or one that is not a dialog, the cast gives null and the tick
      // does nothing.
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    dismisser.start();
  }
  void TearDown() override {
    // Hidden while it is whole: the focus leaves its bars before it goes.
    frame->hide();
    // The handler is static state and may refer to local variables of the test body, which are
    // gone by now. It is cleared before the base class takes the rest down, so that a late release
    // cannot call into them.
    ApplicationLock::SetReleasedHandler(nullptr);
    ZorbAppFixture::TearDown();
  }
  static DispatchAnswer Call(AutomationObject& object, const QString& name, const QVariantList& arguments = {}) {
    return object.GetDispatcher().Invoke(name, arguments);
  }
  // The called check matters for tests that expect no object: a refused call has an invalid
  // result, which also reads as a null pointer and would otherwise pass for the answer "none".
  static QObject* Handed(const DispatchAnswer& answer) {
    EXPECT_TRUE(answer.called) << answer.error.toStdString();
    return answer.result.value<QObject*>();
  }
  void Activate(CChildFrame* child) {
    // The area activates sub-windows, and the child frame is the widget inside one, so its parent
    // is passed. A parent of another type would give null, which deactivates the current window
    // instead.
    frame->GetMdiArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
  }
  static void CloseFrame(CChildFrame* child) {
    // Clearing the flag first leaves the close no unsaved changes to ask about.
    child->SetModifiedFlag(false);
    child->parentWidget()->close();
    // Objects handed to deleteLater normally go only when control returns to the event loop.
    // Sending these events here carries the deletion out at once, so treat child and its document
    // as gone after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CMainFrame* frame = nullptr;
  QTimer dismisser;
};

// --- Every dispatch id.

TEST_F(AutomationObjectsTest, EveryDispatchIdHasItsNameTypesAndAnswersByIdAsByName) {
  // The result of a member without effect; invalid where the member acts
  // (its effect is shown by the tests below) or has no result.
  struct Row {
    int id;
    const char* name;
    const char* signature;
    // The expected result together with its type. An invalid variant stands for a member that
    // returns nothing.
    QVariant fixed;
    // Rows marked true are still checked for id, name and signature, but they are not called in
    // the loop, because Quit or CreateNewDocument would disturb the document that the other rows
    // are measured against.
    bool acts = false;
  };
  const QVariant none;
  // Stored as a short on purpose: a plain 0 would make an int variant and fail the type check in
  // the loop.
  const QVariant zero = QVariant::fromValue<short>(0);
  const QVariant empty = QString();
  // The table must list the interface completely, because its size is compared with the
  // dispatcher's: ids 1 to 14 and 133 to 142 make 24 rows. The property members answer a constant
  // here, even while a document with properties is active.
  const std::vector<Row> application = {
      {1, "SetVisible", "void(bool)", none, true},
      {2, "CreateNewDocument", "bool()", none, true},
      {3, "OpenDocument", "QObject*(QString)", none, true},
      {4, "SaveDocument", "bool(QString)", none, true},
      {5, "SaveDocumentAsCopy", "bool(QString)", none, true},
      {6, "Quit", "void()", none, true},
      {7, "GetActiveDocument", "QObject*()", none, true},
      {8, "SetActiveDocument", "QObject*(QString)", none, true},
      {9, "SetFocus", "void()", none, true},
      {10, "SelectNextSibling", "void()", none, true},
      {11, "CreateLayer", "void()", none, true},
      {12, "SelectLayer", "void(int)", none, true},
      {13, "SetArtist", "void(int)", none, true},
      {14, "ShowView", "void(int)", none},
      {133, "GetAttachmentParam", "QString(short)", empty},
      {134, "GetAttachmentDescription", "QString(short)", empty},
      {135, "SetAttachmentParam", "short(short,QString)", zero},
      {136, "SetAttachmentDescription", "short(short,QString)", zero},
      {137, "CreateCustomProperty", "short(QString,QString)", zero},
      {138, "DeleteCustomProperty", "short(QString)", zero},
      {139, "SetCustomProperty", "short(QString,QString)", zero},
      {140, "GetCustomPropertyValue", "short(QString)", zero},
      {141, "GetCustomPropertyCount", "short()", zero},
      {142, "GetCustomPropertyName", "QString(short)", empty},
  };
  // The same low ids mean other members than in the full object: id 3 opens a document there and
  // saves a copy here, and SaveDocument takes no path here. Of the property members, only 137 and
  // 138 act.
  const std::vector<Row> limited = {
      {1, "OpenDocument", "void(QString)", none, true},
      {2, "SaveDocument", "bool()", none, true},
      {3, "SaveDocumentAsCopy", "bool(QString)", none, true},
      {4, "Quit", "void()", none, true},
      {133, "GetAttachmentParam", "QString(short)", empty},
      {134, "GetAttachmentDescription", "QString(short)", empty},
      {135, "SetAttachmentParam", "short(short,QString)", zero},
      {136, "SetAttachmentDescription", "short(short,QString)", zero},
      {137, "CreateCustomProperty", "short(QString,QString)", none, true},
      {138, "DeleteCustomProperty", "short(QString)", none, true},
      {139, "SetCustomProperty", "short(QString,QString)", zero},
      {140, "GetCustomPropertyValue", "short(QString)", zero},
      {141, "GetCustomPropertyCount", "short()", zero},
      {142, "GetCustomPropertyName", "QString(short)", empty},
  };
  const QVariant no = false;
  const QVariant yes = true;
  const QVariant noId = QVariant::fromValue<short>(0);
  // Ids 1 to 52 without a gap. Only SetBoxSize, Close and ExitApp act, and the others answer a
  // fixed value, which is true for RebuildDiagram and false, zero, empty or nothing elsewhere.
  // Import returns an int, so its zero is an int variant and not a short.
  const std::vector<Row> legacy = {
      {1, "SetVisible", "void(bool)", none},
      {2, "RebuildDiagram", "bool()", yes},
      {3, "ChangeArtist", "bool(short)", no},
      {4, "LoadDocument", "bool(QString)", no},
      {5, "CreateFlowHead", "short()", noId},
      {6, "CreateTreeHead", "short()", noId},
      {7, "CreateNewItem", "short()", noId},
      {8, "CreateIF", "bool()", no},
      {9, "CreateTree", "bool()", no},
      {10, "CreateCase", "bool()", no},
      {11, "Import", "int(QString)", 0},
      {12, "PrintOutline", "void()", none},
      {13, "PrintDiagram", "void(bool)", none},
      {14, "SaveAsHTML", "bool(QString,bool,bool,bool,short,short)", no},
      {15, "SaveAsGraphics", "bool(QString,bool)", no},
      {16, "SetOrientUP", "bool()", no},
      {17, "SetOrientDOWN", "bool()", no},
      {18, "SetOrientLEFT", "bool()", no},
      {19, "SetOrientRIGHT", "bool()", no},
      {20, "SetPagination", "bool(bool)", no},
      {21, "Expand", "bool()", no},
      {22, "ExpandAll", "bool()", no},
      {23, "Collapse", "bool()", no},
      {24, "SelectBoxByID", "bool(short)", no},
      {25, "GetBoxID", "short()", noId},
      {26, "SelectAllBoxes", "bool()", no},
      {27, "SelectNextSibling", "bool()", no},
      {28, "SelectPrevSibling", "bool()", no},
      {29, "SelectFirstChild", "bool()", no},
      {30, "SelectParent", "bool()", no},
      {31, "SelectTopHead", "bool()", no},
      {32, "SelectLine", "bool(short,short)", no},
      {33, "UnselectAll", "void()", none},
      {34, "AssignShapeToBox", "bool(short)", no},
      {35, "SetColor", "bool(int)", no},
      {36, "SetBoxSize", "bool(short,short)", none, true},
      {37, "GetBoxPosX", "bool(int&)", no},
      {38, "GetBoxPosY", "bool(int&)", no},
      {39, "SetFontColor", "bool(int)", no},
      {40, "GetText", "QString()", empty},
      {41, "GetBoxTextByID", "QString(short)", empty},
      {42, "SetText", "bool(QString)", no},
      {43, "SetDiagramTitle", "bool(QString)", no},
      {44, "SetLineStyle", "bool(short)", no},
      {45, "SetLineType", "bool(short)", no},
      {46, "CutSelection", "bool()", no},
      {47, "CopySelection", "bool()", no},
      {48, "PasteSelection", "bool()", no},
      {49, "ConnectBoxes", "bool(short,short)", no},
      {50, "ClearAll", "bool()", no},
      {51, "Close", "void()", none, true},
      {52, "ExitApp", "void()", none, true},
  };

  // The legacy object brings a new document with it, and that document becomes the active one. A
  // stray effect of the other two objects on the active document would therefore land in the same
  // document that StateOf watches.
  YarbDocument yarb;
  ASSERT_NE(yarb.GetDocument(), nullptr);
  CZorbDoc& document = *yarb.GetDocument();
  // The document gets boxes and a selected one, so that members such as CutSelection, SetText or
  // SelectParent have something they could change. On an empty document their lack of effect would
  // show nothing.
  document.GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nFirst.\r\nSecond.\r\n"));
  SelectBoxWithText(document, QStringLiteral("First."));
  // Applying the script may mark the document as modified. The flag is cleared last, so that a
  // member which sets it makes a visible difference between the two states.
  document.SetModifiedFlag(false);
  ZorbApplication full;
  auto_lim_application reduced;

  const struct {
    AutomationObject* object;
    const std::vector<Row>* rows;
  } interfaces[] = {{&full, &application}, {&reduced, &limited}, {&yarb, &legacy}};
  for (const auto& entry : interfaces) {
    const AutomationDispatcher& dispatcher = entry.object->GetDispatcher();
    // Equal sizes, together with the check of each row, mean that the dispatcher has no member
    // beyond the table. Adding one to an interface requires a row here.
    ASSERT_EQ(dispatcher.GetTable().size(), entry.rows->size()) << entry.object->metaObject()->className();
    for (const Row& row : *entry.rows) {
      const QString name = QString::fromLatin1(row.name);
      SCOPED_TRACE(
          QStringLiteral("%1 %2").arg(QLatin1String(entry.object->metaObject()->className()), name).toStdString());
      // The mapping is checked in both directions, from id to name and from name to id.
      EXPECT_EQ(dispatcher.GetMemberName(row.id), name);
      EXPECT_EQ(dispatcher.GetDispatchId(name), row.id);
      EXPECT_EQ(ArgumentTypes(*entry.object, name), QString::fromLatin1(row.signature));
      if (row.acts) continue;
      // Taken anew for each row, so a difference is reported under the member that caused it. Both
      // calls, by id and by name, lie between this state and the comparison.
      const DocumentState before = StateOf(document);
      const QVariantList arguments = SampleArguments(QString::fromLatin1(row.signature));
      const DispatchAnswer byId = dispatcher.Invoke(row.id, arguments);
      const DispatchAnswer byName = dispatcher.Invoke(name, arguments);
      ASSERT_TRUE(byId.called) << byId.error.toStdString();
      ASSERT_TRUE(byName.called) << byName.error.toStdString();
      EXPECT_EQ(byId.result, row.fixed);
      EXPECT_EQ(byName.result, row.fixed);
      // Variants of different numeric types compare equal when their values match, so a short 0
      // equals an int 0. Only the type id tells a changed return type apart.
      EXPECT_EQ(byId.result.typeId(), row.fixed.typeId());
      EXPECT_EQ(byId.outValues, byName.outValues);
      EXPECT_TRUE(StateOf(document) == before);
    }
  }
  // A by-reference position comes back as the caller gave it.
  EXPECT_EQ(yarb.GetDispatcher().Invoke(37, {-77}).outValues, QVariantList{-77});
  EXPECT_EQ(yarb.GetDispatcher().Invoke(QStringLiteral("GetBoxPosY"), {5}).outValues, QVariantList{5});
  // Wrong counts and types are refused without a call.
  EXPECT_FALSE(full.GetDispatcher().Invoke(12, {}).called);
  EXPECT_FALSE(full.GetDispatcher().Invoke(12, {QStringLiteral("two")}).called);
  EXPECT_FALSE(reduced.GetDispatcher().Invoke(137, {QStringLiteral("a")}).called);
  // The height 70000 is above 32767, the largest short. The call is refused as a whole, where a
  // plain narrowing would have turned it into 70000 - 65536 = 4464.
  EXPECT_FALSE(yarb.GetDispatcher().Invoke(36, {1, 70000}).called);
  // One past the last legacy id, 52.
  EXPECT_FALSE(yarb.GetDispatcher().Invoke(53, {}).called);
  EXPECT_FALSE(full.GetDispatcher().Invoke(QStringLiteral("DeleteLayer"), {}).called);
}

// --- ZorbApplication.

TEST_F(AutomationObjectsTest, OpenAndSetActiveDocumentHandOutTheDocumentsOwnObjectOrNone) {
  const QString path = Document(QStringLiteral("two.vrd"), {"A", "B"});
  const QString unknown = Write(QStringLiteral("notes.xyz"), "text");
  ZorbApplication application;
  // The second pass finds the document already open from the first, so each member is also tried
  // against the state the other one left.
  for (const char* member : {"OpenDocument", "SetActiveDocument"}) {
    SCOPED_TRACE(member);
    // A file of unknown type and a path without a file both count as answered calls with a null
    // object, not as dispatch errors.
    EXPECT_EQ(Handed(Call(application, QString::fromLatin1(member), {unknown})), nullptr);
    EXPECT_EQ(Handed(Call(application, QString::fromLatin1(member), {files.filePath("missing.vrd")})), nullptr);
    QObject* handed = Handed(Call(application, QString::fromLatin1(member), {path}));
    CZorbDoc* opened = app.FindOpenDocument(path);
    ASSERT_NE(opened, nullptr);
    // Compares addresses: the caller gets the document's own automation object and no copy or
    // wrapper.
    EXPECT_EQ(handed, &opened->GetAutomation());
  }
  // Opened once, activated the second time.
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
}

TEST_F(AutomationObjectsTest, GetActiveDocumentFollowsTheUsersSwitchOfWindows) {
  ZorbApplication application;
  EXPECT_EQ(Handed(Call(application, QStringLiteral("GetActiveDocument"))), nullptr);
  CChildFrame* first = app.NewDocument();
  CChildFrame* second = app.NewDocument();
  // The document created last is the active one, so activating the first is a real switch.
  Activate(first);
  EXPECT_EQ(Handed(Call(application, QStringLiteral("GetActiveDocument"))), &first->GetDocument().GetAutomation());
  Activate(second);
  EXPECT_EQ(Handed(application.GetDispatcher().Invoke(7, {})), &second->GetDocument().GetAutomation());
  // The members on the active document follow it too.
  Call(application, QStringLiteral("CreateLayer"));
  // A new document starts with one layer, so the single CreateLayer gives 2 in the active document
  // and leaves 1 in the other.
  EXPECT_EQ(second->GetDocument().GetLayers().GetLayerCount(), 2);
  EXPECT_EQ(first->GetDocument().GetLayers().GetLayerCount(), 1);
}

TEST_F(AutomationObjectsTest, LayerAndToolMembersActOnTheActiveDocumentWithinTheirRanges) {
  ZorbApplication application;
  CChildFrame* child = app.NewDocument();
  CZorbDoc& document = child->GetDocument();
  Call(application, QStringLiteral("CreateLayer"));
  Call(application, QStringLiteral("CreateLayer"));
  ASSERT_EQ(document.GetLayers().GetLayerCount(), 3);
  // Layers are numbered from one for callers and from zero inside: 1 selects index 0 and 3 selects
  // index 2. Selecting the first layer here gives the refused numbers below a known place to stay
  // at.
  Call(application, QStringLiteral("SelectLayer"), {1});
  EXPECT_EQ(CurrentLayerIndex(*child), 0);
  // With three layers, 0 and 4 are the nearest numbers on either side of the range. Numbers
  // outside it are ignored without an error and are not clamped to the first or last layer.
  for (int outside : {0, -1, 4, 100000}) {
    Call(application, QStringLiteral("SelectLayer"), {outside});
    EXPECT_EQ(CurrentLayerIndex(*child), 0) << outside;
  }
  Call(application, QStringLiteral("SelectLayer"), {3});
  EXPECT_EQ(CurrentLayerIndex(*child), 2);

  Call(application, QStringLiteral("SetArtist"), {4});
  EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 4);
  for (int outside : {-1, 11, 1000}) {
    Call(application, QStringLiteral("SetArtist"), {outside});
    EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 4) << outside;
  }
  // The artist is application state and would outlive this document. It has to be put back while a
  // document is still active, because SetArtist does nothing without one.
  Call(application, QStringLiteral("SetArtist"), {0});

  // Without a document they do nothing and answer nothing.
  CloseFrame(child);
  ASSERT_EQ(app.GetActiveDocument(), nullptr);
  for (const char* member : {"CreateLayer", "SelectLayer", "SetArtist"}) {
    // CreateLayer takes no argument and the other two take one. With the wrong count the call
    // would be refused by the dispatcher, and the behaviour without a document would not be
    // reached.
    const QVariantList arguments =
        QString::fromLatin1(member) == QLatin1String("CreateLayer") ? QVariantList{} : QVariantList{1};
    EXPECT_TRUE(Call(application, QString::fromLatin1(member), arguments).called) << member;
  }
  EXPECT_EQ(Call(application, QStringLiteral("SaveDocument"), {files.filePath("x.vrd")}).result, QVariant(false));
  EXPECT_EQ(Call(application, QStringLiteral("SaveDocumentAsCopy"), {files.filePath("x.vrd")}).result, QVariant(false));
  EXPECT_FALSE(QFile::exists(files.filePath("x.vrd")));
}

TEST_F(AutomationObjectsTest, SavingTellsWhetherTheFileWasWrittenAndKeepsTheOldFileOnFailure) {
  ZorbApplication application;
  CChildFrame* child = app.NewDocument();
  child->GetDocument().GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStep."));
  const QString saved = files.filePath(QStringLiteral("saved.vrd"));
  const QString copy = files.filePath(QStringLiteral("copy.vrd"));
  EXPECT_EQ(Call(application, QStringLiteral("SaveDocument"), {saved}).result, QVariant(true));
  EXPECT_TRUE(QFileInfo(saved).size() > 0);
  EXPECT_EQ(Call(application, QStringLiteral("SaveDocumentAsCopy"), {copy}).result, QVariant(true));
  EXPECT_TRUE(QFileInfo(copy).size() > 0);

  // Below a plain file nothing can be written.
  const QString plain = Write(QStringLiteral("plain.txt"), "x");
  // A path that goes through a plain file cannot be opened by any user, so this failure shows even
  // when the test runs as root.
  for (const char* member : {"SaveDocument", "SaveDocumentAsCopy"}) {
    EXPECT_EQ(Call(application, QString::fromLatin1(member), {plain + QStringLiteral("/doc.vrd")}).result,
              QVariant(false))
        << member;
    EXPECT_EQ(Call(application, QString::fromLatin1(member), {QString()}).result, QVariant(false)) << member;
  }

  // A folder the program may not write to: the old file stays as it was.
  const QString locked = files.filePath(QStringLiteral("locked"));
  QDir().mkpath(locked);
  const QString old = locked + QStringLiteral("/old.vrd");
  {
    // The block closes the file, so its bytes are on disk before the folder loses its write
    // permission and the child starts.
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old bytes");
  }
  ::chmod(QFile::encodeName(locked).constData(), 0555);
  ::chmod(QFile::encodeName(files.path()).constData(), 0755);
  // Root is not held back by permission bits, so the saves run in a child with fewer rights. The
  // folder's mode 0555 lets the child reach the file but create or replace nothing beside it. Each
  // member adds one letter to the text that comes back, so "FF" means that both saves answered
  // false.
  const ChildOutcome outcome = RunInChild(DropPrivileges, [&] {
    QString answers;
    for (const char* member : {"SaveDocument", "SaveDocumentAsCopy"})
      answers += application.GetDispatcher().Invoke(QString::fromLatin1(member), {old}).result.toBool() ? u'T' : u'F';
    return answers;
  });
  ::chmod(QFile::encodeName(locked).constData(), 0755);
  // Checked after the folder is writable again, because skipping leaves the test here and the
  // temporary folder must still be removable.
  if (!outcome.limited) GTEST_SKIP() << "the child could not drop its rights";
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.text, QStringLiteral("FF"));
  QFile file(old);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old bytes"));
}

TEST_F(AutomationObjectsTest, CreateNewDocumentAnswersWhetherFileNewMadeOne) {
  ZorbApplication application;
  EXPECT_EQ(Call(application, QStringLiteral("CreateNewDocument")).result, QVariant(true));
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
  // The first File New of a user who wants the welcome screen makes none.
  FrameSpy spy(app);
  app.SetInPlaceFrame(&spy);
  // With this set, File New asks the frame for the welcome screen and makes no document, so the
  // member answers false and the number of frames stays at 1.
  ShowWelcomeOnFirstNew = 1;
  EXPECT_EQ(application.GetDispatcher().Invoke(2, {}).result, QVariant(false));
  // Events run before the count is read, so a request that was only posted is counted too.
  QCoreApplication::processEvents();
  EXPECT_EQ(spy.welcomeRequests, 1);
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
  // The spy is a local object and must be detached before it goes. The checks above are EXPECT and
  // not ASSERT, so a failure does not skip this line.
  app.SetInPlaceFrame(nullptr);
}

TEST_F(AutomationObjectsTest, SetVisibleHidesAndShowsTheMainWindowAndEveryDocumentWindow) {
  ZorbApplication application;
  const QList<CChildFrame*> children = {app.NewDocument(), app.NewDocument()};
  // Lists the main window first and then the sub-window around each child frame, in the order of
  // creation.
  const auto shown = [&] {
    QList<bool> visible = {frame->isVisible()};
    for (CChildFrame* child : children) visible.append(child->parentWidget()->isVisible());
    return visible;
  };
  Call(application, QStringLiteral("SetVisible"), {false});
  EXPECT_EQ(shown(), (QList<bool>{false, false, false}));
  application.GetDispatcher().Invoke(1, {true});
  EXPECT_EQ(shown(), (QList<bool>{true, true, true}));
}

TEST_F(AutomationObjectsTest, SetFocusAndSelectNextSiblingBringTheWindowBackAndKeepTheSelection) {
  ZorbApplication application;
  CChildFrame* child = app.NewDocument();
  child->GetDocument().GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nFirst.\r\nSecond.\r\n"));
  SelectBoxWithText(child->GetDocument(), QStringLiteral("First."));
  Selection& selection = child->GetDocument().GetViewController().GetSelection();
  DiagramObject* selected = selection.GetCurrentObject();
  // Repeats the helper's check, since its assertion does not end this test and a null here would
  // make the comparisons below meaningless.
  ASSERT_NE(selected, nullptr);
  for (const char* member : {"SetFocus", "SelectNextSibling"}) {
    // Minimised anew for each member, so that the second one does not profit from the first having
    // restored the window.
    frame->showMinimized();
    Call(application, QString::fromLatin1(member));
    EXPECT_FALSE(frame->isMinimized()) << member;
    EXPECT_TRUE(frame->isVisible()) << member;
    // This holds for SelectNextSibling too: the selection stays on "First." although "Second."
    // follows it.
    EXPECT_EQ(selection.GetCurrentObject(), selected) << member;
    EXPECT_EQ(selection.GetCount(), 1) << member;
  }
}

TEST_F(AutomationObjectsTest, QuitRunsTheExitCommandOfTheMainWindow) {
  ZorbApplication application;
  app.NewDocument();
  ASSERT_TRUE(frame->isVisible());
  application.GetDispatcher().Invoke(6, {});
  EXPECT_FALSE(frame->isVisible());
  // The child frame may already be deleted or may only be hidden with its deletion pending, and
  // both count as closed. The empty test comes first because front() needs an element.
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty() || !app.GetDocumentFrames().front()->isVisible());
}

// --- auto_lim_application.

TEST_F(AutomationObjectsTest, TheReducedObjectAddsReplacesAndRemovesCustomProperties) {
  auto_lim_application reduced;
  ZorbApplication application;
  // Without a document nothing is added or removed.
  EXPECT_EQ(Call(reduced, QStringLiteral("CreateCustomProperty"), {"Owner", "Ann"}).result.toInt(), 0);
  // Deleting answers -1 when nothing was removed, which is distinct from 0, the answer when the
  // last property has gone.
  EXPECT_EQ(Call(reduced, QStringLiteral("DeleteCustomProperty"), {"Owner"}).result.toInt(), -1);
  CZorbDoc& document = app.NewDocument()->GetDocument();
  // A reference into the document, so the checks after the steps see its current list.
  const CustomPropertyList& properties = document.GetLayers().GetDocumentProperties().customProperties;
  // The steps build on each other and must keep their order. Owner and Status are added, and the
  // second Status replaces the first, leaving two properties. Deleting answers the number left: 1
  // after Status goes, -1 when Status is no longer found, and 0 after Owner goes.
  const struct {
    int id;
    QVariantList arguments;
    int result;
  } steps[] = {
      {137, {"Owner", "Ann"}, CustomPropertyList::kAdded},
      {137, {"Status", "Draft"}, CustomPropertyList::kAdded},
      {137, {"Status", "Final"}, CustomPropertyList::kReplaced},
      {138, {"Status"}, 1},
      {138, {"Status"}, -1},
      {138, {"Owner"}, 0},
  };
  for (const auto& step : steps) {
    const DispatchAnswer answer = reduced.GetDispatcher().Invoke(step.id, step.arguments);
    ASSERT_TRUE(answer.called);
    EXPECT_EQ(answer.result.typeId(), QMetaType::Short);
    EXPECT_EQ(answer.result.toInt(), step.result) << step.id << " " << step.arguments.front().toString().toStdString();
  }
  EXPECT_EQ(properties.GetCount(), 0);
  Call(reduced, QStringLiteral("CreateCustomProperty"), {"Status", "Final"});
  EXPECT_EQ(properties.GetValue(QStringLiteral("Status")), QStringLiteral("Final"));

  // The full object's members of the same names change nothing.
  const CustomPropertyList before = properties;
  // Status holds "Final" at this point. The full object answers 0 and stores nothing, so "Other"
  // must not appear in the list.
  for (int id : {137, 139}) EXPECT_EQ(application.GetDispatcher().Invoke(id, {"Status", "Other"}).result.toInt(), 0);
  EXPECT_EQ(application.GetDispatcher().Invoke(138, {"Status"}).result.toInt(), 0);
  // Answers 0 although the document has one property, so this count cannot be used to read the
  // document.
  EXPECT_EQ(application.GetDispatcher().Invoke(141, {}).result.toInt(), 0);
  EXPECT_TRUE(properties == before);
}

TEST_F(AutomationObjectsTest, TheReducedObjectOpensAndSavesUnderTheDocumentsOwnPath) {
  auto_lim_application reduced;
  EXPECT_EQ(Call(reduced, QStringLiteral("SaveDocument")).result, QVariant(false));
  const QString path = Document(QStringLiteral("own.vrd"), {"A"});
  const DispatchAnswer opened = Call(reduced, QStringLiteral("OpenDocument"), {path});
  ASSERT_TRUE(opened.called);
  // The call succeeded, but this OpenDocument returns nothing, so the caller learns of the outcome
  // only from the application's state.
  EXPECT_FALSE(opened.result.isValid());
  ASSERT_NE(app.FindOpenDocument(path), nullptr);
  // With the file gone, its presence after the save proves that the save wrote to the document's
  // own path.
  QFile::remove(path);
  EXPECT_EQ(reduced.GetDispatcher().Invoke(2, {}).result, QVariant(true));
  EXPECT_TRUE(QFileInfo(path).size() > 0);

  // A document never saved goes into the current folder under its title.
  const QString kept = QDir::currentPath();
  // The current folder belongs to the whole process. It is put back right after the save, and the
  // save is checked with EXPECT so that a failure still reaches that line.
  QDir::setCurrent(files.path());
  CChildFrame* fresh = app.NewDocument();
  // Worked out before the save, so a title that changes through saving cannot shift the expected
  // name.
  const QString expected = files.filePath(fresh->GetDocument().GetTitle() + QStringLiteral(".vrd"));
  EXPECT_EQ(Call(reduced, QStringLiteral("SaveDocument")).result, QVariant(true));
  QDir::setCurrent(kept);
  EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
}

// --- YarbDocument.

TEST_F(AutomationObjectsTest, EachLegacyDocumentObjectOpensAndRemembersItsOwnDocument) {
  YarbDocument first;
  YarbDocument second;
  // Each constructor opened a document of its own, without any call through the dispatcher.
  ASSERT_EQ(app.GetDocumentFrames().size(), 2);
  ASSERT_NE(first.GetDocument(), nullptr);
  ASSERT_NE(second.GetDocument(), nullptr);
  EXPECT_NE(first.GetDocument(), second.GetDocument());
  EXPECT_EQ(second.GetDocument(), app.GetActiveDocument());

  // SetBoxSize resizes the selected box of its own document only and
  // answers false all the same.
  for (YarbDocument* object : {&first, &second}) {
    // Both documents get the same script and a selected box, so each could be resized, and any
    // difference in size comes from the one SetBoxSize call.
    object->GetDocument()->GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nStep."));
    SelectBoxWithText(*object->GetDocument(), QStringLiteral("Step."));
  }
  EXPECT_EQ(first.GetDispatcher().Invoke(36, {40, 20}).result, QVariant(false));
  // Reads the size through the document's own object. GetBoxSize hands its numbers back in the out
  // values, width first, so 40 by 20 comes back as two shorts.
  const auto sizeOf = [](YarbDocument& object) {
    return object.GetDocument()->GetAutomation().GetDispatcher().Invoke(QStringLiteral("GetBoxSize"), {}).outValues;
  };
  EXPECT_EQ(sizeOf(first), (QVariantList{QVariant::fromValue<short>(40), QVariant::fromValue<short>(20)}));
  EXPECT_NE(sizeOf(second), sizeOf(first));

  // Once its document has closed it leaves everything alone.
  CloseFrame(app.FindFrameOf(first.GetDocument()));
  // The object notices that its document has closed and drops it, so a caller that keeps the
  // object longer has to expect null here.
  EXPECT_EQ(first.GetDocument(), nullptr);
  const DocumentState before = StateOf(*second.GetDocument());
  // The second document is still open, and a fallback to the active document would resize its box.
  // The unchanged state shows that there is none.
  EXPECT_EQ(first.GetDispatcher().Invoke(QStringLiteral("SetBoxSize"), {10, 10}).result, QVariant(false));
  EXPECT_TRUE(StateOf(*second.GetDocument()) == before);
}

TEST_F(AutomationObjectsTest, CloseAndExitAppPostTheCloseAndReturnAtOnce) {
  for (int id : {51, 52}) {
    YarbDocument object;
    // The previous pass closed the window, so it is shown again before the next id is tried.
    frame->show();
    object.GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(object.GetDispatcher().Invoke(id, {}).called);
    // Still visible directly after the call, because the close waits in the event queue. The
    // client gets its answer before the window goes, and only the processEvents below carries the
    // close out.
    EXPECT_TRUE(frame->isVisible()) << id;
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible()) << id;
  }
}

// --- The application lock.

TEST_F(AutomationObjectsTest, EveryObjectHoldsTheProgramUntilItGoes) {
  int released = 0;
  ApplicationLock::SetReleasedHandler([&released] { ++released; });
  // The lock count is shared by the whole process, so the numbers below hold only if it starts at
  // zero.
  ASSERT_EQ(ApplicationLock::GetCount(), 0);
  EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
  {
    auto application = GetZorbApplicationFactory().CreateInstance();
    auto reduced = GetLimitedApplicationFactory().CreateInstance();
    auto legacy = GetYarbDocumentFactory().CreateInstance();
    ASSERT_TRUE(application && reduced && legacy);
    EXPECT_EQ(ApplicationLock::GetCount(), 3);
    // While an object is held, Qt must not end the program with its last window. The first object
    // switches this off, and the release of the last one switches it on again.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // Closing the main window leaves the program held.
    frame->close();
    // Two of the three objects go here. The count drops from 3 to 1, so the handler stays silent
    // until the remaining one goes at the end of the block.
    legacy.reset();
    application.reset();
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
  }
  // The handler runs once, when the count reaches zero, and not once for each object.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(ApplicationLock::GetCount(), 0);
  EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

// --- The factories.

TEST_F(AutomationObjectsTest, TheFactoriesStandAtTheirPlacesAndMakeTheirClassesOnceRegistered) {
  QStringList order;
  GlobalObjectBuilders builders = ProgramGlobalBuilders([] {});
  // Receives the name of each entry as it is built, which makes the construction order visible to
  // the test.
  builders.trace = [&order](const char* entry) { order.append(QString::fromLatin1(entry)); };
  ConstructGlobalObjects(builders);
  ASSERT_GE(order.size(), 4);
  EXPECT_EQ(order.mid(0, 4), (QStringList{"YarbDocument factory", "application",
                                          "ZorbApplication and auto_lim_application factories", "random generator"}));
  std::vector<QString> progIds;
  for (const ClassFactory* factory : ClassFactory::GetFactories()) progIds.push_back(factory->GetProgId());
  // SetUp built the globals once and this test built them again, yet three factories are listed:
  // building twice must not add duplicates. The legacy document's factory comes first because its
  // entry precedes the application's.
  EXPECT_EQ(progIds, (std::vector<QString>{"zorb.YarbDocument", "zorb.Application", "zorb.auto_lim_application"}));

  const struct {
    const char* progId;
    const char* classId;
    const char* className;
  } classes[] = {
      {"zorb.YarbDocument", "{4C1D7A90-3E52-4B8F-9A61-2D07C5B3E814}", "YarbDocument"},
      {"zorb.Application", "{A3E95C27-0B84-4D16-8E2F-5B71C9D40A62}", "ZorbApplication"},
      {"zorb.auto_lim_application", "{1B7E3A59-C8D2-4F60-A4B1-97E5D2C08F36}", "auto_lim_application"},
  };
  for (const auto& c : classes) {
    // Looked up in capitals, so finding it shows that the ProgID is matched without regard to
    // case. The class id leads to the same factory.
    ClassFactory* factory = ClassFactory::Find(QString::fromLatin1(c.progId).toUpper());
    ASSERT_NE(factory, nullptr) << c.progId;
    EXPECT_EQ(factory, ClassFactory::Find(QString::fromLatin1(c.classId)));
    EXPECT_EQ(factory->GetClassId(), QString::fromLatin1(c.classId));
    EXPECT_EQ(factory->GetClassName(), QString::fromLatin1(c.className));
    // Revoking concerns all factories at once, so registration is restored within the same pass. A
    // revoked factory still exists and keeps its ids, but it makes no object.
    ClassFactory::RevokeAll();
    EXPECT_EQ(factory->CreateInstance(), nullptr);
    ClassFactory::RegisterAll();
    auto object = factory->CreateInstance();
    ASSERT_NE(object, nullptr);
    // The meta-object reports the name with its namespace, while the factory's GetClassName gives
    // it without.
    EXPECT_EQ(QString::fromLatin1(object->metaObject()->className()), QStringLiteral("vorrel::") + c.className);
  }
  EXPECT_EQ(ClassFactory::Find(QStringLiteral("zorb.Unknown")), nullptr);
}

}  // namespace
}  // namespace vorrel::test
