/*
 * Checks the helpers that find nodes in a DOM tree and that carry text runs into XML and back.
 * Runs are written as ObjectText elements under a parent node and read again with a default font
 * that fills in some of the fields. The lookups signal a miss in two ways, by a null node or by
 * handing back the parent, and the tests keep these apart. A splitter for delimited text is
 * checked at the end.
 */
#include "engine/util/xml_dom_functions.h"

#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"

#include <gtest/gtest.h>

#include <QDomDocument>

using namespace vorrel;

namespace {

QDomDocument Parse(const char* xml) {
  QDomDocument document;
  // Malformed XML fails the calling test here but does not stop it.
  EXPECT_TRUE(document.setContent(QByteArray(xml)));
  return document;
}

LogFont DefaultFont(int points, int weight) {
  LogFont font;
  // The height is negative and in pixels at 96 to the inch: 10 points are 13.33, rounded to -13,
  // and reading a run must still arrive at size 10.
  font.height = -MulDiv(points, 96, 72);
  font.weight = weight;
  // Italic is set so that a run which wrongly takes its style from the default font shows up.
  font.italic = 1;
  font.underline = 0;
  font.SetFaceName(QStringLiteral("Tahoma"));
  return font;
}

}  // namespace

TEST(XmlDomFunctions, SelectsAlongPathsWithoutRegardToCaseTakingTheLaterMatch) {
  // The two outer elements differ only in case and both match A; the later one wins, so A/B gives
  // second and not first. In //A//B// the surplus slashes count for nothing.
  QDomDocument document = Parse("<r><a><B>first</B></a><A><b>second</b></A><c/></r>");
  const QDomNode root = document.documentElement();
  const struct {
    const char* path;
    const char* text;  // null: no node
  } cases[] = {
      {"A/B", "second"}, {"a/b", "second"}, {"//A//B//", "second"}, {"A/missing", nullptr}, {"x", nullptr},
  };
  for (const auto& c : cases) {
    const QDomNode node = XmlSelectNode(root, QString::fromLatin1(c.path));
    if (!c.text) {
      EXPECT_TRUE(node.isNull()) << c.path;
      continue;
    }
    ASSERT_FALSE(node.isNull()) << c.path;
    EXPECT_EQ(node.toElement().text(), QString::fromLatin1(c.text)) << c.path;
  }
  EXPECT_TRUE(XmlSelectNode(QDomNode(), QStringLiteral("a")).isNull());
}

TEST(XmlDomFunctions, AnEmptyPathOrAnUnknownIdGivesTheParentWhichDoesNotCountAsFound) {
  QDomDocument document = Parse("<r><Text>t</Text></r>");
  const QDomNode root = document.documentElement();
  EXPECT_EQ(XmlSelectNode(root, QString()), root);
  EXPECT_EQ(XmlSelectNode(root, QStringLiteral("///")), root);
  const QDomNode unknown = XmlFindChild(root, 999999);
  EXPECT_EQ(unknown, root);
  // A lookup by id that misses returns the parent, so a test for a null node would take it as
  // found; XmlNodeExists compares against the parent instead.
  EXPECT_FALSE(XmlNodeExists(root, unknown));
  EXPECT_TRUE(XmlNodeExists(root, XmlFindChild(root, kXmlRunText)));
  EXPECT_FALSE(XmlNodeExists(root, XmlFindChild(root, kXmlRunColour)));
}

TEST(XmlDomFunctions, WritesRunsWithTheirIdsAndTheFixedChildOrder) {
  QDomDocument document;
  QDomNode parent = document.appendChild(XmlCreateElement(document, QStringLiteral("BoxText")));
  TextRunArray runs;
  TextRun bold{QStringLiteral("Hello "), QStringLiteral("Arial"), 0, 12, QStringLiteral("#FF0000"), 1, 0, 0, 3};
  TextRun plain{QStringLiteral("world"), {}, -1, -1, {}, 0, 1, 1, -1};
  runs.Add(bold);
  runs.Add(plain);
  XmlWriteTextRuns(parent, runs);

  const QDomNodeList elements = parent.childNodes();
  ASSERT_EQ(elements.size(), 2);
  const QStringList order = {"Text", "FontName", "FontID",     "Size",      "Colour",
                             "Bold", "Italic",   "Underlined", "Allignment"};
  for (int i = 0; i < 2; ++i) {
    const QDomElement run = elements.at(i).toElement();
    EXPECT_EQ(run.tagName(), QStringLiteral("ObjectText"));
    EXPECT_EQ(run.attribute(QStringLiteral("ID")), QString::number(i));
    QStringList names;
    // Collecting the names in document order makes a missing, an extra and a misplaced child all
    // fail the comparison.
    for (QDomNode f = run.firstChild(); !f.isNull(); f = f.nextSibling()) names << f.nodeName();
    EXPECT_EQ(names, order);
  }
  const QDomElement second = elements.at(1).toElement();
  // Unset numbers are written out as -1 rather than left out.
  EXPECT_EQ(second.firstChildElement(QStringLiteral("Size")).text(), QStringLiteral("-1"));
  EXPECT_EQ(second.firstChildElement(QStringLiteral("Allignment")).text(), QStringLiteral("-1"));

  // Read back through a serialized form: every field survives.
  QDomDocument reread = Parse(document.toByteArray().constData());
  TextRunArray back;
  XmlReadRichText(back, reread.documentElement(), DefaultFont(10, 400));
  ASSERT_EQ(back.GetSize(), 2);
  // The first run has its own face and a size of 12, so the 10 point Tahoma default must not touch
  // it.
  EXPECT_EQ(back[0], bold);
  // The empty name takes the default face; a size of -1 the default size.
  TextRun expected = plain;
  expected.fontName = QStringLiteral("Tahoma");
  expected.size = 10;
  EXPECT_EQ(back[1], expected);
  EXPECT_EQ(back.GetText(), QStringLiteral("Hello world"));
}

TEST(XmlDomFunctions, ReadsEmptyOrSmallFieldsWithTheDefaultFontAndAbsentOnesReset) {
  // A field that is present but empty or unusable differs from one that is absent: an empty Size
  // gives the default 11, no Size at all leaves -1. A size of 6 also gives way to the default, 12
  // is kept, and a number too large for an int stops at 2147483647. Empty Bold and Italic elements
  // read as 1, while the text x reads as 0.
  const struct {
    const char* fields;
    int size;
    int bold;
    int italic;
  } cases[] = {
      {"<Size>6</Size>", 11, 0, 0},
      {"<Size>12</Size>", 12, 0, 0},
      {"<Size></Size>", 11, 0, 0},
      {"", -1, 0, 0},
      {"<Bold/><Italic/>", -1, 1, 1},
      {"<Bold>x</Bold><Size>big</Size>", 11, 0, 0},
      {"<Size>99999999999999</Size>", 2147483647, 0, 0},
  };
  for (const auto& c : cases) {
    // The unknown child must be passed over without disturbing the fields before it.
    const QByteArray xml = QByteArray("<p><ObjectText>") + c.fields + "<Unknown>7</Unknown></ObjectText></p>";
    QDomDocument document = Parse(xml.constData());
    TextRunArray runs;
    // The default font is bold and italic here, yet a run without those fields must read 0 for
    // both.
    XmlReadRichText(runs, document.documentElement(), DefaultFont(11, 700));
    ASSERT_EQ(runs.GetSize(), 1) << c.fields;
    EXPECT_EQ(runs[0].size, c.size) << c.fields;
    EXPECT_EQ(runs[0].bold, c.bold) << c.fields;
    EXPECT_EQ(runs[0].italic, c.italic) << c.fields;
    EXPECT_EQ(runs[0].fontId, -1) << c.fields;
  }
  TextRunArray untouched;
  // A null parent adds no run.
  XmlReadRichText(untouched, QDomNode(), DefaultFont(11, 700));
  EXPECT_TRUE(untouched.IsEmpty());
}

TEST(XmlDomFunctions, ReadsAHugeRunText) {
  const QString text(200000, u'x');
  QDomDocument document;
  QDomNode parent = document.appendChild(document.createElement(QStringLiteral("p")));
  TextRunArray runs;
  TextRun run;
  run.Reset();
  run.text = text;
  runs.Add(run);
  // The text goes from node to node without being serialized, so only the writer and the reader
  // handle its 200000 characters.
  XmlWriteTextRuns(parent, runs);
  TextRunArray back;
  XmlReadRichText(back, parent, DefaultFont(10, 400));
  ASSERT_EQ(back.GetSize(), 1);
  EXPECT_EQ(back[0].text, text);
}

TEST(XmlDomFunctions, SplitsByAnyDelimiterAppendingNonEmptyParts) {
  QStringList parts{QStringLiteral("kept")};
  // Each character of the first argument is a delimiter by itself. Neighbouring, leading and
  // trailing ones yield no empty parts, and the entry already in the list stays in front.
  SplitByDelimiters(QStringLiteral("/\\"), QStringLiteral("//a\\b//c/"), parts);
  EXPECT_EQ(parts, (QStringList{"kept", "a", "b", "c"}));
}
