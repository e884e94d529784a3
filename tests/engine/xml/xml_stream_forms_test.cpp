// The text writer and the list-at-a-time reader of the XML form against the
// DOM forms they replace: the same text out, the same document in.
#include "engine/xml/xml_document_io.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_dom_io.h"
#include "engine/xml/xml_import_steps.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_out.h"
#include "support/temp_config.h"
#include "xml_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

class XmlStreamFormsTest : public ::testing::Test {
 protected:
  // The layout's line pass alone, as in the round trip.
  XmlStreamFormsTest() {
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  }
  ~XmlStreamFormsTest() override { ViewController::SetLayoutRunner(nullptr); }

  static QByteArray Fixture() {
    QFile file(FixturePath(QStringLiteral("xml/two_layers.vrx")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // The document a text makes, written again; with the read result first.
  static std::string Imported(const QByteArray& text) {
    RecordingNotice notice;
    XmlDocumentIO io(&notice);
    io.ImportXmlText(text);
    std::string out = std::to_string(static_cast<int>(io.GetReadResult())) + " " + std::to_string(io.GetLayerCount()) +
                      " " + std::to_string(notice.events.size()) + "\n";
    if (!io.WasRead()) return out;
    ViewController controller;
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
    ApplyImportedXml(io, controller, [&](const QString& name) { return AddNamedLayer(controller, name); });
    return out + XmlDocumentIO().ExportXmlText(&controller).toStdString();
  }

  // The same text with an element after "Layers": the reader then leaves the
  // file to the DOM, which passes over an element of no known name.
  static QByteArray ThroughTheDom(QByteArray text) {
    const qsizetype end = text.lastIndexOf("</");
    if (end >= 0) text.insert(end, "<Unknown/>");
    return text;
  }
};

TEST_F(XmlStreamFormsTest, TheTextWriterWritesWhatTheDomWriterWrites) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  XmlDocumentIO in;
  in.ImportXmlText(Fixture());
  ApplyImportedXml(in, controller, [&](const QString& name) {
    controller.GetLayerList().AddLayer();
    controller.SwitchToLayer(controller.GetLayerList().GetLayerCount() - 1);
    controller.GetModel()->SetName(name);
    return controller.GetModel();
  });

  XmlDocumentIO io;
  const QString streamed = io.ExportXmlText(&controller);
  QDomDocument document;
  QDomElement root = document.createElement(LoadResourceString(xml_names::kDocument));
  document.appendChild(root);
  XmlOut out(root);
  io.WriteDocument(out);
  EXPECT_EQ(streamed.toStdString(), XmlDocumentText(document).toStdString());
  // Read from the file, every placed box is locked where the file puts it.
  EXPECT_EQ(WithoutLockModes(streamed).toStdString(), WithoutLockModes(QString::fromUtf8(Fixture())).toStdString());
}

TEST_F(XmlStreamFormsTest, TheTextWriterKeepsTheAttributeOrderAndEmptyElements) {
  XmlTextWriter writer;
  XmlOut root = writer.Root(QStringLiteral("R"));
  XmlOut layer = root.AppendChild(QStringLiteral("Layer"));
  layer.SetAttribute(QStringLiteral("Ref"), QStringLiteral("a\"b"));
  layer.SetAttribute(QStringLiteral("Zed"), 3);
  layer.SetAttribute(QStringLiteral("ID"), 1);
  layer.SetAttribute(QStringLiteral("Name"), QStringLiteral("x\ty"));
  layer.AppendChild(QStringLiteral("Empty")).AppendText(QString());
  root.AppendChild(QStringLiteral("T")).AppendText(QStringLiteral("a<b & \r\n\x01"));
  EXPECT_EQ(writer.Finish().toStdString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><Layer ID=\"1\" Name=\"x&#9;y\" Ref=\"a&quot;b\" "
            "Zed=\"3\"><Empty/></Layer><T>a&lt;b &amp; &#13;\n</T></R>");
}

// Texts and attributes are escaped and encoded as they go into the UTF-8
// text: what XML 1.0 cannot carry (control characters, unpaired surrogates,
// U+FFFE and U+FFFF) is left out; a value element is what a child with the
// text gives, and the DOM writer writes the same.
TEST_F(XmlStreamFormsTest, TheTextWriterEscapesAndEncodesEveryKindOfCharacter) {
  struct Case {
    QString text;
    std::string asText;
    std::string asAttribute;
  };
  const QChar high(0xD83D);
  const QChar low(0xDE00);
  const Case cases[] = {
      {QStringLiteral("plain"), "plain", "plain"},
      {QStringLiteral("a\"b'c&<>"), "a\"b'c&amp;&lt;&gt;", "a&quot;b'c&amp;&lt;&gt;"},
      {QStringLiteral("\t\r\n\x01\x1f"), "\t&#13;\n", "&#9;&#13;&#10;"},
      {QStringLiteral("\u00e9\u20ac\U0001F600"), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
       "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {QString(high) + u'x' + low + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD) + high, "x\xef\xbf\xbd",
       "x\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    XmlTextWriter writer;
    XmlOut root = writer.Root(QStringLiteral("R"));
    root.SetAttribute(QStringLiteral("A"), c.text);
    root.AppendValue(QStringLiteral("V"), c.text);
    root.AppendChild(QStringLiteral("T")).AppendText(c.text);
    root.AppendValue(QStringLiteral("N"), qint64(-1234567890123));
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R A=\"" + c.asAttribute + "\"><V>" +
                                 c.asText + "</V><T>" + c.asText + "</T><N>-1234567890123</N></R>";
    const QString written = writer.Finish();
    EXPECT_EQ(written.toUtf8().toStdString(), expected) << c.asText;

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("R"));
    document.appendChild(element);
    XmlOut dom(element);
    dom.SetAttribute(QStringLiteral("A"), c.text);
    dom.AppendValue(QStringLiteral("V"), c.text);
    dom.AppendChild(QStringLiteral("T")).AppendText(c.text);
    dom.AppendValue(QStringLiteral("N"), qint64(-1234567890123));
    EXPECT_EQ(XmlDocumentText(document).toStdString(), written.toStdString()) << c.asText;
  }
}

// A document far longer than one piece, with characters outside the basic
// plane and markup to escape: the device gets exactly the text in UTF-8.
TEST_F(XmlStreamFormsTest, TheWriterToADeviceWritesTheTextInUtf8PieceByPiece) {
  const auto write = [](XmlTextWriter& writer) {
    XmlOut root = writer.Root(QStringLiteral("R"));
    for (int i = 0; i < 20000; ++i) {
      XmlOut item = root.AppendChild(QStringLiteral("Item"));
      item.SetAttribute(QStringLiteral("ID"), i);
      item.AppendText(QString(i % 7, u'x') + QStringLiteral("\U0001F600 <%1> \u00e9\r\n").arg(i));
    }
    return writer.Finish();
  };
  XmlTextWriter text;
  const QByteArray expected = write(text).toUtf8();
  QBuffer device;
  device.open(QIODevice::WriteOnly);
  XmlTextWriter streamed(&device);
  EXPECT_TRUE(write(streamed).isEmpty());
  EXPECT_FALSE(streamed.Failed());
  EXPECT_GT(expected.size(), 500000);
  EXPECT_TRUE(device.data() == expected);

  QBuffer readOnly;
  readOnly.open(QIODevice::ReadOnly);
  XmlTextWriter refused(&readOnly);
  write(refused);
  EXPECT_TRUE(refused.Failed());
}

// The file an export writes is the text of the same export.
TEST_F(XmlStreamFormsTest, TheExportedFileHoldsTheExportText) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  XmlDocumentIO in;
  in.ImportXmlText(Fixture());
  ApplyImportedXml(in, controller, [&](const QString& name) { return AddNamedLayer(controller, name); });
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("out.vrx"));
  ASSERT_TRUE(XmlDocumentIO().ExportXml(path, &controller));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), XmlDocumentIO().ExportXmlText(&controller).toUtf8().toStdString());
}

TEST_F(XmlStreamFormsTest, TheListReaderReadsWhatTheDomReads) {
  const QByteArray fixture = Fixture();
  QByteArray indented = fixture;
  indented.replace("><", ">\n  <!-- c --><");
  // A second Boxes list of a layer replaces the first, as the DOM's last
  // match has it; a second Layers element makes the reader give the file to
  // the DOM.
  const QByteArray twoLists =
      "<VorrelDocument><Layers><Layer ID=\"0\" Name=\"A\"><Boxes><Box ID=\"1\"><Parent><BoxID>NULL</BoxID></Parent>"
      "<BoxText><ObjectText ID=\"0\"><Text>First</Text></ObjectText></BoxText></Box></Boxes><boxes><Box ID=\"2\">"
      "<Parent><BoxID>NULL</BoxID></Parent><BoxText><ObjectText ID=\"0\"><Text>Second</Text></ObjectText></BoxText>"
      "</Box></boxes></Layer></Layers></VorrelDocument>";
  const QByteArray groupsAfter =
      "<VorrelDocument><Layers><Layer Name=\"A\"/></Layers><DocumentSettings><ZoomFactor>150</ZoomFactor>"
      "</DocumentSettings><Layers><Layer Name=\"B\"/><Layer/></Layers></VorrelDocument>";
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"fixture", fixture},
      {"indented with comments", indented},
      {"two Boxes lists", twoLists},
      {"groups after the layers", groupsAfter},
      {"truncated", fixture.left(fixture.size() / 2)},
      {"another root", "<Other><Layers/></Other>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string streamed = Imported(c.text);
    EXPECT_EQ(streamed, Imported(ThroughTheDom(c.text)));
    EXPECT_NE(streamed.find('\n'), std::string::npos);
  }
  EXPECT_NE(Imported(twoLists).find("Second"), std::string::npos);
  EXPECT_EQ(Imported(twoLists).find("First"), std::string::npos);
}

}  // namespace
}  // namespace vorrel::test
