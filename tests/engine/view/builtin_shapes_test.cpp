// The authored built-in library as the program ships it: its structure, that
// every code draws something of its own, and a contact sheet per group for a
// person to look at.

#include "engine/platform/painter_dc.h"
#include "engine/view/shape_fixtures.h"
#include "support/temp_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vorrel;
using namespace vorrel::test;

namespace {

QByteArray CompiledResource() {
  QFile file(QString::fromLatin1(ShapeLibrary::kBuiltInResourcePath));
  // An unreadable resource comes back as an empty array, which the first test below rejects before
  // it reads on.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Shape names as the readable source gives them, by code.
std::map<int, QString> ShapeNames() {
  std::map<int, QString> names;
  QFile source(FixturePath(QStringLiteral("../../resources/shapes/builtin_shapes.txt")));
  // Without the source the map stays empty, and the sheets then show codes without names.
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
  // A record is the word shape, a code and the rest of the line as its name; other lines are
  // skipped, and a repeated code keeps its last name.
  static const QRegularExpression record(QStringLiteral("^shape (\\d+) (.*)$"));
  while (!source.atEnd()) {
    const QString line = QString::fromUtf8(source.readLine()).trimmed();
    if (const auto m = record.match(line); m.hasMatch()) names[m.captured(1).toInt()] = m.captured(2);
  }
  return names;
}

// Turns a shape's drawing into a string, so that equal drawings give equal keys. Points (0, 0) and
// (10, 0) with a count of 2 become the kind followed by ":0,0 10,0 |2;". The separators keep
// neighbouring numbers from running together, as 1 and 12 would with 11 and 2.
std::string ElementData(const Shape& shape) {
  std::string out;
  for (const ShapeElement& e : shape.GetElements()) {
    out += std::to_string(e.kind) + ":";
    for (const Point& p : e.points) out += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    for (int c : e.counts) {
      out += '|';
      out += std::to_string(c);
    }
    out += ";";
  }
  return out;
}

}  // namespace

TEST(BuiltInShapes, TheReaderConsumesTheWholeCompiledResource) {
  const QByteArray data = CompiledResource();
  ASSERT_FALSE(data.isEmpty());
  Archive ar(data);
  ShapeLibrary library;
  library.Read(ar);
  // A reader out of step with the format would stop short and leave bytes behind.
  EXPECT_TRUE(ar.AtEnd());
  // The codes run from 0 to 452.
  EXPECT_EQ(library.GetShapeCount(), 453);
}

TEST(BuiltInShapes, GroupsCarryTheirNamesOrderAndSizes) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  const std::vector<std::pair<QString, int>> expected = {
      {"Simple Set", 13},
      {"Flow Chart", 24},
      {"BPMN", 38},
      {"Business Process Re-engineering", 14},
      {"TQM/ISO-9000", 28},
      {"Information Processing", 21},
      {"Auditing", 30},
      {"Catalyst", 8},
      {"Data Flow - Yourdon", 20},
      {"Org Chart", 13},
      {"Computers", 45},
      {"System Description Language", 24},
      {"Schematic & Boolean Logic", 46},
      {"Operation Engineering & PQMI", 18},
      {"ANSI Standard", 24},
      {"Other", 33},
      {"Clip Art/Annotation", 63},
      {"Telecommunications", 25},
      {"Software Design", 25},
  };
  ASSERT_EQ(library.GetGroupCount(), static_cast<int>(expected.size()));
  // A set, because a code may be listed more than once: the sizes above add up to 512, while only
  // 452 different codes are expected.
  std::set<int> grouped;
  for (int i = 0; i < library.GetGroupCount(); ++i) {
    EXPECT_EQ(library.GetGroup(i).name, expected[static_cast<std::size_t>(i)].first);
    // GetGroup counts groups from 0 but GetGroupShapeCount from 1, hence the i + 1.
    EXPECT_EQ(library.GetGroupShapeCount(i + 1), expected[static_cast<std::size_t>(i)].second) << i;
    grouped.insert(library.GetGroup(i).codes.begin(), library.GetGroup(i).codes.end());
  }
  std::vector<int> bpmn(38);
  // The 38 codes run from 415 to 452, the last code of the library, and their order in the group
  // is compared too.
  for (int i = 0; i < 38; ++i) bpmn[static_cast<std::size_t>(i)] = 415 + i;
  EXPECT_EQ(library.GetGroup(2).codes, bpmn);
  // Every drawn code is in some group; code 0 in none.
  EXPECT_EQ(grouped.count(0), 0u);
  EXPECT_EQ(grouped.size(), 452u);
}

TEST(BuiltInShapes, EveryCodeHasADrawingOfItsOwn) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  ASSERT_EQ(library.GetShapeCount(), 453);
  EXPECT_TRUE(library.GetShape(0)->IsEmpty());

  // The raw resource, read without the loader's clean-up, holds exactly the
  // same elements: no stroke was short enough to be dropped.
  Archive raw(CompiledResource());
  // The resource opens with the number of shapes; reading it here leaves the archive at the first
  // shape.
  ASSERT_EQ(raw.ReadInt32(), 453);
  std::map<std::string, int> seen;
  for (int code = 0; code < 453; ++code) {
    Shape unfiltered;
    // Shapes follow one another in code order without an index, so code 0 must be read as well,
    // before the loop skips its other checks, or each later code would be compared with the wrong
    // shape.
    unfiltered.Read(raw);
    const Shape& shape = *library.GetShape(code);
    EXPECT_EQ(unfiltered.GetElements().size(), shape.GetElements().size()) << code;
    if (code == 0) continue;
    const Rect& b = shape.GetBounds();
    // The bounds start at the origin, so width and height alone describe the extent of a drawing.
    EXPECT_EQ(b.TopLeft(), Point(0, 0)) << code;
    EXPECT_GT(b.Width(), 0) << code;
    EXPECT_GT(b.Height(), 0) << code;
    // Design units of the order of the library's 3600 by 1800.
    EXPECT_LE(b.Width(), 7206) << code;
    EXPECT_LE(b.Height(), 7206) << code;
    bool drawable = false;
    for (const ShapeElement& e : shape.GetElements()) {
      EXPECT_TRUE(e.kind == kShapePolygon || e.kind == kShapePolyPolygon || e.kind == kShapePolyline) << code;
      // One element with two or more points is enough; a single point makes no stroke.
      drawable = drawable || e.points.size() >= 2;
    }
    EXPECT_TRUE(drawable) << code;
    // emplace leaves an existing entry alone, so when the key is already there, it->second is the
    // earlier code with the same drawing.
    const auto [it, fresh] = seen.emplace(ElementData(shape), code);
    EXPECT_TRUE(fresh) << code << " draws the same as " << it->second;
  }
}

TEST(BuiltInShapes, TheDefaultRectangleFillsItsBox) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  const Shape& rectangle = *library.GetShape(1);
  EXPECT_EQ(rectangle.AspectMode(), 2);
  RecordingDC dc;
  // The box is 120 by 30, far from the proportions of the design, so a shape that kept its aspect
  // would miss some of the corners.
  library.DrawShape(&dc, Rect(10, 20, 130, 50), 1);
  ASSERT_EQ(dc.Records().size(), 1u);
  const auto& points = dc.Records()[0].points;
  ASSERT_FALSE(points.empty());
  // The set drops the order of the points and a repeated closing point, but any point other than
  // the four corners still fails.
  std::set<std::pair<int, int>> corners;
  for (const Point& p : points) corners.insert({p.x, p.y});
  EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{10, 20}, {130, 20}, {130, 50}, {10, 50}}));
}

// Not a check: one PNG per group with every shape, its code and name, so that
// a person can look the library over (written next to the test program).
TEST(BuiltInShapes, WritesAContactSheetPerGroup) {
  ShapeLibrary library;
  library.LoadBuiltIn();
  const std::map<int, QString> names = ShapeNames();
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shape_sheets");
  QDir().mkpath(folder);
  constexpr int kColumns = 8, kCellWidth = 180, kCellHeight = 130;
  for (int g = 0; g < library.GetGroupCount(); ++g) {
    const std::vector<int>& codes = library.GetGroup(g).codes;
    // Rounded up so that a part-filled last row gets its space: 13 codes give (13 + 7) / 8 = 2
    // rows.
    const int rows = (static_cast<int>(codes.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
      // The block ends the painter before the sheet is saved.
      QPainter painter(&sheet);
      painter.setRenderHint(QPainter::Antialiasing);
      for (std::size_t i = 0; i < codes.size(); ++i) {
        // Cells fill row by row; index 10 falls in column 2 of row 1, at (360, 130).
        const int x = static_cast<int>(i % kColumns) * kCellWidth;
        const int y = static_cast<int>(i / kColumns) * kCellHeight;
        {
          // The inner block ends the PainterDC before the painter is used directly for the label.
          PainterDC dc(painter);
          dc.SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
          dc.SelectObject(Brush::Solid(RGB(255, 255, 200)));
          // The shape gets 140 by 80 pixels and ends at y + 90, above the label that starts at y +
          // 94.
          library.DrawShape(&dc, Rect(x + 20, y + 10, x + kCellWidth - 20, y + 90), codes[i]);
        }
        const auto name = names.find(codes[i]);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + 94, kCellWidth, 32), Qt::AlignHCenter | Qt::TextWordWrap,
                         QStringLiteral("%1 %2").arg(codes[i]).arg(name != names.end() ? name->second : QString()));
      }
    }
    QString file = library.GetGroup(g).name;
    // A slash in a group name would otherwise be taken as a folder. TQM/ISO-9000, the fifth group,
    // is saved as 05_TQM_ISO_9000.png.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    // The result of mkpath is not looked at, so a folder that could not be made shows up here as a
    // failed save.
    EXPECT_TRUE(sheet.save(QStringLiteral("%1/%2_%3.png").arg(folder).arg(g + 1, 2, 10, QLatin1Char('0')).arg(file)));
  }
}
