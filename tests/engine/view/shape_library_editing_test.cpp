// The shape library's groups, user shapes and the other editing operations,
// and what a damaged user-shape file leaves of it.

#include "engine/model/layer_list.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/user_shape_file.h"
#include "engine/view/shape_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// Two plain shapes and two groups, read while the given user shapes exist.
class LibraryWithUsers : public ::testing::Test {
 protected:
  // The user pictures are one list shared by all tests of the process. A picture left behind by
  // another test would shift the codes expected here, so the fixture stops at once instead.
  void SetUp() override { ASSERT_EQ(UserShapePictures().GetCount(), 0); }
  void TearDown() override { UserShapePictures().RemoveAll(); }

  // To show up in a library's user group the pictures must be added before Read; those added later
  // wait for a rebuild of the group.
  void AddUserPictures(std::initializer_list<const char*> pictures) {
    for (const char* bytes : pictures) UserShapePictures().AddFromBits(bytes, kImageFilePicture);
    UserShapePictures().RenumberObjects();
  }
  void Read(ShapeLibrary& library) {
    // The polygon is closed by repeating its first point.
    const Shape square = ShapeOf(Rect(0, 0, 10, 10), {Element(kShapePolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 0}})});
    // Slot 0 holds an empty shape, so the squares have codes 1 and 2, the codes that the groups
    // name.
    ReadInto(library, {Shape(), square, square}, {{"One", {1}}, {"Two", {1, 2}}});
  }
};

}  // namespace

TEST_F(LibraryWithUsers, TheSamePictureAddedTwiceIsAddedOnce) {
  AddUserPictures({"a"});
  ShapeLibrary library;
  Read(library);
  // The two groups read plus the user group, which comes last at index 2 because a user picture
  // exists.
  ASSERT_EQ(library.GetGroupCount(), 3);
  EXPECT_FALSE(library.IsModified());

  Picture picture(QByteArray("b"), kImageFilePicture);
  // The bytes "b" are new the first time and take code 1001 after "a" at 1000; the second call
  // finds them already held.
  library.AddUserShape(picture);
  library.AddUserShape(picture);
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(UserShapePictures().GetCount(), 2);
  EXPECT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000, 1001}));

  // A picture already held adds nothing and leaves the flag alone.
  library.SetModified(false);
  library.AddUserShape(Picture(QByteArray("a"), kImageFilePicture));
  EXPECT_EQ(UserShapePictures().GetCount(), 2);
  EXPECT_FALSE(library.IsModified());
}

TEST_F(LibraryWithUsers, RemovingAUserShapeRenumbersTheRestAndRefillsTheShownGroup) {
  AddUserPictures({"a", "b", "c"});
  ShapeLibrary library;
  Read(library);
  ASSERT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000, 1001, 1002}));

  // Built-in codes and positions past the user shapes change nothing.
  library.RemoveUserShape(2, 3);
  // The codes in use are 1000 to 1002, so 1003 is the first one past the end. The second argument
  // counts groups from one: 3 is the group that GetGroup calls 2.
  library.RemoveUserShape(1003, 3);
  EXPECT_FALSE(library.IsModified());
  EXPECT_EQ(UserShapePictures().GetCount(), 3);

  // Taking out the middle picture moves "c" to position 1 with id 1, so code 1001 now means "c".
  // Codes are not stable across a removal.
  library.RemoveUserShape(1001, 3);
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000, 1001}));
  PictureList& users = UserShapePictures();
  EXPECT_EQ(users.SetPosition(0)->GetData(), QByteArray("a"));
  EXPECT_EQ(users.SetPosition(1)->GetData(), QByteArray("c"));
  EXPECT_EQ(users.SetPosition(1)->GetId(), 1);

  // A group number outside the groups refills none; the last shape going
  // empties the shown group.
  library.RemoveUserShape(1000, 9);
  // Only "c" is left, yet the group still lists two codes, as group 9 does not exist and nothing
  // was refilled.
  EXPECT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000, 1001}));
  // Code 1000 now means "c", the last picture.
  library.RemoveUserShape(1000, 3);
  EXPECT_TRUE(library.GetGroup(2).codes.empty());
}

TEST_F(LibraryWithUsers, TheUserGroupIsRebuiltAfterALayerIsRead) {
  AddUserPictures({"a"});
  // The shared library rather than a local one, because that is the one FinishRead rebuilds.
  ShapeLibrary& library = GetShapeLibrary();
  Read(library);
  AddUserPictures({"b"});
  ASSERT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000}));
  LayerList layers;
  // "b" came in after the library was read, so its code joins the group only through this call.
  layers.FinishRead();
  EXPECT_EQ(library.GetGroup(2).codes, (std::vector<int>{1000, 1001}));
  // Puts the shared library back to its built-in state for the tests that run later in this
  // process.
  library.LoadBuiltIn();
  library.SetModified(false);

  // Without the user group at the end nothing is touched.
  ShapeLibrary plain;
  ReadInto(plain, {Shape()}, {{"One", {7}}, {"User Defined Shapes", {5}}, {"Last", {3}}});
  plain.RebuildUserGroup();
  EXPECT_EQ(plain.GetGroup(1).codes, (std::vector<int>{5}));
}

TEST(ShapeLibraryEditing, ClearingMakesBoxesDrawAsRectangles) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  library.Clear();
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetShapeCount(), 0);
  EXPECT_EQ(library.GetGroupCount(), 0);
  RecordingDC dc;
  // Code 2 is the diamond in the built-in set, so the rectangle recorded here is the fallback and
  // not the shape's own outline.
  library.DrawShape(&dc, Rect(0, 0, 40, 20), 2);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Rectangle);
}

TEST(ShapeLibraryEditing, GroupsAreCountedFromOneWithAllShapesAsGroupZero) {
  ShapeLibrary library;
  ReadInto(library, {Shape(), Shape(), Shape()}, {{"A", {2, 1}}, {"B", {1}}});
  // Added after the read, so the library has no user group and 3 is already outside its groups.
  // Group 0 counts three library slots and this picture, 4 in all; groups 3 and -1 give the same
  // number.
  UserShapePictures().AddFromBits("u", kImageFilePicture);
  const struct {
    int group;
    int count;
  } counts[] = {{0, 4}, {1, 2}, {2, 1}, {3, 4}, {-1, 4}};
  for (const auto& c : counts) EXPECT_EQ(library.GetGroupShapeCount(c.group), c.count) << c.group;
  UserShapePictures().RemoveAll();
  // In group zero the position is itself the code, and group 3, being outside, answers likewise.
  // In group 1, with codes {2, 1}, position 2 is one past the end and gives 0, while 7 gives 2.
  const struct {
    int group;
    int position;
    int code;
  } codes[] = {{0, 5, 5}, {1, 0, 2}, {1, 1, 1}, {1, 2, 0}, {1, 7, 2}, {3, 2, 2}, {2, 0, 1}};
  for (const auto& c : codes)
    EXPECT_EQ(library.GetGroupShapeCode(c.group, c.position), c.code) << c.group << "," << c.position;
}

TEST(ShapeLibraryEditing, AddsGroupsAtTheirPositionAndNoneWithoutCodes) {
  ShapeLibrary library;
  ReadInto(library, {Shape()}, {{"A", {1}}, {"B", {2}}});
  library.AddGroup({}, QStringLiteral("Empty"), -1);
  EXPECT_EQ(library.GetGroupCount(), 2);
  EXPECT_FALSE(library.IsModified());
  // Position -1 appends and 0 inserts in front, so the order ends as First, A, B, Mine.
  library.AddGroup({5, 6}, QStringLiteral("Mine"), -1);
  library.AddGroup({7}, QStringLiteral("First"), 0);
  ASSERT_EQ(library.GetGroupCount(), 4);
  EXPECT_TRUE(library.IsModified());
  EXPECT_EQ(library.GetGroup(0).name, "First");
  EXPECT_EQ(library.GetGroup(3).name, "Mine");
  EXPECT_EQ(library.GetGroup(3).codes, (std::vector<int>{5, 6}));
}

TEST(ShapeLibraryEditing, TextAreasReachBuiltInShapesOnly) {
  ShapeLibrary library;
  const Shape box = ShapeOf(Rect(0, 0, 200, 100), {Element(kShapePolygon, {{0, 0}, {200, 0}, {200, 100}, {0, 0}})});
  ReadInto(library, {Shape(), box});
  const Point area[] = {{20, 10}, {80, 10}, {80, 40}, {20, 40}};
  // Code 5 lies past the two slots of this library; the call still sets the modified flag.
  library.SetTextArea(5, Rect(0, 0, 100, 50), area);
  EXPECT_TRUE(library.IsModified());
  library.SetTextArea(1, Rect(0, 0, 100, 50), area);
  ASSERT_EQ(library.GetShape(1)->GetElements().size(), 2u);
  Shape copy;
  copy.CopyFrom(*library.GetShape(1));
  // The area was drawn over a box of 100 by 50, half the shape's 200 by 100, so its coordinates
  // double: 20,10 to 80,40 becomes 40,20 to 160,80.
  EXPECT_EQ(copy.GetTextAreaRect(), Rect(40, 20, 160, 80));
}

TEST(ShapeLibraryEditing, AHostileUserShapeFileIsRefusedAndTheBuiltInShapesStay) {
  QTemporaryDir root;
  UserShapeFolders folders;
  folders.userData = root.filePath(QStringLiteral("user"));
  // This folder is never created, so only the user folder can supply a file.
  folders.program = root.filePath(QStringLiteral("program"));
  QDir().mkpath(folders.userData);
  const QByteArray hostile[] = {
      QByteArray::fromHex("ffffff7f"),                  // a huge count
      QByteArray::fromHex("01000000ffffffff"),          // a negative size
      QByteArray::fromHex("0200000001000000"),          // cut short
      QByteArray::fromHex("01000000000000000000ffff"),  // a record of nonsense
  };
  ShapeLibrary library;
  library.LoadBuiltIn();
  for (const QByteArray& bytes : hostile) {
    QFile file(QDir(folders.userData).filePath(QString::fromLatin1(kUserShapeFileName)));
    // Truncating keeps the tail of a longer earlier case out of a shorter one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // A fresh list for each file, so a count of zero shows that the refused file left nothing in
    // it.
    PictureList users;
    EXPECT_FALSE(ReadUserShapeFile(users, folders)) << bytes.toHex().toStdString();
    EXPECT_EQ(users.GetCount(), 0);
  }
  // The count includes slot 0, so the last built-in code is 452.
  EXPECT_EQ(library.GetShapeCount(), 453);
}
