// Files dragged from the desktop onto the diagram view: documents open or
// are attached, pictures become a box's background, an attachment or a new
// picture, other files are attached to a box.

#include "engine/document/document_application.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/page_grid.h"
#include "engine/model/picture_list.h"
#include "engine/view/drop_questions.h"
#include "support/file_state.h"
#include "windows/view/view_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace vorrel::test {
namespace {

// Notes the path of each document it is asked to open and reports success without reading the
// file. The dropped document can therefore hold any bytes.
class OpeningApplication : public DocumentApplication {
 public:
  bool OpenDocument(const QString& path) override {
    opened.append(path);
    return true;
  }
  QStringList opened;
};

// Gives the one preset answer to either question and logs which was asked, as "document " or
// "picture " followed by the path. The answer is to cancel until a test changes it, so a drop that
// has an effect with the default answer did not depend on a question.
class ScriptedQuestions : public DropQuestions {
 public:
  int AskOpenOrAttach(const QString& path) override {
    asked.append(QStringLiteral("document ") + path);
    return answer;
  }
  int AskBackgroundOrAttach(const QString& path) override {
    asked.append(QStringLiteral("picture ") + path);
    return answer;
  }
  int answer = kDropCancel;
  QStringList asked;
};

class FileDrop : public ViewFixture {
 protected:
  // The base fixture comes first, because the controller is needed for the rest. The application
  // and the questions are handed over as pointers to members of this fixture, which is why
  // TearDown has to take them back.
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    DocumentApplication::SetCurrent(&application);
    Controller().SetDropQuestions(&questions);
    Controller().GetZoom().SetPercent(100);
    document = Path("plan.vrd");
    ASSERT_TRUE(test::WriteFileBytes(document, "x"));
    picture = Path("photo.bmp");
    // The picture is a real bitmap, because tests put it into the model as a background or a
    // shape.
    QImage image(16, 24, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    text = Path("notes.zzz");
    ASSERT_TRUE(test::WriteFileBytes(text, "notes"));
  }
  // The pointers are taken back before the base fixture goes and before the members they refer to
  // are destroyed; otherwise the controller and the application would be left pointing at dead
  // objects.
  void TearDown() override {
    Controller().SetDropQuestions(nullptr);
    DocumentApplication::SetCurrent(nullptr);
    ViewFixture::TearDown();
  }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  // Drops the files as the desktop does, at a point of the view.
  void Drop(const QStringList& paths, const QPoint& at) {
    // Qt's drag events keep just a pointer to the mime data, so it has to live until both events
    // are delivered. The enter event must be accepted first; if it is not, the ASSERT returns and
    // no drop is sent.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
  }
  QPoint OnBox() { return ClientCentre(*FindBox(QStringLiteral("One."))); }
  // A point of the view beyond 150 x 100 diagram units both ways where no
  // box lies.
  QPoint EmptySpace() {
    // The points are tried in order. Even the nearest ones, x = 250 and y = 110, lie beyond 150
    // and 100, so any of them suits the test with the small page grid.
    for (const QPoint candidate : {QPoint(390, 290), QPoint(390, 150), QPoint(250, 290), QPoint(390, 110)}) {
      Point diagram(candidate.x(), candidate.y());
      view.DeviceToDiagram(diagram);
      DiagramObject* hit = Controller().GetSelection().HitTest(diagram.x, diagram.y);
      // Lines and shapes at the point do not matter; a box alone rules it out. The conversion
      // above works in place on a copy, and the point returned is still in view coordinates, as
      // Drop expects.
      if (!hit || hit->GetKind() != kBoxKind) return candidate;
    }
    // The test is marked as failed but goes on, with the point (0, 0).
    ADD_FAILURE() << "no empty space";
    return {};
  }
  FreeShapeList& Shapes() { return *GetFreeShapes(&Model()); }

  QTemporaryDir folder;
  OpeningApplication application;
  ScriptedQuestions questions;
  QString document;
  QString picture;
  QString text;
};

TEST_F(FileDrop, ADocumentOnEmptySpaceOpensWithoutAQuestion) {
  Drop({document}, EmptySpace());
  EXPECT_EQ(application.opened, QStringList{document});
  EXPECT_TRUE(questions.asked.isEmpty());
}

TEST_F(FileDrop, ADocumentOnABoxAsksToOpenOrAttach) {
  Box* box = FindBox(QStringLiteral("One."));
  // Attaching has to come last. The opened paths are cleared before each case but the box's
  // attachments are not, so after that case the first attachment would still match the document.
  const struct {
    int answer;
    bool opens;
    bool attaches;
  } cases[] = {{kDropCancel, false, false}, {kDropOpenIt, true, false}, {kDropAttachIt, false, true}};
  for (const auto& c : cases) {
    application.opened.clear();
    questions.answer = c.answer;
    Drop({document}, OnBox());
    EXPECT_EQ(questions.asked.last(), QStringLiteral("document ") + document);
    EXPECT_EQ(!application.opened.isEmpty(), c.opens) << c.answer;
    EXPECT_EQ(box->GetAttachmentText(0) == document, c.attaches) << c.answer;
  }
}

TEST_F(FileDrop, APictureOnABoxAsksForBackgroundOrAttachment) {
  Box* box = FindBox(QStringLiteral("One."));
  questions.answer = kDropCancel;
  Drop({picture}, OnBox());
  // Index 0 stands for a box without a picture; after the background answer it must be an id that
  // the model's picture list can find.
  EXPECT_EQ(box->GetPictureIndex(), 0);
  EXPECT_FALSE(box->HasNotesOrAttachments());

  questions.answer = kDropBoxBackground;
  const QByteArray before = test::FileBytes(picture);
  Drop({picture}, OnBox());
  EXPECT_GT(box->GetPictureIndex(), 0);
  EXPECT_NE(Model().GetPictureList().FindById(box->GetPictureIndex()), nullptr);
  EXPECT_FALSE(box->HasNotesOrAttachments());
  // Using the picture as a background must leave the dropped file as it was, byte for byte.
  EXPECT_EQ(test::FileBytes(picture), before);

  questions.answer = kDropAttachIt;
  Drop({picture}, OnBox());
  EXPECT_EQ(box->GetAttachmentText(0), picture);
}

TEST_F(FileDrop, OtherFilesAttachToABoxAndAreIgnoredOnEmptySpace) {
  const int shapes = Shapes().GetCount();
  Drop({text}, EmptySpace());
  EXPECT_EQ(Shapes().GetCount(), shapes);
  EXPECT_TRUE(application.opened.isEmpty());
  Drop({text}, OnBox());
  EXPECT_TRUE(questions.asked.isEmpty());
  EXPECT_EQ(FindBox(QStringLiteral("One."))->GetAttachmentText(0), text);
  // A path that vanished meanwhile is attached as it was named.
  const QString gone = Path("gone.zzz");
  Drop({gone}, OnBox());
  // The file dropped before holds place 0, so the missing one is found at place 1.
  EXPECT_EQ(FindBox(QStringLiteral("One."))->GetAttachmentText(1), gone);
}

TEST_F(FileDrop, APictureOnEmptySpaceIsPlacedOnThePointOrInTheMiddleOfThePages) {
  Model().GetPageGrid().SetPageSize(150, 100);
  Model().GetPageGrid().SetColumnsRows(1, 1);
  const int before = Shapes().GetCount();
  Drop({picture}, EmptySpace());
  ASSERT_EQ(Shapes().GetCount(), before + 1);
  auto* shape = dynamic_cast<FreeShape*>(Shapes().GetLast());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetShapeType(), FreeShapeType::Picture);
  // (390, 290) lies beyond the 150 x 100 pages both ways.
  EXPECT_EQ(shape->GetRect().CenterPoint(), Point(75, 50));
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);

  // With a page of 1000 x 1000 the same points lie inside the grid, so this picture must be
  // centred on the drop point instead of on the middle of the pages.
  Model().GetPageGrid().SetPageSize(1000, 1000);
  const QPoint empty = EmptySpace();
  Drop({picture}, empty);
  ASSERT_EQ(Shapes().GetCount(), before + 2);
  Point centre(empty.x(), empty.y());
  // The shape's place is in diagram units while the drop point is in view pixels, so the point is
  // converted before the two are compared.
  view.DeviceToDiagram(centre);
  auto* second = dynamic_cast<FreeShape*>(Shapes().GetLast());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetRect().CenterPoint(), centre);
}

}  // namespace
}  // namespace vorrel::test
