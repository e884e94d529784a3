// The import's own tokenizer against the DOM reader it stands in for: every
// text either is refused by both or gives both the same tree of names,
// attributes and texts (the DOM seen through XmlTreeFromDom).
#include "engine/xml/xml_tokenizer.h"

#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_node.h"
#include "support/temp_config.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// One line per element, depth first: its depth, name, sorted attributes
// and whole text.
void AppendLines(const XmlNode& element, int depth, QStringList& out) {
  // Each element becomes one line, so two trees compare as plain lists of strings.
  QStringList attributes;
  for (int i = 0; i < element.AttributeCount(); ++i)
    attributes.append(element.AttributeName(i) + "=" + element.AttributeValue(i));
  // Attribute order means nothing in XML and a DOM's attribute map need not keep the written
  // order, so both sides are sorted before they are compared.
  attributes.sort();
  // The depth is written as leading spaces, so the same names nested differently give different
  // lines. In "<a x='1'><b>t</b></a>" the inner element reads " b  [t]": one space for its depth,
  // and two before the bracket because it has no attributes. The brackets make white space at the
  // ends of a text count.
  out.append(QString(depth, u' ') + element.TagName() + " " + attributes.join(' ') + " [" + element.Text() + "]");
  // A parent's line comes before those of its children, and siblings keep document order. The
  // recursion goes as deep as the tree, which the readers' own nesting limit bounds.
  for (XmlNode child = element.FirstChildElement(); !child.IsNull(); child = child.NextSiblingElement())
    AppendLines(child, depth + 1, out);
}

// The outline of a whole tree, with its root at depth 0.
QStringList Lines(const XmlNode& root) {
  QStringList out;
  AppendLines(root, 0, out);
  return out;
}

// Both readers' verdicts on text, and the same outline where both read it.
void ExpectSameAsDom(const QByteArray& text, bool wellFormed) {
  // Both readers get the same bytes, so encoding detection is compared as well as markup.
  QDomDocument document;
  const bool domRead = XmlParseDocument(text, document);
  XmlTree tree;
  const bool treeRead = XmlParseTree(text, tree);
  // Both verdicts are expectations rather than assertions, so one run tells which of the two
  // readers disagrees with the table, or that both do.
  EXPECT_EQ(domRead, wellFormed) << "the DOM reader";
  EXPECT_EQ(treeRead, wellFormed) << "the tokenizer";
  // After a refusal by either reader there are no two complete trees to compare.
  if (!domRead || !treeRead) return;
  // Compare element names, attributes and whole texts element by element.
  XmlTree fromDom;
  // The DOM is turned into the same light tree that the tokenizer's reader fills, so one outline
  // function serves both sides. A change in XmlTreeFromDom can therefore fail these tests too.
  XmlTreeFromDom(document.documentElement(), fromDom);
  EXPECT_EQ(Lines(tree.Root()), Lines(fromDom.Root()));
}

// Runs a table of small documents through both readers. A row marked true asserts that both accept
// the text and agree on the tree, not what the values are; a row marked false asserts only that
// both refuse it. The inputs that cannot be written as one literal are built first.
TEST(XmlTokenizer, ReadsWhatTheDomReaderReadsAndRefusesWhatItRefuses) {
  // The byte order mark is put in by hand, because the encoder writes none unless asked to.
  QByteArray utf16 = QByteArray("\xFF\xFE", 2);
  utf16 += QStringEncoder(QStringConverter::Utf16LE)(QStringLiteral("<a t=\"\u00e9\">\u20ac</a>"));
  // Exactly kXmlMaxDepth elements inside one another, the deepest text still accepted. The row
  // past the limit wraps this same text in one more element.
  QByteArray deep;
  for (int i = 0; i < kXmlMaxDepth; ++i) deep += "<a>";
  for (int i = 0; i < kXmlMaxDepth; ++i) deep += "</a>";
  // Each entity from b to j is ten references to the one before it: b is ten times a, c a hundred
  // times. Nine such levels make the single &j; stand for 10^9 copies of a's text, so a reader
  // must stop expanding early to refuse it in reasonable time and memory.
  QByteArray bomb = "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  for (char level = 'b'; level <= 'j'; ++level) {
    bomb += QByteArray("<!ENTITY ") + level + " \"";
    for (int i = 0; i < 10; ++i) bomb += QByteArray("&") + char(level - 1) + ";";
    bomb += "\">";
  }
  // The document itself holds just one reference; all the growth lies in the declarations.
  bomb += "]><d>&j;</d>";
  const struct {
    const char* what;
    // A byte array rather than a C string, so that the rows with a NUL inside can give their
    // length. A plain literal would end at that NUL and test a shorter text.
    QByteArray text;
    bool wellFormed;
  } cases[] = {
      {"elements, attributes, text", "<a x=\"1\" y='2'><b>t</b><c/>u</a>", true},
      {"predefined and numeric references",
       "<a t=\"&lt;&amp;&quot;&apos;&#65;\">&lt;&gt;&amp;&apos;&quot;&#65;&#x42;&#x1F600;</a>", true},
      {"white space kept", "<a> <b> x </b>\n\t<c/>  </a>", true},
      {"line ends", "<a t=\"x\r\ny&#13;z\tw\">p\r\nq\rr&#13;s</a>", true},
      {"attribute white space by reference", "<a t=\"a&#10;b&#9;c\"/>", true},
      {"CDATA", "<a><![CDATA[<b>&amp; ]] >]]>t</a>", true},
      {"brackets in texts", "<a>x]y]]z<b>]]&amp;]</b>]</a>", true},
      {"CDATA end in a text", "<a>x]]>y</a>", false},
      {"CDATA end in a text to decode", "<a>&amp;]]></a>", false},
      {"comments and processing instructions",
       "<?xml version=\"1.0\"?><!-- c --><?pi data?><a><!-- in -->t<?p x?>u</a><!-- after -->\n", true},
      {"byte order mark and declaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>",
       true},
      {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xE9\">\xE9</a>", true},
      {"UTF-16 with its mark", utf16, true},
      {"internal entities", "<!DOCTYPE a [<!ENTITY e \"ex\"><!ENTITY f \"&e;-&e;\">]><a t=\"&f;\">&f;</a>", true},
      {"document type with an external subset named", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", true},
      {"nesting at the limit", deep, true},
      {"nesting past the limit", "<b>" + deep + "</b>", false},
      {"entity expansion bomb", bomb, false},
      {"empty", "", false},
      {"white space only", " \n", false},
      {"unclosed", "<a><b></b>", false},
      {"mismatched end", "<a></b>", false},
      {"end name longer", "<ab></abc>", false},
      {"end name shorter", "<abc></ab>", false},
      {"end name in another case", "<ab></AB>", false},
      {"end name differs inside a long name", "<abcdefghijk></abcdefgXijk>", false},
      {"end name differs at the end of a long name", "<abcdefghijk></abcdefghijX>", false},
      {"end names with space before the close", "<ab><c></c ></ab\n>", true},
      {"end tag cut off after its name", "<ab></ab", false},
      {"end tag cut off inside its name", "<abc></ab", false},
      {"names past ASCII", "<\xC3\xA9><b\xC3\xA9></b\xC3\xA9></\xC3\xA9>", true},
      {"attribute twice", "<a x='1' x='2'/>", false},
      {"attribute without quotes", "<a x=1/>", false},
      {"attributes run together", "<a x='1'y='2'/>", false},
      {"less-than in an attribute", "<a x=\"<\"/>", false},
      {"undeclared entity", "<a>&nothing;</a>", false},
      {"reference to no character", "<a>&#0;</a>", false},
      {"reference without end", "<a>&amp</a>", false},
      {"two roots", "<a/><b/>", false},
      {"text before the root", "t<a/>", false},
      {"text after the root", "<a/>t", false},
      {"control character", "<a>\x01</a>", false},
      {"broken UTF-8", "<a>\xC3</a>", false},
      {"characters past ASCII in every part",
       "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"\xC3\xA9\"><!-- \xC3\xA9 -->]><!-- \xE2\x82\xAC -->"
       "<?p \xC3\xA9?><a \xC3\xA9=\"\xF0\x9F\x98\x80\">&e;<b\xC3\xA9>\xC3\xA9</b\xC3\xA9>"
       "<![CDATA[\xC3\xA9]]></a>",
       true},
      {"control character in a longer text", "<a>abcdefghij\x1Fklm</a>", false},
      {"NUL in a text", QByteArray("<a>x\0y</a>", 10), false},
      {"NUL after a name", QByteArray("<a\0></a>", 8), false},
      {"control character in an attribute", "<a t=\"x\x02\"/>", false},
      {"control character in a comment", "<a><!-- \x03 --></a>", false},
      {"control character in a processing instruction", "<a><?p \x04?></a>", false},
      {"control character in CDATA", "<a><![CDATA[\x05]]></a>", false},
      {"control character in the document type", "<!DOCTYPE a SYSTEM \"\x06\"><a/>", false},
      {"control character in an entity value", "<!DOCTYPE a [<!ENTITY e \"\x07\">]><a/>", false},
      {"control character in the declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\x08\"?><a/>", false},
      {"control character after the root", "<a/>\x0B", false},
      {"broken UTF-8 in a name", "<a\xC3></a\xC3>", false},
      {"broken UTF-8 starting a name", "<\xC3/>", false},
      {"broken UTF-8 in an attribute", "<a t=\"\xE2\x82\"/>", false},
      {"broken UTF-8 in a comment", "<a><!-- \xFF --></a>", false},
      {"broken UTF-8 in CDATA", "<a><![CDATA[\xC3(]]></a>", false},
      {"overlong UTF-8", "<a>\xC0\xAF</a>", false},
      {"a surrogate in UTF-8", "<a>\xED\xA0\x80</a>", false},
      {"a character XML does not carry", "<a>\xEF\xBF\xBE</a>", false},
      {"a declaration later", "<a/><?xml version=\"1.0\"?>", false},
      {"unclosed CDATA", "<a><![CDATA[x</a>", false},
      {"unclosed comment", "<a><!-- x</a>", false},
      {"recursive entity", "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>", false},
  };
  for (const auto& c : cases) {
    // The expectations sit in a shared helper, so without this trace a failure would not say which
    // row it came from.
    SCOPED_TRACE(c.what);
    ExpectSameAsDom(c.text, c.wellFormed);
  }
}

// Holds the tokenizer to the DOM reader on whole files, well formed or not.
TEST(XmlTokenizer, ReadsEveryFixtureAndSeedAsTheDomReaderDoes) {
  for (const QString& folder : {QStringLiteral("xml"), QStringLiteral("../../fuzz/corpus/xml_document")}) {
    const QDir dir(test::FixturePath(folder));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // A missing or empty folder would otherwise run no comparison and still pass.
    ASSERT_FALSE(files.isEmpty()) << dir.absolutePath().toStdString();
    for (const QString& name : files) {
      SCOPED_TRACE(name.toStdString());
      // Opened without text mode, so line ends and encoding marks reach the readers as they are
      // stored.
      QFile file(dir.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray text = file.readAll();
      QDomDocument document;
      // No verdict is written down for these files: the DOM reader's own answer is the expected
      // one, so a malformed seed is a valid input here, and what is tested is whether the
      // tokenizer agrees.
      ExpectSameAsDom(text, XmlParseDocument(text, document));
    }
  }
}

// Short values come back as shared strings: whatever came before them,
// every value reads as its own bytes, past ASCII or not.
TEST(XmlTokenizer, ShortValuesReadAsWrittenAfterAnyOthers) {
  QByteArray text = "<a>";
  QStringList expected;
  // Three kinds of value take turns, each with its own short cycle of numbers, so the same few
  // strings return many times between others. The values for 3, 4 and 5 are "#3", an accented e
  // with 4, and a 0 between two characters past ASCII.
  for (int i = 0; i < 300; ++i) {
    const QString value = i % 3 == 0   ? QStringLiteral("#%1").arg(i % 11)
                          : i % 3 == 1 ? QStringLiteral("\u00e9%1").arg(i % 7)
                                       : QStringLiteral("\u00c3%1\u00a9").arg(i % 5);
    text += "<v>" + value.toUtf8() + "</v>";
    expected.append(value);
  }
  // Seventeen bytes, where the longest value before it has five: a longer text must also read
  // correctly after all the short ones.
  text += "<v>0123456789abcdefg</v></a>";
  expected.append(QStringLiteral("0123456789abcdefg"));
  XmlTree tree;
  ASSERT_TRUE(XmlParseTree(text, tree));
  QStringList read;
  // Collected in document order, so a lost, extra or swapped value fails as surely as a wrong one.
  for (XmlNode v = tree.Root().FirstChildElement(); !v.IsNull(); v = v.NextSiblingElement()) read.append(v.Text());
  EXPECT_EQ(read, expected);
}

// A child is found by its name in any case, past names of its length
// that differ in the first letter, and only by the whole name.
TEST(XmlTokenizer, FindsAChildByItsNameInAnyCase) {
  XmlTree tree;
  ASSERT_TRUE(XmlParseTree("<a><Width>1</Width><Angle>2</Angle><x_1>3</x_1><\xC3\xA9t\xC3\xA9>4</\xC3\xA9t\xC3\xA9></a>",
                           tree));
  const XmlNode root = tree.Root();
  const struct {
    const char16_t* name;
    // Null marks a name that must not be found. Those rows try a longer name, another first
    // letter, a different sign in place of the underscore, and an empty name. The accented row
    // needs case folding past ASCII.
    const char* text;
  } cases[] = {{u"width", "1"}, {u"ANGLE", "2"}, {u"X_1", "3"}, {u"\u00c9T\u00c9", "4"},
               {u"Widths", nullptr}, {u"Bngle", nullptr}, {u"x-1", nullptr}, {u"", nullptr}};
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    SCOPED_TRACE(name.toStdString());
    const XmlNode found = root.LastChildNamed(name);
    if (!c.text) {
      EXPECT_TRUE(found.IsNull());
      continue;
    }
    // Stops here if nothing was found, before the text of a null node is read.
    ASSERT_FALSE(found.IsNull());
    EXPECT_EQ(found.Text(), QString::fromLatin1(c.text));
  }
}

// Names are compared a word at a time: a difference in any byte, at any
// length around the word sizes, is seen.
TEST(XmlTokenizer, ComparesBytesOfAnyLengthByEveryByte) {
  // Longer than the greatest length tried, so writing at index n below stays inside the array even
  // for 20.
  const QByteArray bytes = "abcdefghijklmnopqrstuvwxyz";
  // Lengths from nothing up to 20 fall below, on and between multiples of 4 and 8. At 0 the inner
  // loop does not run, and any two arrays count as equal.
  for (qsizetype n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    QByteArray other = bytes;
    EXPECT_TRUE(XmlSameBytes(bytes.constData(), other.constData(), n));
    for (qsizetype i = 0; i < n; ++i) {
      // The sign occurs nowhere in the alphabet, so this is a difference at each position.
      other[i] = '#';
      EXPECT_FALSE(XmlSameBytes(bytes.constData(), other.constData(), n)) << "at " << i;
      // Put back so that just one byte differs in each round; otherwise an earlier difference
      // would hide a later byte that is never compared.
      other[i] = bytes[i];
    }
    // Bytes past the length do not count.
    other[n] = '#';
    EXPECT_TRUE(XmlSameBytes(bytes.constData(), other.constData(), n));
  }
}

// Bytes borrowed from elsewhere have no closing NUL: what follows them in
// memory never counts, whether it would end a document well or complete
// one cut short.
TEST(XmlTokenizer, ReadsBorrowedBytesOnlyUpToTheirEnd) {
  // The length cuts each text short of what lies in memory. "<a>t</a>" with 7 lacks only its last
  // ">", which stands in the very next byte, so reading one byte too far would turn a refusal into
  // acceptance. In the first row the 10 bytes end after the line feed, and "zz" would be text
  // after the root.
  const struct {
    const char* memory;
    qsizetype length;
    bool wellFormed;
  } cases[] = {{"<a>t</a> \nzz", 10, true},  {"<ab></ab>c>", 9, true},     {"<a>t</a>", 7, false},
               {"<a></a b>", 6, false},      {"<a>tt</a>", 5, false},      {"<abc/>", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    // fromRawData wraps the memory without copying it, which keeps the following bytes in place
    // for a reader that overruns.
    const QByteArray borrowed = QByteArray::fromRawData(c.memory, c.length);
    XmlTree tree;
    EXPECT_EQ(XmlParseTree(borrowed, tree), c.wellFormed);
    if (c.wellFormed) {
      // The comparison with the DOM reader uses a copy of just those bytes, which does end in a
      // NUL.
      ExpectSameAsDom(QByteArray(c.memory, c.length), true);
    }
  }
}

// Steps through one element token by token to check which values are left as stretches of the
// source and which are decoded into strings of their own.
TEST(XmlTokenizer, HandsPlainTextsOverAsBytesAndDecodesOnlyWhatNeedsIt) {
  XmlTokenizer tokenizer("<a t=\"plain\" u=\"&amp;\">text<![CDATA[raw]]>&lt;</a>");
  ASSERT_EQ(tokenizer.Next(), XmlTokenizer::kStartElement);
  // Asserted before the two values are indexed.
  ASSERT_EQ(tokenizer.Attributes().size(), 2u);
  EXPECT_FALSE(tokenizer.Attributes()[0].value.owned);
  // The reference has to be decoded, so this value cannot be a stretch of the source as the plain
  // one is.
  EXPECT_TRUE(tokenizer.Attributes()[1].value.owned);
  EXPECT_EQ(tokenizer.TakeString(tokenizer.Attributes()[1].value), "&");
  // The plain text, the CDATA section and the reference come as three text tokens in a row;
  // whoever wants the element's whole text has to join them.
  ASSERT_EQ(tokenizer.Next(), XmlTokenizer::kText);
  EXPECT_FALSE(tokenizer.Text().owned);
  ASSERT_EQ(tokenizer.Next(), XmlTokenizer::kText);
  // Offset and length cover only what is inside the CDATA section, without its markers.
  EXPECT_EQ(tokenizer.Source().mid(tokenizer.Text().offset, tokenizer.Text().length), "raw");
  ASSERT_EQ(tokenizer.Next(), XmlTokenizer::kText);
  EXPECT_EQ(tokenizer.TakeString(tokenizer.Text()), "<");
  EXPECT_EQ(tokenizer.Next(), XmlTokenizer::kEndElement);
  EXPECT_EQ(tokenizer.Next(), XmlTokenizer::kEnd);
}

}  // namespace
}  // namespace vorrel
