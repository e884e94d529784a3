#pragma once
// A small shape library in place of the built-in one: shape 0 (none), five
// squares, the groups "Four" (codes 1 to 4) and "Five" (1 to 5), and the
// user shapes' group when user pictures are added. The built-in library is
// back after each test.

#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_target.h"
#include "engine/view/shape_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace vorrel::test {

inline constexpr int kFourGroup = 1;
inline constexpr int kFiveGroup = 2;
inline constexpr int kUserGroup = 3;
inline constexpr int kSmallLibraryShapes = 6;

// A window that records the private messages it hears.
class PaletteMessageLog : public QWidget, public MessageTarget {
 public:
  explicit PaletteMessageLog(QWidget* parent = nullptr) : QWidget(parent) {}
  ~PaletteMessageLog() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  bool Heard(MessageId id) const {
    for (const Entry& e : heard)
      if (e.id == id) return true;
    return false;
  }
  struct Entry {
    MessageId id;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Entry> heard;
};

class SmallLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ReadSmallLibrary(0); }
  void TearDown() override {
    UserShapePictures().RemoveAll();
    GetShapeLibrary().Clear();
    GetShapeLibrary().LoadBuiltIn();
  }

  static void ReadSmallLibrary(int userShapes) {
    UserShapePictures().RemoveAll();
    for (int i = 0; i < userShapes; ++i)
      UserShapePictures().AddFromBits(QByteArray(1, char('a' + i)), kImageFilePicture);
    UserShapePictures().RenumberObjects();
    const Shape square =
        ShapeOf(Rect(0, 0, 10, 10), {Element(kShapePolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})});
    std::vector<Shape> shapes(1);
    for (int i = 1; i < kSmallLibraryShapes; ++i) shapes.push_back(square);
    ReadInto(GetShapeLibrary(), shapes, {{"Four", {1, 2, 3, 4}}, {"Five", {1, 2, 3, 4, 5}}});
  }

  static void Keep(const QImage& image, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
    QDir().mkpath(folder);
    image.save(folder + u'/' + name + QStringLiteral(".png"));
  }
};

}  // namespace vorrel::test
