// Publishing layers as HTML: the files of a run, the filled templates with
// their image maps, selectors and navigation, the box-information page and
// the generated-file list.

#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/link_entry.h"
#include "model/page_grid.h"
#include "output/html_export_options.h"
#include "output/html_exporter.h"
#include "output/html_page_generator.h"
#include "output/html_page_templates.h"
#include "platform/log_font.h"
#include "util/font_table.h"
#include "view/controller_test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Layer 1: a title and two boxes, A with two attachments and a link into
// layer 2, B with notes only. Layer 2: one box.
class HtmlPublishing : public ControllerTest {
 protected:
  HtmlPublishing() {
    // Layout does nothing in these tests, so boxes stay where a test puts them. It has to be set
    // before the first script is applied.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n"));
    BoxList& boxes = *controller.GetModel()->GetBoxList();
    Box& a = *boxes.GetBoxes()[0];
    Box& b = *boxes.GetBoxes()[1];
    a.SetText(QStringLiteral("Ann's \"box\""));
    a.GetAttachments().Insert(QStringLiteral("/docs/Other.vrd"), QStringLiteral("NONE"), QStringLiteral("NONE"));
    // The blanks around the label and the ampersand in the address are there for the page checks:
    // the label must come out trimmed and the address escaped.
    a.GetAttachments().Insert(QStringLiteral("http://x.example/?a=1&b=2"), QString(), QStringLiteral(" Web "));
    b.SetText(QStringLiteral("B"));
    b.SetNotes(QStringLiteral("remember <this>"));
    controller.GetLayerList().AddLayer();
    controller.SwitchToLayer(1);
    controller.SetScriptAndApply(QStringLiteral("Second\r\n\r\n[TREE]\r\nOnly.\r\n"));
    // GetModel follows the current layer, so the link below lands in layer 1 only after this
    // switch back.
    controller.SwitchToLayer(0);
    LinkEntry link;
    // Position 0 is A, the first box. The layer is given as text and counts from 1, whereas
    // SwitchToLayer counts from 0: "2" here is the layer filled after SwitchToLayer(1).
    link.m_position = 0;
    link.m_label = QStringLiteral("go");
    link.m_layer = QStringLiteral("2");
    controller.GetModel()->GetBoxList()->GetLinkToEntries().Add(link);

    HtmlExportOptions& options = GetHtmlExportOptions();
    // The options are shared by the whole program. They are copied before being reset, so that
    // each test starts from the defaults plus the four settings below and the destructor can put
    // the old ones back.
    m_saved = options;
    options = HtmlExportOptions();
    options.outputFolder = m_out.path();
    options.linkBoxesToDocuments = 1;
    options.publishLinkedDocuments = 1;
    options.generateData = 0;
  }
  ~HtmlPublishing() override {
    GetHtmlExportOptions() = m_saved;
    GetHtmlExporter().SetFolders(QString(), QString());
    ViewController::SetLayoutRunner(nullptr);
  }

  // A run over both layers of MyDoc.vrd, as the document's export does it.
  void Publish(HtmlExporter& exporter) {
    const QString document = QStringLiteral("/docs/MyDoc.vrd");
    exporter.StartRun(document);
    // A failed ASSERT ends only this helper, which must return void for it; the calling test goes
    // on to its own checks.
    ASSERT_TRUE(exporter.Begin(&controller));
    exporter.ClearPageImageNames();
    exporter.SetLayerTotal(2);
    for (int layer = 0; layer < 2; ++layer) {
      controller.SwitchToLayer(layer);
      // The exporter writes the controller's current layer, so the switch comes first. The number
      // passed counts from 1 and goes into the file names, as in MYDOC_LAYER01.
      EXPECT_EQ(exporter.WritePageImages(document, layer + 1), 0);
    }
    controller.SwitchToLayer(0);
    exporter.End();
  }
  QString Out(const QString& name) const { return m_out.filePath(name); }
  // A file that can't be opened reads as an empty string. Checks that a text is absent would then
  // pass, so they count only beside a check that finds something on the same page.
  static QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }

  QTemporaryDir m_out;
  HtmlExportOptions m_saved;
};

TEST_F(HtmlPublishing, OneFilePerLayerWritesImagesPagesBoxInformationAndListsThem) {
  GetHtmlExportOptions().filePerPage = 0;
  Box& a = *controller.GetModel()->GetBoxList()->GetBoxes()[0];
  const int fontIndex = a.GetTextStyle().fontIndex;
  LogFont underlined = a.GetLogFont(-1);
  underlined.underline = 1;
  FontTable& fonts = controller.GetModel()->GetFontTable();
  // The underlined variant of A's font must be missing before the run; otherwise finding it
  // afterwards would not show that the run had asked for it.
  ASSERT_LT(fonts.Find(underlined), 0);
  HtmlExporter exporter;
  Publish(exporter);
  EXPECT_GE(fonts.Find(underlined), 0) << "A, which has attachments, was drawn underlined";
  EXPECT_EQ(a.GetTextStyle().fontIndex, fontIndex) << "and has its own font again";

  // The comparison includes the order: eight arrows once per run, then for each layer the box
  // information, the picture and the page, 8 + 2 * 3 = 14 files in all.
  QStringList expected;
  for (const char* arrow : {"upleft", "up", "upright", "left", "right", "downleft", "down", "downright"})
    expected << Out(QString::fromLatin1(arrow) + ".gif");
  for (const char* layer : {"MYDOC_LAYER01", "MYDOC_LAYER02"})
    for (const char* end : {"_BOXINFO.HTML", ".JPG", ".HTML"}) expected << Out(QString::fromLatin1(layer) + end);
  EXPECT_EQ(exporter.GetPages(), expected);
  // No program folder is set here, so the arrows are the built-in ones.
  EXPECT_EQ(QImage(Out("up.gif")).size(), QSize(16, 16));
  EXPECT_FALSE(QImage(Out("MYDOC_LAYER01.JPG")).isNull());
  EXPECT_EQ(exporter.GetCompletionFlag(), 1);

  const QString page = Read(Out("MYDOC_LAYER01.HTML"));
  EXPECT_FALSE(page.contains("<!--VX DEFAULT-->")) << "the built-in two-layer one-page template";
  EXPECT_TRUE(page.contains("<title>Plan</title>"));
  EXPECT_TRUE(page.contains("<IMG SRC=\"MYDOC_LAYER01.JPG\" USEMAP=\"#dmap\" ismap \r\n"));
  EXPECT_TRUE(page.contains("<a href=\"MYDOC_LAYER01_BOXINFO.HTML\">Box Information</a>"));
  EXPECT_TRUE(page.contains("<OPTION value=\"MYDOC_LAYER02.HTML\">Layer 2</OPTION>"));
  // The tool tips: the text as HTML inside a single-quoted script string.
  EXPECT_TRUE(page.contains("var rect0='<span style=\"\">Ann&#39;s &quot;box&quot;</span>';"));
  EXPECT_TRUE(page.contains("var rect1='<span style=\"\">B</span>';"));
  EXPECT_TRUE(page.contains("onMouseover=\"kelmonttip(rect1)\""));
  // A has three links, so every box opens a selector; the layer selector
  // is element 0, the boxes' selectors follow.
  EXPECT_TRUE(page.contains("<AREA ONCLICK='show_selector(combo1)'"));
  EXPECT_TRUE(page.contains("<AREA ONCLICK='show_selector(combo2)'"));
  // The area over the whole picture must close the map: where areas overlap, browsers take the
  // first one listed, so placed earlier it would cover the boxes.
  EXPECT_TRUE(page.contains("COORDS=\"1,1,10000,10000\" target=\"_top\">\r\n\r\n</MAP>"));
  // A linked document is addressed by the name its own publishing would give it: the base name in
  // capitals and, with no layer named, layer 1.
  EXPECT_TRUE(page.contains("<OPTION value=\"OTHER_LAYER01.HTML\">OTHER_LAYER01.HTML</OPTION>"));
  EXPECT_TRUE(page.contains("<OPTION value=\"http://x.example/?a=1&amp;b=2\">Web</OPTION>"));
  EXPECT_TRUE(page.contains("<OPTION value=\"MYDOC_LAYER02.HTML\">Layer 2</OPTION>\r\n</SELECT>"));
  EXPECT_FALSE(page.contains("<!--vx image map-->"));
  EXPECT_FALSE(page.contains("<!--vx combo box-->"));

  const QString info = Read(Out("MYDOC_LAYER01_BOXINFO.HTML"));
  EXPECT_TRUE(info.contains("<td>remember &lt;this&gt;</td>"));
  EXPECT_TRUE(info.contains("<td>Ann&#39;s &quot;box&quot;</td>"));
  EXPECT_FALSE(info.contains("Data")) << "data was not chosen";
}

TEST_F(HtmlPublishing, FilePerPageWritesNavigationPageMapAndFrameset) {
  // filePerPage is left as the defaults have it, which gives one file per page, unlike in the
  // other tests.
  HtmlExportOptions& options = GetHtmlExportOptions();
  options.pageMapStyle = 0;
  // Layer 1 on two pages side by side.
  PageGrid& grid = controller.GetModel()->GetPageGrid();
  // Two pages of 400 put A, from 40 to 100, on the first and B, from 440 to 500, on the second.
  grid.SetPageSize(400, 300);
  grid.SetColumnsRows(2, 1);
  controller.GetModel()->GetBoxList()->GetBoxes()[0]->SetRect(Rect(Point(40, 30), Size(60, 30)));
  controller.GetModel()->GetBoxList()->GetBoxes()[1]->SetRect(Rect(Point(440, 30), Size(60, 30)));
  HtmlExporter exporter;
  Publish(exporter);

  for (const char* name : {"MYDOC_LAYER01_PAGE1.JPG", "MYDOC_LAYER01_PAGE2.HTML", "MYDOC_LAYER01_MAP.HTML",
                           "MYDOC_LAYER01.HTML", "MYDOC_LAYER02_PAGE1.HTML"})
    EXPECT_TRUE(exporter.GetPages().contains(Out(name))) << name;
  const QString first = Read(Out("MYDOC_LAYER01_PAGE1.HTML"));
  EXPECT_TRUE(first.contains("<a href=\"MYDOC_LAYER01_PAGE2.HTML\" target=\"_self\"><img src=\"right.gif\""));
  EXPECT_TRUE(first.contains("<!--vx ancor3-->")) << "no page to the left: the picture marker stays";
  EXPECT_TRUE(first.contains("<p align=\"center\">p. 1</p>"));
  EXPECT_TRUE(first.contains("<OPTION value=\"MYDOC_LAYER02.HTML\">Layer 2</OPTION>"));
  // B lies on page 2, relative to it.
  const QString second = Read(Out("MYDOC_LAYER01_PAGE2.HTML"));
  // Boxes keep their number within the layer: B is rect1 even though it is the only box on this
  // page.
  EXPECT_TRUE(second.contains("var rect1="));
  EXPECT_FALSE(second.contains("var rect0="));
  // The area lies at 26 to 38 across, within page 2's own width, while B stands at 440 in the
  // layer.
  EXPECT_TRUE(second.contains("COORDS=\"26,47,38,59\" onMouseover=\"kelmonttip(rect1)\""));
  EXPECT_TRUE(second.contains("<img src=\"left.gif\""));
  const QString map = Read(Out("MYDOC_LAYER01_MAP.HTML"));
  EXPECT_TRUE(map.contains("<a href=\"MYDOC_LAYER01_PAGE2.HTML\" target = \"MYDOC_LAYER01\">Page 2</a>"));
  // With a file per page, the name that holds the page itself in the other mode belongs to the
  // frameset, so links to a layer use the same name either way.
  const QString frames = Read(Out("MYDOC_LAYER01.HTML"));
  EXPECT_TRUE(frames.contains("<frame name=\"Page Map\" src=\"MYDOC_LAYER01_MAP.HTML\">"));
  // The frame's name must equal the target of the page map's links, or a click there would not
  // change the page shown in this frame.
  EXPECT_TRUE(frames.contains("<frame name=\"MYDOC_LAYER01\" src=\"MYDOC_LAYER01_PAGE1.HTML\">"));
}

TEST_F(HtmlPublishing, AOneLayerDocumentNumbersItsSelectorsFromZeroWithoutALayerSelector) {
  GetHtmlExportOptions().filePerPage = 0;
  HtmlExporter exporter;
  ASSERT_TRUE(exporter.Begin(&controller));
  // The total given here, not the fixture's two layers, makes this a one-layer document. Layer 1
  // is already current, as the constructor switched back to it.
  exporter.SetLayerTotal(1);
  ASSERT_EQ(exporter.WritePageImages(QStringLiteral("/docs/Solo.vrd"), 1), 0);
  exporter.End();
  const QString page = Read(Out("SOLO_LAYER01.HTML"));
  EXPECT_TRUE(page.contains("document.getElementById(\"combo0\")")) << "the one-layer template";
  // With no layer selector to take element 0, the boxes' selectors start there: combo0 and combo1
  // instead of combo1 and combo2.
  EXPECT_TRUE(page.contains("show_selector(combo0)"));
  EXPECT_TRUE(page.contains("show_selector(combo1)"));
  EXPECT_FALSE(page.contains("combo_layers"));
}

TEST_F(HtmlPublishing, AProgramFolderTemplateWithoutItsMarkersGivesWayToTheDefault) {
  QTemporaryDir program;
  ASSERT_TRUE(QDir(program.path()).mkdir("html"));
  QFile broken(program.filePath("html/one_page.html"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The template has the picture's marker but lacks others that its kind requires, which is enough
  // to have the whole file replaced.
  broken.write("<HTML><!--vx image ref--></HTML>");
  broken.close();
  QFile arrow(program.filePath("html/up.gif"));
  ASSERT_TRUE(arrow.open(QIODevice::WriteOnly));
  // Not a real picture, so finding these bytes in the output shows that the arrow was copied
  // unread and took precedence over the built-in one.
  arrow.write("own arrow");
  arrow.close();
  GetHtmlExportOptions().filePerPage = 0;
  HtmlExporter exporter;
  // The folders must be set before the run, which looks for templates and arrows in the html
  // folder below the first one.
  exporter.SetFolders(program.path(), QString());
  Publish(exporter);

  EXPECT_EQ(Read(Out("up.gif")), "own arrow");
  const QString page = Read(Out("MYDOC_LAYER01.HTML"));
  EXPECT_TRUE(page.startsWith("<!--VX DEFAULT-->\r\n<HTML>\r\n"));
  // Plain links once a default stood in, though A has several.
  EXPECT_TRUE(page.contains("\" HREF=\"OTHER_LAYER01.HTML\" target=\"_top\">"));
  // Without selectors a box can lead to one place only, and for A that is its first attachment.
  EXPECT_FALSE(page.contains("show_selector"));

  // Every default holds the markers its kind requires.
  for (int kind = kHtmlDiagramPage; kind <= kHtmlFirstPageMap; ++kind)
    for (const bool perPage : {false, true})
      for (const int pageTemplate : {1, 2}) {
        // A default lacking a required marker would fail the very test that calls for a default,
        // so each kind is tried in both file modes and with both page templates.
        const QString text = BuildDefaultHtmlTemplate(kind, perPage, pageTemplate);
        for (const QString& marker : ChooseHtmlTemplate(kind, perPage, 2, pageTemplate).requiredMarkers)
          EXPECT_TRUE(text.contains(marker)) << kind << " " << marker.toStdString();
      }
  HtmlPageGenerator check(nullptr);
  EXPECT_TRUE(check.CheckTemplates()) << "the built-in resources are complete";
}

}  // namespace
}  // namespace vorrel::test
