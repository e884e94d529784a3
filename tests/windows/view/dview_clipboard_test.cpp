// Copy, cut and paste of diagram objects through the program's clipboard.

#include "engine/document/cs_oleclt_item.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_attributes.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_beep.h"
#include "engine/util/preferences.h"
#include "engine/view/diagram_clipboard.h"
#include "engine/view/undo_manager.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtEndian>

#include <memory>

namespace vorrel::test {
namespace {

// Sends selected objects through the clipboard and back, and checks the formats offered, the
// objects that arrive and the undo steps left behind. The private block opens with two 32-bit
// numbers, the object kind and the count, and the objects follow; boxes also put indented text
// beside it. OnEditPaste answers the kind it pasted, or -1 when it pasted nothing. The clipboard
// is shared by the whole application, so SetUp empties it before each test and loads the same
// small tree.
const QString kTreeScript = QStringLiteral("Title\r\n\r\nTop.\r\n\tA.\r\n\t\tB.\r\n\tC.\r\nOther.\r\n");

QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

// Reads little-endian whatever the host's byte order. Nothing checks the length, so four bytes
// must exist from the offset on.
qint32 Int32At(const QByteArray& bytes, int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); }

class ClipboardTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The title line makes no box. Each tab puts a box one level deeper, so Top. has depth 0, A.
    // depth 1 and B. depth 2.
    Controller().SetScriptAndApply(kTreeScript);
    Clipboard().clear();
  }
  // Clears the selection first, then adds each box with the shift flag, without which a later box
  // would replace the earlier ones.
  void Select(std::initializer_list<const char*> texts) {
    Selection& selection = Controller().GetSelection();
    selection.SelectObject(nullptr, 0);
    for (const char* text : texts) selection.SelectObject(FindBox(QString::fromLatin1(text)), DviewBase::kShiftFlag);
  }
  // Text and depth of every box in list order.
  std::vector<std::pair<QString, int>> Tree() {
    std::vector<std::pair<QString, int>> tree;
    for (Box* box : Model().GetBoxList()->GetBoxes()) tree.emplace_back(box->GetText(), box->GetDepth());
    return tree;
  }
  FreeShape* AddShape(const Rect& r) {
    FreeShape* shape = GetFreeShapes(&Model())->AddShape(new FreeShape(r));
    shape->SetShapeType(FreeShapeType::Rectangle);
    return shape;
  }
  FreeLine* AddLine(const PointArray& points) {
    FreeLine* line = GetFreeLines(&Model())->AddLine(new FreeLine);
    line->SetPoints(points);
    return line;
  }
};

TEST_F(ClipboardTest, CopiedBoxesGiveTheirTextByDepthBesideThePrivateBlock) {
  Select({"A.", "B.", "C."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
  const QMimeData* mime = Clipboard().mimeData();
  // The tabs follow the depth in the tree, not in the copied part: A. keeps its tab although its
  // parent Top. is not copied.
  EXPECT_EQ(mime->text(), QStringLiteral("\tA.\r\n\t\tB.\r\n\tC.\r\n"));
  ASSERT_TRUE(HasPrivateClipboardBlock(mime));
  const QByteArray block = mime->data(GetPrivateClipboardFormat());
  EXPECT_EQ(Int32At(block, 0), kBoxKind);
  EXPECT_EQ(Int32At(block, 4), 3);
  // The objects follow the header exactly as the box list writes them.
  EXPECT_EQ(block, Model().GetBoxList()->CopySelectedToClipboard()->Bytes());
}

TEST_F(ClipboardTest, AFreeLineIsCopiedAsTheBlockOnly) {
  FreeLine* line = AddLine({{10, 10}, {90, 40}});
  Controller().GetSelection().SelectObject(line, 0);
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
  const QMimeData* mime = Clipboard().mimeData();
  EXPECT_FALSE(mime->hasText());
  const QByteArray block = mime->data(GetPrivateClipboardFormat());
  EXPECT_EQ(Int32At(block, 0), kFreeLineKind);
  EXPECT_EQ(Int32At(block, 4), 1);
  // With a free line selected there is no text to make, and the answer is the kind of the
  // selection.
  EXPECT_EQ(view.CopyBoxesAsText(), kFreeLineKind);
}

TEST_F(ClipboardTest, CopyWithAnEmbeddedObjectCurrentEmptiesTheClipboard) {
  Clipboard().setText(QStringLiteral("before"));
  auto* item = new CS_OLECLT_ITEM;
  Model().GetOleObjects()->Add(item);
  Controller().GetSelection().SelectObject(item, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdEditCopy));
  EXPECT_TRUE(view.IsCommandEnabled(kCmdEditCut));
  // Called directly, past the disabled command, to show that the handler itself clears the old
  // text.
  view.OnEditCopy();
  const QMimeData* mime = Clipboard().mimeData();
  // An emptied clipboard may give no mime data at all or an object without formats; both count as
  // empty.
  EXPECT_TRUE(!mime || mime->formats().isEmpty());
}

TEST_F(ClipboardTest, CopyIsRefusedForLinesTitlesAndDescriptionLabels) {
  EXPECT_FALSE(view.IsCommandEnabled(kCmdEditCopy));  // nothing current
  Select({"A."});
  EXPECT_TRUE(view.IsCommandEnabled(kCmdEditCopy));
  LineList* lines = Model().GetConnectorLines();
  // The tree's parents and children must have produced a connector line, or there would be nothing
  // to select below.
  ASSERT_NE(lines->GetFirst(), nullptr);
  Controller().GetSelection().SelectObject(static_cast<DiagramObject*>(lines->GetFirst()), 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdEditCopy));
  EXPECT_FALSE(view.IsCommandEnabled(kCmdEditCut));
  FreeShape* label = AddShape(Rect(0, 0, 40, 20));
  label->SetShapeType(FreeShapeType::DescriptionLabel);
  Controller().GetSelection().SelectObject(label, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdEditCopy));
}

TEST_F(ClipboardTest, PasteIsOfferedByTheSelectionAndTheClipboardFormats) {
  // The cases come down to two rules: a picture can be pasted whether none or two objects are
  // selected, while the private block alone allows one selected object at most.
  struct Case {
    bool block;
    bool picture;
    int selected;
    bool enabled;
  };
  FreeShape* first = AddShape(Rect(0, 0, 10, 10));
  FreeShape* second = AddShape(Rect(20, 0, 30, 10));
  for (const Case& c : {Case{false, false, 0, false}, Case{true, false, 0, true}, Case{true, false, 1, true},
                        Case{true, false, 2, false}, Case{false, true, 2, true}, Case{true, true, 2, true},
                        Case{false, true, 0, true}}) {
    auto* mime = new QMimeData;
    // The length is passed because the bytes contain zeros, and without it the array would end at
    // the first one.
    if (c.block) mime->setData(GetPrivateClipboardFormat(), QByteArray("\x03\0\0\0\0\0\0\0", 8));
    if (c.picture) {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::blue);
      mime->setImageData(image);
    }
    // The clipboard takes ownership of the mime data, so each pass makes a new one and never
    // deletes it.
    Clipboard().setMimeData(mime);
    Selection& selection = Controller().GetSelection();
    selection.SelectObject(nullptr, 0);
    if (c.selected >= 1) selection.SelectObject(first, 0);
    if (c.selected >= 2) selection.SelectObject(second, DviewBase::kShiftFlag);
    ASSERT_EQ(selection.GetCount(), c.selected);
    EXPECT_EQ(view.IsCommandEnabled(kCmdEditPaste), c.enabled) << c.block << c.picture << c.selected;
  }
}

TEST_F(ClipboardTest, PastedBoxesBecomeChildrenOfTheSelectedBoxOrTopBoxes) {
  Select({"A.", "B."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));

  Select({"Other."});
  EXPECT_EQ(view.OnEditPaste(), kBoxKind);
  auto tree = Tree();
  // The copied branch is hung one level below the target. Other. has depth 0, so A. arrives at 1
  // and B., one below it, at 2.
  const std::vector<std::pair<QString, int>> under = {{"Top.", 0},   {"A.", 1}, {"B.", 2}, {"C.", 1},
                                                      {"Other.", 0}, {"A.", 1}, {"B.", 2}};
  EXPECT_EQ(tree, under);

  // The block is still on the clipboard after the first paste. With nothing selected the branch
  // goes to the end of the list, and its depths 1 and 2 become 0 and 1.
  Controller().GetSelection().SelectObject(nullptr, 0);
  EXPECT_EQ(view.OnEditPaste(), kBoxKind);
  tree = Tree();
  ASSERT_EQ(tree.size(), 9u);
  EXPECT_EQ(tree[7], std::make_pair(QStringLiteral("A."), 0));
  EXPECT_EQ(tree[8], std::make_pair(QStringLiteral("B."), 1));
  // The layer's script holds the pasted boxes too.
  EXPECT_EQ(Model().GetScriptText().count(QStringLiteral("\tA")), 2);
}

TEST_F(ClipboardTest, PastedBoxesAreOneUndoStep) {
  Select({"C."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
  Select({"Top."});
  const auto before = Tree();
  ASSERT_EQ(view.OnEditPaste(), kBoxKind);
  // Without this, a paste that changed nothing would also pass the last comparison.
  ASSERT_NE(Tree(), before);
  // The answer names the step that was undone, and this single call has to bring back the whole
  // earlier tree.
  ASSERT_EQ(Controller().UndoRedo(nullptr, 0), kUndoPasteHierarchy);
  Controller().RelayoutAndRedraw(nullptr);
  EXPECT_EQ(Tree(), before);
}

TEST_F(ClipboardTest, CuttingACollapsedBoxTakesItsHiddenSubtree) {
  // The collapsed box comes last, so that only its own boxes hide.
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOther.\r\nTop.\r\n\tA.\r\n\t\tB.\r\n\tC.\r\n"));
  Box* top = FindBox(QStringLiteral("Top."));
  Controller().ToggleCollapse(top);
  // The layout brings the boxes' visibility up to date with the collapse, which the next check
  // relies on.
  Controller().RelayoutAndRedraw(nullptr);
  ASSERT_FALSE(FindBox(QStringLiteral("A."))->IsVisible());
  Select({"Top."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCut));
  const std::vector<std::pair<QString, int>> left = {{"Other.", 0}};
  // Only Top. was selected, yet A., B. and C. must go with it, or they would be left without their
  // parent.
  EXPECT_EQ(Tree(), left);
  // Boxes are built from the script, so a subtree left in it could come back the next time it is
  // applied.
  EXPECT_FALSE(Model().GetScriptText().contains(QStringLiteral("B.")));
}

TEST_F(ClipboardTest, CutFreeObjectsAreOneUndoStep) {
  FreeShape* shape = AddShape(Rect(0, 0, 10, 10));
  FreeShape* other = AddShape(Rect(20, 0, 30, 10));
  Selection& selection = Controller().GetSelection();
  selection.SelectObject(shape, 0);
  selection.SelectObject(other, DviewBase::kShiftFlag);
  ASSERT_TRUE(view.RunCommand(kCmdEditCut));
  EXPECT_EQ(GetFreeShapes(&Model())->GetFirst(), nullptr);
  EXPECT_TRUE(HasPrivateClipboardBlock(Clipboard().mimeData()));
  ASSERT_EQ(Controller().UndoRedo(nullptr, 0), kUndoCutObject);
  // One undo returns both shapes; a step for each shape would bring back just one here.
  EXPECT_EQ(GetFreeShapes(&Model())->CountObjects(), 2);
}

TEST_F(ClipboardTest, WithoutAnUndoHistoryCutDeletesEverySelectedFreeObject) {
  // A view that never opened its undo history.
  DviewBase bare;
  CZorbDoc bareDocument;
  // The document is attached before OnNewDocument, so the controller has its model when the shapes
  // are added, and detached at the end while both still exist.
  bareDocument.AttachViewController(&bare.GetController());
  bareDocument.OnNewDocument();
  // Makes sure the cut really runs without a history; otherwise the test could pass by the
  // ordinary route.
  ASSERT_FALSE(bare.GetController().GetUndoManager().IsSnapshotFileAvailable());
  FreeShapeList* shapes = GetFreeShapes(bare.GetController().GetModel());
  FreeShape* first = shapes->AddShape(new FreeShape(Rect(0, 0, 10, 10)));
  FreeShape* second = shapes->AddShape(new FreeShape(Rect(20, 0, 30, 10)));
  shapes->AddShape(new FreeShape(Rect(40, 0, 50, 10)));  // not selected
  Selection& selection = bare.GetController().GetSelection();
  selection.SelectObject(first, 0);
  selection.SelectObject(second, DviewBase::kShiftFlag);
  ASSERT_EQ(selection.GetCount(), 2);
  bare.OnEditCut();
  // Three shapes less the two selected leave one. A loop that lost its place after the first
  // deletion would leave two.
  EXPECT_EQ(shapes->CountObjects(), 1);
  bareDocument.AttachViewController(nullptr);
}

TEST_F(ClipboardTest, FreeObjectsComeBackEqualInAnotherDocument) {
  FreeShape* shape = AddShape(Rect(10, 20, 110, 70));
  shape->SetText(QStringLiteral("note"));
  FreeLine* line = AddLine({{0, 0}, {50, 80}, {90, 10}});
  line->GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindCurve);
  // The list type is written out because a FreeShape pointer and a FreeLine pointer give no common
  // type to deduce.
  for (DiagramObject* object : std::initializer_list<DiagramObject*>{shape, line}) {
    Controller().GetSelection().SelectObject(object, 0);
    ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
    const QByteArray copied = Clipboard().mimeData()->data(GetPrivateClipboardFormat());

    // Each pass gets its own view and document, so the target list holds nothing but the pasted
    // object.
    DviewBase other;
    CZorbDoc otherDocument;
    otherDocument.AttachViewController(&other.GetController());
    otherDocument.OnNewDocument();
    other.OnInitialUpdate();
    const int kind = other.OnEditPaste();
    ASSERT_EQ(kind, object->GetKind());
    // The pasted object is the other view's selection: copied again, it
    // gives the same bytes.
    ObjectList* list = other.GetController().GetModel()->GetListOfKind(kind);
    ASSERT_EQ(list->GetSelectedCount(), 1);
    // Comparing the bytes covers whatever the block stores, such as text, points and attributes,
    // without naming each field.
    EXPECT_EQ(list->CopySelectedToClipboard()->Bytes(), copied);
    // Undo takes it out again.
    EXPECT_EQ(other.GetController().UndoRedo(nullptr, 0), kUndoPasteFree);
    EXPECT_EQ(list->GetFirst(), nullptr);
    otherDocument.AttachViewController(nullptr);
  }
}

TEST_F(ClipboardTest, APictureOnTheClipboardIsPastedAsAnUndoablePictureShape) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  Clipboard().setImage(image);
  ASSERT_TRUE(view.IsCommandEnabled(kCmdEditPaste));
  EXPECT_EQ(view.OnEditPaste(), kFreeShapeKind);
  FreeShapeList* shapes = GetFreeShapes(&Model());
  ASSERT_EQ(shapes->CountObjects(), 1);
  EXPECT_EQ(static_cast<FreeShape*>(shapes->GetFirst())->GetShapeType(), FreeShapeType::Picture);
  // A pasted picture has no undo id of its own and shares the one for free objects.
  EXPECT_EQ(Controller().UndoRedo(nullptr, 0), kUndoPasteFree);
  EXPECT_EQ(shapes->GetFirst(), nullptr);
}

TEST_F(ClipboardTest, ADamagedBlockIsRefusedWithTheLayerUnchanged) {
  Select({"A.", "B."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
  const QByteArray block = Clipboard().mimeData()->data(GetPrivateClipboardFormat());
  const auto before = Tree();
  // A refused paste must not leave an empty step in the history, so the count is compared as well
  // as the tree.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  int beeps = 0;
  // The handler holds a reference to the local counter, so it must be removed before the test
  // returns.
  SetBeepHandler([&beeps](unsigned) { ++beeps; });
  // A block cut in half, one cut a single byte past the eight-byte header, and a header with no
  // objects behind it. Each must be refused before any box is added, with one beep each.
  for (const QByteArray& damaged :
       {block.left(block.size() / 2), block.left(9), QByteArray("\x01\0\0\0\xff\xff\xff\x7f", 8)}) {
    auto* mime = new QMimeData;
    mime->setData(GetPrivateClipboardFormat(), damaged);
    Clipboard().setMimeData(mime);
    Controller().GetSelection().SelectObject(nullptr, 0);
    EXPECT_EQ(view.OnEditPaste(), -1);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps);
  }
  SetBeepHandler({});
  EXPECT_EQ(beeps, 3);
}

TEST_F(ClipboardTest, TheDefaultStyleSwitchIsRestoredAfterEveryPaste) {
  // A reference to the program-wide preference, so the test changes the real setting and has to
  // put the kept value back at the end.
  qint32& assign = GetPreferences().editor.assignStartStop;
  const qint32 kept = assign;
  assign = 1;
  Select({"C."});
  ASSERT_TRUE(view.RunCommand(kCmdEditCopy));
  EXPECT_EQ(view.OnEditPaste(), kBoxKind);
  EXPECT_EQ(assign, 1);
  Clipboard().clear();
  EXPECT_EQ(view.OnEditPaste(), -1);
  EXPECT_EQ(assign, 1);
  // The third way out of a paste: after one that works and one with an empty clipboard, the
  // clipboard cannot be opened at all. The switch has to read 1 after each.
  view.SetClipboardOpener([] { return nullptr; });
  EXPECT_EQ(view.OnEditPaste(), -1);
  EXPECT_EQ(assign, 1);
  view.SetClipboardOpener({});
  assign = kept;
}

TEST_F(ClipboardTest, TheLayerPictureGoesOnTheClipboardAsDrawingAndImage) {
  view.OnCopyDiagramMetafile();
  const QMimeData* mime = Clipboard().mimeData();
  EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"));
  EXPECT_TRUE(EnhancedMetafile::IsEnhancedMetafile(mime->data(QStringLiteral("image/x-emf"))));
  // If the clipboard holds no image, the cast gives a null one of width 0, and the size checks
  // catch it.
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  Rect extent = Model().GetExtent();
  // The image is 30 pixels larger than the extent each way, so an extent of 400 x 200 gives 430 x
  // 230.
  EXPECT_EQ(image.width(), extent.Width() + 30);
  EXPECT_EQ(image.height(), extent.Height() + 30);
}

}  // namespace
}  // namespace vorrel::test
