// The value readers of the element groups over the light tree.
#include "engine/xml/xml_element_io.h"

#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"
#include "engine/util/xml_dom_functions.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"
#include "engine/xml/xml_tokenizer.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using xml_names::kX;

// A number read from the file's bytes and one read from the decoded text
// follow the same leading-integer rule: digits up to the first other
// character, white space and one sign before them, the value held at the
// ends of the 32-bit range, anything else 0.
TEST(XmlElementIo, ReadsANumberAsTheLeadingIntegerRuleReadsItsText) {
  const QString name = LoadResourceString(kX);
  struct Case {
    const char* text;
    qint32 value;
  };
  for (const Case& c : {Case{"42", 42}, Case{"-42", -42}, Case{"0", 0}, Case{"007", 7}, Case{"+5", 5},
                        Case{" 12", 12}, Case{"12 ", 12}, Case{"12x", 12}, Case{"x12", 0}, Case{"", 0}, Case{"-", 0},
                        Case{"--3", 0}, Case{"123456789", 123456789}, Case{"-999999999", -999999999},
                        Case{"2147483647", 2147483647}, Case{"2147483648", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}, Case{"99999999999", 2147483647},
                        Case{"&#49;2", 12}, Case{"1<!-- a note -->2", 12}, Case{"<![CDATA[34]]>", 34},
                        Case{"\xD9\xA3", 0}}) {
    SCOPED_TRACE(c.text);
    const QByteArray text = "<a><" + name.toUtf8() + ">" + c.text + "</" + name.toUtf8() + "></a>";
    XmlTree tree;
    ASSERT_TRUE(XmlParseTree(text, tree));
    qint32 value = -7;
    ASSERT_TRUE(XmlReadInt(tree.Root(), kX, value));
    EXPECT_EQ(value, c.value);
  }
  // A missing value leaves the number alone.
  XmlTree tree;
  ASSERT_TRUE(XmlParseTree("<a><b>5</b></a>", tree));
  qint32 value = -7;
  EXPECT_FALSE(XmlReadInt(tree.Root(), kX, value));
  EXPECT_EQ(value, -7);
}

// A number attribute reads as the leading-integer rule reads the
// attribute's text, from the file's bytes or decoded; the attribute of the
// exact name counts before one of the name in another case.
TEST(XmlElementIo, ReadsANumberAttributeAsTheLeadingIntegerRuleReadsItsText) {
  const QString id = LoadIdName();
  struct Case {
    const char* element;
    bool found;
    qint32 value;
  };
  for (const Case& c : {Case{"<a ID=\"42\"/>", true, 42}, Case{"<a ID='-42'/>", true, -42},
                        Case{"<a ID=\" 12\"/>", true, 12}, Case{"<a ID=\"12x\"/>", true, 12},
                        Case{"<a ID=\"\"/>", true, 0}, Case{"<a ID=\"-\"/>", true, 0},
                        Case{"<a ID=\"2147483648\"/>", true, 2147483647}, Case{"<a ID=\"&#49;2\"/>", true, 12},
                        Case{"<a ID=\"\t7\"/>", true, 7}, Case{"<a id=\"1\" ID=\"2\"/>", true, 2},
                        Case{"<a iD=\"3\"/>", true, 3}, Case{"<a \xC3\xA9=\"1\" ID=\"4\"/>", true, 4},
                        Case{"<a IDs=\"5\" I=\"6\"/>", false, -7}, Case{"<a/>", false, -7}}) {
    SCOPED_TRACE(c.element);
    XmlTree tree;
    ASSERT_TRUE(XmlParseTree(c.element, tree));
    qint32 value = -7;
    EXPECT_EQ(XmlReadIntAttribute(tree.Root(), id, value), c.found);
    EXPECT_EQ(value, c.value);
    // The same as the attribute's text read as a string.
    QString text;
    if (XmlReadAttribute(tree.Root(), id, text)) {
      EXPECT_EQ(XmlTextToInt(text), value);
    }
  }
}

// A child is found by its name without regard to case, the last of a name
// counting, as over a DOM: ASCII names and names with other letters, whose
// UTF-8 is longer than the name, alike.
TEST(XmlElementIo, FindsAChildByNameAsTheDomLookUpDoes) {
  const QByteArray text =
      "<r><Width>1</Width><WIDTH>2</WIDTH><H\xC3\xB6he>3</H\xC3\xB6he><Height>4</Height><Breite/><x>5</x></r>";
  XmlTree tree;
  ASSERT_TRUE(XmlParseTree(text, tree));
  QDomDocument document;
  ASSERT_TRUE(XmlParseDocument(text, document));
  for (const QString& name : {QStringLiteral("width"), QStringLiteral("Width"), QStringLiteral("H\u00D6HE"),
                              QStringLiteral("h\u00F6he"), QStringLiteral("Hohe"), QStringLiteral("Heigh"),
                              QStringLiteral("Heights"), QStringLiteral("HEIGHT"), QStringLiteral("X"),
                              QStringLiteral("breite"), QStringLiteral("y")}) {
    SCOPED_TRACE(name.toStdString());
    const XmlNode found = XmlSelectNode(tree.Root(), name);
    const QDomNode expected = XmlSelectNode(document.documentElement(), name);
    ASSERT_EQ(found.IsNull(), expected.isNull());
    if (!found.IsNull()) {
      EXPECT_EQ(found.Text(), expected.toElement().text());
    }
  }
  qint32 width = 0;
  ASSERT_TRUE(XmlReadInt(tree.Root(), xml_names::kWidth, width));
  EXPECT_EQ(width, 2) << LoadResourceString(xml_names::kWidth).toStdString();
}

// The fields of an element found in one walk over its children are the
// children each look-up of its own finds: the last of a name, whatever the
// order, case or letters of the names, children of children left out; an
// id asked twice, a path name and a name the table lacks as XmlFindChild
// takes them.
TEST(XmlElementIo, FindsTheFieldsOfAnElementInOneWalkAsEachLookUpFindsThem) {
  using namespace xml_names;
  constexpr int kPathName = 235;     // "/"
  constexpr int kUnnamedId = 7999;   // no name in the table
  static const XmlFieldIds kFields{kX, kY, kWidth, kHeight, kFixed, kX, kPathName, kUnnamedId};
  for (const char* text : {
           "<r><X>1</X><Y>2</Y><Width>3</Width><Height>4</Height><Fixed>5</Fixed></r>",
           "<r><Fixed>5</Fixed><Height>4</Height><Width>3</Width><Y>2</Y><X>1</X></r>",
           "<r><X>1</X><Width>3</Width><x>4</x><Y>2</Y><X>5</X><WIDTH>6</WIDTH></r>",
           "<r> <!-- note --><y>2</y>\n<Breite>0</Breite><H\xC3\xB6he>7</H\xC3\xB6he><HEIGHT>8</HEIGHT>x</r>",
           "<r><Dimensions><X>1</X><Width>3</Width></Dimensions><Fixed/></r>",
           "<r/>",
       }) {
    SCOPED_TRACE(text);
    XmlTree tree;
    ASSERT_TRUE(XmlParseTree(text, tree));
    const XmlNode root = tree.Root();
    const XmlChildFields fields(root, kFields);
    // Asked in the order of the table, then against it, then again.
    for (const int id : std::initializer_list<int>{kX, kY, kWidth, kHeight, kFixed, kPathName, kUnnamedId, kBoxId,
                                                   kBoxId, kUnnamedId, kPathName, kFixed, kHeight, kWidth, kY, kX,
                                                   kX, kHeight, kX, kY}) {
      SCOPED_TRACE(id);
      const XmlNode expected = XmlFindChild(root, id);
      const XmlNode found = fields.Get(id);
      EXPECT_EQ(found, XmlNodeExists(root, expected) ? expected : XmlNode());
    }
  }
}

// The runs of a text read from the import's tree hold what the DOM reader
// gives them: a number field read from the file's bytes takes the value
// and the default-font rule of empty fields as one read from its text.
TEST(XmlElementIo, ReadsTextRunsAsTheDomReaderReadsThem) {
  LogFont font;
  font.height = -MulDiv(11, 96, 72);
  font.weight = 700;
  font.italic = 1;
  font.SetFaceName(QStringLiteral("Tahoma"));
  const char* values[] = {"42",  "-42", "0",  "+5",  " 12", "12x", "x12", "",
                          "-",   "6",   "99999999999", "-2147483648", "&#49;2", "1<!-- a note -->2",
                          "<![CDATA[34]]>", "<b>1</b>2", "\xD9\xA3"};
  const char* fields[] = {"Text", "FontName", "FontID", "Size", "Colour", "Bold", "Italic", "Underlined", "Allignment"};
  for (const char* field : fields) {
    for (const char* value : values) {
      for (const bool empty : {false, true}) {
        const QByteArray element = empty ? QByteArray("<") + field + "/>"
                                         : QByteArray("<") + field + ">" + value + "</" + field + ">";
        // Another run around it, a second field of the same name that
        // counts, and a run without the field.
        const QByteArray text = "<t><ObjectText><Size>10</Size><Bold>1</Bold>" + element +
                                "</ObjectText><ObjectText><Text>b</Text><" + field + ">9</" + field + ">" +
                                element + "</ObjectText><ObjectText/></t>";
        SCOPED_TRACE(text.constData());
        QDomDocument document;
        ASSERT_TRUE(XmlParseDocument(text, document));
        TextRunArray expected;
        XmlReadRichText(expected, QDomNode(document.documentElement()), font);
        XmlTree tree;
        ASSERT_TRUE(XmlParseTree(text, tree));
        TextRunArray runs;
        XmlReadRichText(runs, tree.Root(), font);
        ASSERT_EQ(runs.GetSize(), expected.GetSize());
        for (int i = 0; i < runs.GetSize(); ++i) EXPECT_EQ(runs[i], expected[i]) << i;
        EXPECT_EQ(runs.GetText(), expected.GetText());
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
