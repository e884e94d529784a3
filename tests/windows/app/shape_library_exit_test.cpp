/*
 * Checks the question put at exit when shapes were modified, and the file that the answer leaves
 * behind. A test fills the global picture list, sets the modified flag of the global library and
 * calls Ask, which clicks a button while AskToSaveShapeLibrary waits. The list, the flag and the
 * file outlive a test, so the fixture resets them.
 */
#include "windows/app/shape_library_exit.h"

#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/user_shape_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

class ShapeLibraryExit : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(FilePath());
    GetShapeLibrary().SetModified(false);
  }
  void TearDown() override {
    UserShapePictures().RemoveAll();
    GetShapeLibrary().SetModified(false);
    QFile::remove(FilePath());
  }

  static QString FilePath() {
    return QDir(UserShapeFolders::Standard().userData).filePath(QString::fromLatin1(kUserShapeFileName));
  }

  // Asks as the program does at exit, answering any question with the given
  // button; the texts of the questions asked are kept.
  bool Ask(QMessageBox::StandardButton answer) {
    // Ticks inside the message box's own event loop, every 10 ms until a box is active to click.
    // It dies with this call, so it can't answer a later question.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        m_asked.push_back(box->text());
        box->button(answer)->click();
      }
    });
    answering.start(10);
    return AskToSaveShapeLibrary(nullptr);
  }

  std::vector<QString> m_asked;
};

}  // namespace

TEST_F(ShapeLibraryExit, NothingIsAskedOrWrittenWhenNothingChanged) {
  // Adding a picture alone raises no question; only the library's modified flag counts.
  UserShapePictures().AddFromBits("a", kImageFilePicture);
  EXPECT_FALSE(Ask(QMessageBox::Yes));
  EXPECT_TRUE(m_asked.empty());
  EXPECT_FALSE(QFile::exists(FilePath()));
}

TEST_F(ShapeLibraryExit, NoKeepsTheFileAsItWas) {
  UserShapePictures().AddFromBits("a", kImageFilePicture);
  GetShapeLibrary().SetModified(true);
  EXPECT_FALSE(Ask(QMessageBox::No));
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_EQ(m_asked[0], QStringLiteral("Shapes have been modified.\nWould you like to save the changes?"));
  EXPECT_FALSE(QFile::exists(FilePath()));
}

TEST_F(ShapeLibraryExit, YesWritesTheUserShapesThatReadBack) {
  UserShapePictures().AddFromBits("a", kImageFilePicture);
  UserShapePictures().AddFromBits("b", kImageFilePicture);
  GetShapeLibrary().SetModified(true);
  EXPECT_TRUE(Ask(QMessageBox::Yes));
  EXPECT_EQ(m_asked.size(), 1u);
  PictureList read;
  ASSERT_TRUE(ReadUserShapeFile(read, UserShapeFolders::Standard()));
  ASSERT_EQ(read.GetCount(), 2);
  // Positions count from zero, so 1 is the second picture added.
  EXPECT_EQ(read.SetPosition(1)->GetData(), QByteArray("b"));
}

TEST_F(ShapeLibraryExit, YesWithoutUserShapesWritesNothing) {
  GetShapeLibrary().SetModified(true);
  // True reports the Yes, not a written file: with no user shapes the result is the same but no
  // file appears.
  EXPECT_TRUE(Ask(QMessageBox::Yes));
  EXPECT_EQ(m_asked.size(), 1u);
  EXPECT_FALSE(QFile::exists(FilePath()));
}
