/*
 * Checks how the document-wide groups of a file go out to XML and come back. A record is written
 * into a DOM under a fresh root, the text of the DOM is compared with the expected markup, and a
 * light tree made from the same root feeds the reader. Some values do not come back as they went
 * out: custom property names, font weights and item ids can change on the way, and the
 * expectations pin that down.
 */
#include "engine/xml/xml_document_groups.h"

#include "engine/model/document_properties.h"
#include "engine/model/header_footer.h"
#include "engine/platform/log_font.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/xml/xml_data_field_list.h"
#include "engine/xml/xml_document_properties.h"
#include "engine/xml/xml_document_settings.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_header_footer.h"
#include "xml_test_support.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The caller passes in the document and keeps it, since the returned element shares its tree: what
// a writer adds under the root shows up when the document is turned into text. The inner text goes
// in unescaped, as markup.
QDomElement Root(QDomDocument& document, const QString& inner = {}) {
  EXPECT_TRUE(XmlParseDocument(QStringLiteral("<VorrelDocument>%1</VorrelDocument>").arg(inner).toUtf8(), document));
  return document.documentElement();
}

// Cuts the text after its first line break, which drops the XML declaration. Without a line break
// indexOf gives -1, and mid(0) keeps the whole text.
QString Written(const QDomDocument& document) {
  QString text = XmlDocumentText(document);
  return text.mid(text.indexOf(QLatin1Char('\n')) + 1);
}

TEST(XmlDocumentGroups, SettingsAreAlwaysWrittenAndReadOnlyWhereGiven) {
  QDomDocument document;
  QDomElement root = Root(document);
  XmlDocumentSettings settings;
  settings.zoomPercent = 80;
  settings.splitRatio = 0.3f;
  settings.splitOrientation = 1;
  settings.processInfoFieldNames = {"Owner", "Process Time"};
  WriteXmlDocumentSettings(root, settings);
  EXPECT_EQ(Written(document),
            "<VorrelDocument><DocumentSettings><ZoomFactor>80</ZoomFactor><SplitterRatio>0.3</SplitterRatio>"
            "<SplitterOrientation>1</SplitterOrientation><ProcessInfoFields><FieldName>Owner</FieldName>"
            "<FieldName>Process Time</FieldName></ProcessInfoFields></DocumentSettings></VorrelDocument>");
  XmlDocumentSettings back;
  ReadXmlDocumentSettings(LightTree(root).Root(), back);
  EXPECT_EQ(back.splitRatio, 0.3f);
  EXPECT_EQ(back.processInfoFieldNames, settings.processInfoFieldNames);

  QDomDocument zoomOnly;
  XmlDocumentSettings onlyZoom;
  // Names match without regard to case, and the number is the leading integer of the text: the
  // space before it and the percent sign after it fall away, so " 120%" reads as 120.
  ReadXmlDocumentSettings(
      LightTree(Root(zoomOnly, "<documentsettings><zoomfactor> 120%</zoomfactor></documentsettings>")).Root(),
      onlyZoom);
  EXPECT_EQ(onlyZoom.zoomPercent, 120);
  EXPECT_EQ(onlyZoom.splitRatio, XmlViewSettings::kAbsentRatio);
  EXPECT_EQ(onlyZoom.splitOrientation, XmlViewSettings::kAbsent);
}

TEST(XmlDocumentGroups, PropertiesWriteTheNamedOnesGivenAndReadTheCustomOnes) {
  DocumentProperties properties;
  properties.author = "Ann";
  properties.subject = "kept home";
  properties.title = "Plan";
  properties.hyperlinkBase = "http://x";
  properties.customProperties.Set("Stage", "Draft");
  properties.customProperties.Append({QString(), "nameless"});
  const XmlDocumentProperties record = ToXmlDocumentProperties(properties);
  EXPECT_EQ(record.author, "Ann");
  EXPECT_EQ(record.hyperlink, "http://x");
  EXPECT_EQ(record.subject, QString()) << "the subject stays home";
  XmlDocumentProperties copy = record;
  // The record's subject is empty, so a plain memberwise assignment would wipe out this value; the
  // assignment below must leave it alone.
  copy.subject = "own";
  copy = record;
  EXPECT_EQ(copy.subject, "own") << "a copy keeps its own subject";

  QDomDocument document;
  QDomElement root = Root(document);
  WriteXmlDocumentProperties(root, record);
  // Custom properties are numbered from 1 in their order. An empty name gets no element of its
  // own, so the second property has just its value.
  EXPECT_EQ(Written(document),
            "<VorrelDocument><DocumentProperties><Author>Ann</Author><Hyperlink>http://x</Hyperlink><Title>Plan</Title>"
            "<CustomDocumentProperties><CustomProperty ID=\"1\"><PropertyName>Stage</PropertyName>"
            "<PropertyValue>Draft</PropertyValue></CustomProperty><CustomProperty ID=\"2\">"
            "<PropertyValue>nameless</PropertyValue></CustomProperty></CustomDocumentProperties>"
            "</DocumentProperties></VorrelDocument>");
  XmlDocumentProperties back;
  ReadXmlDocumentProperties(LightTree(root).Root(), back);
  ASSERT_EQ(back.customProperties.size(), 2u);
  EXPECT_EQ(back.customProperties[1].name, "Stage") << "a nameless property takes the name before it";
  EXPECT_EQ(back.customProperties[1].value, "nameless");
  EXPECT_EQ(back.author, QString()) << "named properties are not read";

  QDomDocument empty;
  QDomElement emptyRoot = Root(empty);
  // An empty record still writes its group element, unlike an empty data field list, which leaves
  // no trace in the root.
  WriteXmlDocumentProperties(emptyRoot, XmlDocumentProperties());
  EXPECT_EQ(Written(empty), "<VorrelDocument><DocumentProperties/></VorrelDocument>");
}

TEST(XmlDocumentGroups, HeaderAndFooterConvertTheirFontBothWays) {
  HeaderFooter page;
  page.SetText(0, "Left");
  page.SetText(8, "Page &p");
  page.font.height = -16;  // 12 points
  // The record holds boldness as a flag, so the exact weight is lost on the way: 600 becomes Bold
  // 1 and is applied as 700.
  page.font.weight = 600;
  page.font.faceName = "Verdana";
  page.textColour = kPaletteRed;
  page.location = 2;
  XmlHeaderFooter header;
  header.kind = XmlHeaderFooter::kHeader;
  header.FillFrom(page);
  // A negative font height counts pixels, here at 96 to the inch: 16 * 72 / 96 = 12 points, and
  // applying the record turns 12 back into -16.
  EXPECT_EQ(header.size, 12);
  EXPECT_EQ(header.bold, 1);
  EXPECT_EQ(header.colour, ColorToHexString(GetPaletteColor(kPaletteRed)));
  EXPECT_EQ(header.GetSectionNames().front(), "UpperLeft");
  EXPECT_EQ(header.GetSectionNames().back(), "LowerRight");

  QDomDocument document;
  QDomElement root = Root(document);
  WriteXmlHeaderFooter(root, header);
  XmlHeaderFooter footer;
  footer.kind = XmlHeaderFooter::kFooter;
  WriteXmlHeaderFooter(root, footer);
  const QString text = Written(document);
  EXPECT_TRUE(text.contains("<Header><FontName>Verdana</FontName><Size>12</Size>")) << text.toStdString();
  // The markup runs from the closing Header tag straight to the end of the root, so the footer
  // record written after it added nothing.
  EXPECT_TRUE(text.contains("<LowerRight>Page &amp;p</LowerRight></Text></Header></VorrelDocument>"));
  EXPECT_FALSE(text.contains("Footer")) << "nine empty texts are not written";

  XmlHeaderFooter back;
  back.kind = XmlHeaderFooter::kHeader;
  ReadXmlHeaderFooter(LightTree(root).Root(), back);
  HeaderFooter applied;
  back.ApplyTo(applied);
  EXPECT_EQ(applied.font.weight, 700);
  EXPECT_EQ(applied.font.height, -16);
  EXPECT_EQ(applied.GetText(8), "Page &p");
  EXPECT_EQ(applied.textColour, kPaletteRed);
  EXPECT_EQ(applied.location, 2);

  // Without Size or Bold the font keeps its height and weight.
  QDomDocument partial;
  XmlHeaderFooter partialRecord;
  partialRecord.kind = XmlHeaderFooter::kFooter;
  ReadXmlHeaderFooter(LightTree(Root(partial, "<Footer><Text><MiddleCentre>x</MiddleCentre></Text></Footer>")).Root(),
                      partialRecord);
  HeaderFooter kept;
  kept.font.height = -20;
  kept.font.weight = 700;
  // Applying replaces the texts and does not merge them: section 0, which the record does not
  // give, is emptied, while MiddleCentre lands in section 4, the middle of the nine.
  kept.SetText(0, "gone");
  partialRecord.ApplyTo(kept);
  EXPECT_EQ(kept.font.height, -20);
  EXPECT_EQ(kept.font.weight, 700);
  EXPECT_EQ(kept.GetText(0), QString());
  EXPECT_EQ(kept.GetText(4), "x");
  EXPECT_EQ(kept.textColour, kPaletteBlack) << "no colour given is black";
}

TEST(XmlDocumentGroups, DataFieldsComeBackWithNamesFormatsAndValues) {
  XmlDataFieldList list;
  list.items = {{0, "Cost", 2, "12.50", {}}, {1, "Owner", 0, "Ann & Bob", {}}};
  QDomDocument document;
  QDomElement root = Root(document);
  WriteXmlDataFields(root, list);
  XmlDataFieldList back;
  ReadXmlDataFields(LightTree(root).Root(), back);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[1].fieldName, "Owner");
  EXPECT_EQ(back.items[1].value, "Ann & Bob");
  EXPECT_EQ(back.items[0].formatKind, 2);
  // The id 0 given above does not come back; the field read from the XML holds -1.
  EXPECT_EQ(back.items[0].id, -1);

  QDomDocument none;
  QDomElement noneRoot = Root(none);
  WriteXmlDataFields(noneRoot, XmlDataFieldList());
  EXPECT_EQ(Written(none), "<VorrelDocument/>");
}

}  // namespace
}  // namespace vorrel::test
