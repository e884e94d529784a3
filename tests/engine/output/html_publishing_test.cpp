// Publishing layers as HTML: the files of a run, the filled templates with
// their image maps, selectors and navigation, the box-information page and
// the generated-file list.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_entry.h"
#include "engine/model/page_grid.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/html_file_names.h"
#include "engine/output/html_page_generator.h"
#include "engine/output/html_page_templates.h"
#include "engine/platform/log_font.h"
#include "engine/util/font_table.h"
#include "engine/util/text_run.h"
#include "engine/view/controller_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Layer 1: a title and two boxes, A with two attachments and a link into
// layer 2, B with notes only. Layer 2: one box.
class HtmlPublishing : public ControllerTest {
 protected:
  HtmlPublishing() {
    // A layout that does nothing leaves the boxes where the tests put them. The runner is static,
    // so the destructor has to take it out again.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    // The script holds the title, an empty line and the tree, where a tab makes a box a child. It
    // yields two boxes, whose texts are replaced below.
    controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n"));
    BoxList& boxes = *controller.GetModel()->GetBoxList();
    Box& a = *boxes.GetBoxes()[0];
    Box& b = *boxes.GetBoxes()[1];
    a.SetText(QStringLiteral("Ann's \"box\""));
    a.GetAttachments().Insert(QStringLiteral("/docs/Other.vrd"), QStringLiteral("NONE"), QStringLiteral("NONE"));
    // The ampersand in the address and the blanks round the label are there on purpose: the page
    // must escape the first and trim the second.
    a.GetAttachments().Insert(QStringLiteral("http://x.example/?a=1&b=2"), QString(), QStringLiteral(" Web "));
    b.SetText(QStringLiteral("B"));
    b.SetNotes(QStringLiteral("remember <this>"));
    controller.GetLayerList().AddLayer();
    // The script applies to the current layer, so the second layer has to be shown while it is
    // filled. Going back afterwards matters too, because the link below is added to the current
    // model.
    controller.SwitchToLayer(1);
    controller.SetScriptAndApply(QStringLiteral("Second\r\n\r\n[TREE]\r\nOnly.\r\n"));
    controller.SwitchToLayer(0);
    LinkEntry link;
    // Position 0 is box A, and the target layer is a text that counts from 1, so "2" leads to the
    // second layer.
    link.m_position = 0;
    link.m_label = QStringLiteral("go");
    link.m_layer = QStringLiteral("2");
    controller.GetModel()->GetBoxList()->GetLinkToEntries().Add(link);

    HtmlExportOptions& options = GetHtmlExportOptions();
    // The options are global. They are saved here and start from their defaults, so neither a test
    // before nor one after sees the values set by this one.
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

  // A run over the layers of the document, as the document's export does
  // it; the result of the last layer that failed, else 0.
  int Publish(HtmlExporter& exporter, const QString& document = QStringLiteral("/docs/MyDoc.vrd"), int layers = 2) {
    // The steps have to come in this order, with End after the last layer. A failing layer sets
    // the result to -1 but does not stop the others; -2 means that Begin failed and nothing was
    // written.
    exporter.StartRun(document);
    if (!exporter.Begin(&controller)) return -2;
    exporter.ClearPageImageNames();
    // The total has to be known before the first page, as documents of one layer and of several
    // use different templates.
    exporter.SetLayerTotal(layers);
    int result = 0;
    for (int layer = 0; layer < layers; ++layer) {
      // The exporter draws the layer the controller shows, so the switch comes first. Layers are
      // numbered from 1 for the exporter and from 0 for the controller.
      controller.SwitchToLayer(layer);
      if (exporter.WritePageImages(document, layer + 1) != 0) result = -1;
    }
    // Tests go on using the controller's current model as the first layer, and some publish again.
    controller.SwitchToLayer(0);
    exporter.End();
    return result;
  }
  QString Out(const QString& name) const { return m_out.filePath(name); }
  // A file that cannot be read gives an empty text. A check that something is absent would then
  // pass, so it should stand beside one for something that is present.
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
  // The underlined form of A's font must be unknown beforehand; otherwise the check after the run
  // could not tell whether publishing had left it in the table.
  ASSERT_LT(fonts.Find(underlined), 0);
  HtmlExporter exporter;
  EXPECT_EQ(Publish(exporter), 0);
  EXPECT_LT(fonts.Find(underlined), 0) << "the font table is as it was";
  EXPECT_EQ(a.GetTextStyle().fontIndex, fontIndex) << "A has its own font again";

  // The list follows the order of writing: the eight arrows once, then for each layer the box
  // information, the image and the page. The layer files take the document's name in upper case.
  QStringList expected;
  for (const char* arrow : {"upleft", "up", "upright", "left", "right", "downleft", "down", "downright"})
    expected << Out(QString::fromLatin1(arrow) + ".gif");
  for (const char* layer : {"MYDOC_LAYER01", "MYDOC_LAYER02"})
    for (const char* end : {"_BOXINFO.HTML", ".JPG", ".HTML"}) expected << Out(QString::fromLatin1(layer) + end);
  EXPECT_EQ(exporter.GetPages(), expected);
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
  EXPECT_TRUE(page.contains("var rect0='<span style=\"\">Ann&#39;s &quot;box&quot;<\\/span>';"));
  EXPECT_TRUE(page.contains("var rect1='<span style=\"\">B<\\/span>';"));
  EXPECT_TRUE(page.contains("onMouseover=\"kelmonttip(rect1)\""));
  // A has three links, so every box opens a selector; the layer selector
  // is element 0, the boxes' selectors follow.
  EXPECT_TRUE(page.contains("<AREA ONCLICK='show_selector(combo1)'"));
  EXPECT_TRUE(page.contains("<AREA ONCLICK='show_selector(combo2)'"));
  // This area covers the whole picture. In an image map the first area that matches wins, so it
  // must come after those of the boxes.
  EXPECT_TRUE(page.contains("COORDS=\"1,1,10000,10000\" target=\"_top\">\r\n\r\n</MAP>"));
  // The attached document appears as the page its first layer is published to, and that page name
  // is also the caption, not the "NONE" stored as the label.
  EXPECT_TRUE(page.contains("<OPTION value=\"OTHER_LAYER01.HTML\">OTHER_LAYER01.HTML</OPTION>"));
  EXPECT_TRUE(page.contains("<OPTION value=\"http://x.example/?a=1&amp;b=2\">Web</OPTION>"));
  EXPECT_TRUE(page.contains("<OPTION value=\"MYDOC_LAYER02.HTML\">Layer 2</OPTION>\r\n</SELECT>"));
  // Markers that have been filled must be gone from the page.
  EXPECT_FALSE(page.contains("<!--vx image map-->"));
  EXPECT_FALSE(page.contains("<!--vx combo box-->"));

  const QString info = Read(Out("MYDOC_LAYER01_BOXINFO.HTML"));
  EXPECT_TRUE(info.contains("<td>remember &lt;this&gt;</td>"));
  EXPECT_TRUE(info.contains("<td>Ann&#39;s &quot;box&quot;</td>"));
  EXPECT_FALSE(info.contains("Data")) << "data was not chosen";
}

TEST_F(HtmlPublishing, FilePerPageWritesNavigationPageMapAndFrameset) {
  HtmlExportOptions& options = GetHtmlExportOptions();
  options.pageMapStyle = 0;
  // Layer 1 on two pages side by side.
  PageGrid& grid = controller.GetModel()->GetPageGrid();
  // With pages 400 wide, box A at x 40 falls on page 1 and box B at x 440 on page 2.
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
  // The script variables are numbered by the box's place in the layer, not on the page, so B is
  // rect1 although it is alone here.
  EXPECT_TRUE(second.contains("var rect1="));
  EXPECT_FALSE(second.contains("var rect0="));
  EXPECT_TRUE(second.contains("COORDS=\"26,47,38,59\" onMouseover=\"kelmonttip(rect1)\""));
  EXPECT_TRUE(second.contains("<img src=\"left.gif\""));
  const QString map = Read(Out("MYDOC_LAYER01_MAP.HTML"));
  // The links of the map open in the frame that the frameset names MYDOC_LAYER01. Both files must
  // use the same name, or the pages would open outside the frame.
  EXPECT_TRUE(map.contains("<a href=\"MYDOC_LAYER01_PAGE2.HTML\" target = \"MYDOC_LAYER01\">Page 2</a>"));
  const QString frames = Read(Out("MYDOC_LAYER01.HTML"));
  EXPECT_TRUE(frames.contains("<frame name=\"Page Map\" src=\"MYDOC_LAYER01_MAP.HTML\">"));
  EXPECT_TRUE(frames.contains("<frame name=\"MYDOC_LAYER01\" src=\"MYDOC_LAYER01_PAGE1.HTML\">"));
}

TEST_F(HtmlPublishing, AOneLayerDocumentNumbersItsSelectorsFromZeroWithoutALayerSelector) {
  GetHtmlExportOptions().filePerPage = 0;
  HtmlExporter exporter;
  ASSERT_TRUE(exporter.Begin(&controller));
  // The exporter is driven directly here because the total must be 1. With no layer selector in
  // front, the boxes start at combo0 instead of combo1.
  exporter.SetLayerTotal(1);
  ASSERT_EQ(exporter.WritePageImages(QStringLiteral("/docs/Solo.vrd"), 1), 0);
  exporter.End();
  const QString page = Read(Out("SOLO_LAYER01.HTML"));
  EXPECT_TRUE(page.contains("document.getElementById(\"combo0\")")) << "the one-layer template";
  EXPECT_TRUE(page.contains("show_selector(combo0)"));
  EXPECT_TRUE(page.contains("show_selector(combo1)"));
  EXPECT_FALSE(page.contains("combo_layers"));
}

TEST_F(HtmlPublishing, AProgramFolderTemplateWithoutItsMarkersGivesWayToTheDefault) {
  QTemporaryDir program;
  ASSERT_TRUE(QDir(program.path()).mkdir("html"));
  QFile broken(program.filePath("html/one_page.html"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The image map marker is missing, so the file exists and can be read but cannot be used.
  broken.write("<HTML><!--vx image ref--></HTML>");
  broken.close();
  QFile arrow(program.filePath("html/up.gif"));
  ASSERT_TRUE(arrow.open(QIODevice::WriteOnly));
  arrow.write("own arrow");
  arrow.close();
  GetHtmlExportOptions().filePerPage = 0;
  HtmlExporter exporter;
  // The program folder is set on this exporter alone. Its html folder is searched before the
  // built-in files, which is why the arrow written above ends up in the output unchanged.
  exporter.SetFolders(program.path(), QString());
  Publish(exporter);

  EXPECT_EQ(Read(Out("up.gif")), "own arrow");
  const QString page = Read(Out("MYDOC_LAYER01.HTML"));
  EXPECT_TRUE(page.startsWith("<!--VX DEFAULT-->\r\n<HTML>\r\n"));
  // Plain links once a default stood in, though A has several.
  EXPECT_TRUE(page.contains("\" HREF=\"OTHER_LAYER01.HTML\" target=\"_top\">"));
  EXPECT_FALSE(page.contains("show_selector"));

  // Every default holds the markers its kind requires.
  for (int kind = kHtmlDiagramPage; kind <= kHtmlFirstPageMap; ++kind)
    for (const bool perPage : {false, true})
      for (const int pageTemplate : {1, 2}) {
        // The check relies on the template kinds being consecutive numbers from the diagram page
        // to the first page map. A kind added outside that range would not be covered.
        const QString text = BuildDefaultHtmlTemplate(kind, perPage, pageTemplate);
        for (const QString& marker : ChooseHtmlTemplate(kind, perPage, 2, pageTemplate).requiredMarkers)
          EXPECT_TRUE(text.contains(marker)) << kind << " " << marker.toStdString();
      }
  // Made without an exporter, so no program folder can supply a file.
  HtmlPageGenerator check(nullptr);
  EXPECT_TRUE(check.CheckTemplates()) << "the built-in resources are complete";

  // A file of many megabytes holding every marker is no template either.
  QFile huge(program.filePath("html/one_page.html"));
  // Opening for writing empties the broken template from above. Both markers are present this
  // time, so only the size can be the reason for refusing it.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write("<!--vx image ref--><!--vx image map-->");
  huge.write(QByteArray(4 * 1024 * 1024, '\x01'));
  huge.close();
  HtmlPageGenerator hugeCheck(&exporter);
  QString text;
  hugeCheck.LoadTemplate(text, kHtmlDiagramPage);
  EXPECT_TRUE(text.startsWith("<!--VX DEFAULT-->"));
}

// The ampersand is restored last. Done first, "&amp;lt;" would turn into "&lt;" and then into "<",
// which is not what was written.
QString UnescapeAttribute(QString value) {
  value.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">");
  return value.replace("&amp;", "&");
}

// Opens every page of the folder and resolves every href, src and option
// value case-sensitively against it; "file:" addresses against the file
// system. Web addresses and the exempt values are not resolved. On a page
// of the shipped templates every function an event attribute calls must be
// defined in the page. Gives one line per fault.
QStringList CheckLinks(const QString& folder, const QStringList& exempt) {
  // Only values in double quotes are caught; a link written any other way would pass unseen.
  static const QRegularExpression kLink(R"re((?:href|src|value)\s*=\s*"([^"]*)")re",
                                        QRegularExpression::CaseInsensitiveOption);
  // Catches the function called first in an event attribute, whichever kind of quote is used.
  static const QRegularExpression kCall(R"re(\son[a-z]+\s*=\s*["']\s*([A-Za-z_]\w*)\()re",
                                        QRegularExpression::CaseInsensitiveOption);
  QStringList faults;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({"*.HTML"}, QDir::Files)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      faults << name + ": unreadable";
      continue;
    }
    const QString page = QString::fromLatin1(file.readAll());
    for (const QRegularExpressionMatch& m : kLink.globalMatch(page)) {
      // The value is unescaped first because the exempt addresses are given as typed, with a plain
      // "&".
      const QString link = UnescapeAttribute(m.captured(1));
      // The selectors' captions open nothing.
      if (link == "Links/Attachments" || link == "Select Layer" || exempt.contains(link) || link.startsWith("http://") ||
          link.startsWith("https://"))
        continue;
      // The part after "#" is cut off before the name is looked up. Comparing with the folder's
      // listing keeps case differences visible even where the file system ignores them. An empty
      // link is a fault.
      const bool found = link.startsWith("file:") ? QFileInfo(QUrl(link).toLocalFile()).isFile()
                                                  : !link.isEmpty() && dir.entryList(QDir::Files).contains(link.section('#', 0, 0));
      if (!found) faults << name + ": " + link;
    }
    // Pages made from a default template have their links checked, but not their script calls.
    if (page.startsWith("<!--VX DEFAULT-->")) continue;
    for (const QRegularExpressionMatch& m : kCall.globalMatch(page))
      if (!page.contains("function " + m.captured(1) + "(")) faults << name + ": calls " + m.captured(1);
  }
  return faults;
}

// The fixture's first layer on a 2 x 2 grid with a box on three of the
// pages, and a third box whose attachments cover the kinds of link.
class HtmlLinks : public HtmlPublishing {
 protected:
  HtmlLinks() {
    // The base fixture has already filled this layer. The new script gives it three boxes, so the
    // attachments and notes are set on these again.
    controller.SetScriptAndApply(QStringLiteral("Plan\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tThird.\r\n"));
    std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    boxes[0]->GetAttachments().Insert(QStringLiteral("/docs/Other.vrd"), QStringLiteral("NONE"), QStringLiteral("NONE"));
    boxes[0]->GetAttachments().Insert(kWeb, QString(), QStringLiteral(" Web "));
    boxes[1]->SetNotes(QStringLiteral("notes only"));
    // The blank and the "#" have to be encoded in the file address; a bare "#" would start a
    // fragment and the file would not be found.
    m_local = m_files.filePath(QStringLiteral("My #1 notes.txt"));
    QFile local(m_local);
    // Opening for writing creates the empty file, which CheckLinks looks for on disk.
    EXPECT_TRUE(local.open(QIODevice::WriteOnly));
    AttachmentList& third = boxes[2]->GetAttachments();
    third.Insert(m_local, QString(), QStringLiteral("Local <notes>"));
    third.Insert(QStringLiteral("Notes.doc"), QStringLiteral("bookmark=Intro"), QStringLiteral("Word"));
    // The name holds ".vrd" but does not end in it, so it must stay a plain file link and not
    // become a published page.
    third.Insert(QStringLiteral("Report.vrd.txt"), QString(), QString());
    PageGrid& grid = controller.GetModel()->GetPageGrid();
    grid.SetPageSize(400, 300);
    grid.SetColumnsRows(2, 2);
    // The boxes land on pages 1, 2 and 4 of the grid. Page 3 stays empty but is published like the
    // others.
    boxes[0]->SetRect(Rect(Point(40, 30), Size(60, 30)));
    boxes[1]->SetRect(Rect(Point(440, 30), Size(60, 30)));
    boxes[2]->SetRect(Rect(Point(440, 330), Size(60, 30)));
    LinkEntry link;
    link.m_position = 0;
    link.m_label = QStringLiteral("go");
    link.m_layer = QStringLiteral("2");
    controller.GetModel()->GetBoxList()->GetLinkToEntries().Add(link);
  }
  // The links that lead out of the folder.
  QStringList External(const QString& otherDocumentPage) const {
    // These addresses have no file in the output folder, so CheckLinks is told to pass them over.
    // The page of the other document depends on the options of the run, so the caller gives it.
    return {kWeb, QStringLiteral("Notes.doc#Intro"), QStringLiteral("Report.vrd.txt"), otherDocumentPage};
  }

  // Initialised with the member declarations, before the constructor body that uses it.
  const QString kWeb = QStringLiteral("http://x.example/?a=1&b=2");
  QTemporaryDir m_files;
  QString m_local;
};

TEST_F(HtmlLinks, EveryLinkOfEveryOptionLeadsToAFileOfTheFolder) {
  struct Case {
    int filePerPage, pageTemplate, pageMapStyle;
    // Templates 1 and 2 add a page map and a frameset, template 3 adds a single file, and template
    // 0 adds none.
    QStringList layer1End;  // the files after the first layer's pages
  };
  const Case cases[] = {
      {0, 1, 1, {}},
      {1, 0, 1, {}},
      {1, 1, 1, {"MYDOC_LAYER01_MAP.HTML", "MYDOC_LAYER01.HTML"}},
      {1, 2, 0, {"MYDOC_LAYER01_MAP.HTML", "MYDOC_LAYER01.HTML"}},
      {1, 3, 1, {"MYDOC_LAYER01.HTML"}},
      {1, 3, 0, {"MYDOC_LAYER01.HTML"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filePerPage << " " << c.pageTemplate << " " << c.pageMapStyle);
    // Each case gets an empty folder. Files left from the case before could hide a page that is
    // missing now.
    QTemporaryDir out;
    HtmlExportOptions& options = GetHtmlExportOptions();
    options.outputFolder = out.path();
    options.filePerPage = c.filePerPage;
    options.pageTemplate = c.pageTemplate;
    options.pageMapStyle = c.pageMapStyle;
    HtmlExporter exporter;
    ASSERT_EQ(Publish(exporter), 0);

    QStringList expected = {"upleft.gif", "up.gif", "upright.gif", "left.gif", "right.gif", "downleft.gif", "down.gif",
                            "downright.gif", "MYDOC_LAYER01_BOXINFO.HTML"};
    if (c.filePerPage) {
      for (int k = 1; k <= 4; ++k) expected << QString("MYDOC_LAYER01_PAGE%1.JPG").arg(k) << QString("MYDOC_LAYER01_PAGE%1.HTML").arg(k);
      // The second layer keeps a single page, so it has no second image or page.
      expected << c.layer1End << "MYDOC_LAYER02_BOXINFO.HTML" << "MYDOC_LAYER02_PAGE1.JPG" << "MYDOC_LAYER02_PAGE1.HTML";
      for (QString end : c.layer1End) expected << end.replace("LAYER01", "LAYER02");
    } else {
      expected << "MYDOC_LAYER01.JPG" << "MYDOC_LAYER01.HTML" << "MYDOC_LAYER02_BOXINFO.HTML" << "MYDOC_LAYER02.JPG"
               << "MYDOC_LAYER02.HTML";
    }
    for (QString& name : expected) name = out.filePath(name);
    EXPECT_EQ(exporter.GetPages(), expected);
    // The same number of files on disk as in the list means that nothing was written without being
    // listed.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), expected.size());

    const QString other = HtmlEntryPageName("/docs/Other.vrd", 1, c.filePerPage, c.pageTemplate);
    EXPECT_EQ(CheckLinks(out.path(), External(other)), QStringList());
    if (c.filePerPage && c.pageTemplate == 1) {
      // The checker itself: a page gone is a broken link on its neighbours.
      ASSERT_TRUE(QFile::remove(out.filePath("MYDOC_LAYER01_PAGE2.HTML")));
      EXPECT_TRUE(CheckLinks(out.path(), External(other)).contains("MYDOC_LAYER01_PAGE1.HTML: MYDOC_LAYER01_PAGE2.HTML"));
    }

    // The first layer alone, as a one-layer document: its own templates,
    // no layer selector, the same files of its layer.
    QTemporaryDir single;
    // The options are a reference to the global ones, so only the folder changes and the rest of
    // the case still holds.
    options.outputFolder = single.path();
    HtmlExporter alone;
    ASSERT_EQ(Publish(alone, "/docs/MyDoc.vrd", 1), 0);
    QStringList expectedAlone;
    // What one layer publishes must not depend on the second, so the expected names are those from
    // above without the second layer's.
    for (const QString& path : expected)
      if (!path.contains("LAYER02")) expectedAlone << single.filePath(QFileInfo(path).fileName());
    EXPECT_EQ(alone.GetPages(), expectedAlone);
    // Box A's link into the second layer, not published here, leads out.
    EXPECT_EQ(CheckLinks(single.path(), External(other) << HtmlEntryPageName("/docs/MyDoc.vrd", 2, c.filePerPage,
                                                                             c.pageTemplate)),
              QStringList());

    // Template 0 is passed whatever the case uses, as it has no frameset: the name is then that of
    // a page with a diagram and its links.
    const QString page = Read(out.filePath(HtmlEntryPageName("/docs/MyDoc.vrd", 1, c.filePerPage, 0)));
    EXPECT_TRUE(page.contains("value=\"http://x.example/?a=1&amp;b=2\"")) << "a web address as written, escaped";
    // The box with the local file is the third one, which lies on page 4.
    const QString third = Read(out.filePath(c.filePerPage ? "MYDOC_LAYER01_PAGE4.HTML" : "MYDOC_LAYER01.HTML"));
    EXPECT_TRUE(third.contains(QString::fromLatin1(QUrl::fromLocalFile(m_local).toEncoded())))
        << "the local file as a file: address";
  }
}

TEST_F(HtmlLinks, NamesHoldingTheTagsOfPublishedNamesStillResolve) {
  // The document's folder and name and the output folder hold the parts
  // the names are made of; only file names are upper-cased.
  const char* documents[] = {"/data/vrd_LAYER01_PAGE2/Plan.vrd", "/data/x/my_layer01_page1.vrd",
                             "/data/x/Report.vrd.txt.vrd", "/data/x/A_PAGE_vrd.VRD"};
  for (const char* document : documents) {
    for (const int filePerPage : {0, 1}) {
      SCOPED_TRACE(testing::Message() << document << " " << filePerPage);
      // QTemporaryDir replaces the six X with random characters, so the folder's name holds the
      // parts in lower case.
      QTemporaryDir out(QDir::tempPath() + "/out_vrd_layer01_page1-XXXXXX");
      GetHtmlExportOptions().outputFolder = out.path();
      GetHtmlExportOptions().filePerPage = filePerPage;
      GetHtmlExportOptions().pageTemplate = 1;
      HtmlExporter exporter;
      ASSERT_EQ(Publish(exporter, QString::fromLatin1(document)), 0);
      EXPECT_TRUE(exporter.GetFailedFiles().isEmpty());
      EXPECT_EQ(CheckLinks(out.path(), External(HtmlEntryPageName("/docs/Other.vrd", 1, filePerPage, 1))),
                QStringList());
      // The folder must come back exactly as given; upper-casing the whole path instead of the
      // file name would break this.
      for (const QString& path : exporter.GetPages()) EXPECT_TRUE(path.startsWith(out.path() + '/')) << path.toStdString();
    }
  }
}

TEST_F(HtmlLinks, ScriptAddressesAreNoLinksAndEveryTypedTextStaysInert) {
  // One text tries everything at once: it closes a script, opens a tag with an event, and holds
  // both kinds of quote, an entity and a line break.
  const QString markup = QStringLiteral("</script><b onclick=\"x\">'&amp;\r\n");
  std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
  boxes[0]->SetText(markup);
  // Leading blanks and mixed case must not hide the scheme.
  boxes[0]->GetAttachments().Insert(QStringLiteral("  JavaScript:alert(1)"), QString(), markup);
  boxes[2]->GetAttachments().Insert(QStringLiteral("data:text/html,<script>alert(1)</script>"), QString(), markup);
  // Browsers drop tabs inside an address, so this one would still run as a script if it were
  // published.
  boxes[2]->GetAttachments().Insert(QStringLiteral("\tjava\tscript:alert(2)"), QString(), QStringLiteral("tab"));
  // The layer name and the title reach the pages in other places than the box texts, so they get
  // the same text.
  controller.GetModel()->SetName(markup);
  controller.GetModel()->GetTitleBoxes()->GetTitleBox()->SetText(markup);
  for (const int filePerPage : {0, 1}) {
    SCOPED_TRACE(filePerPage);
    QTemporaryDir out;
    GetHtmlExportOptions().outputFolder = out.path();
    GetHtmlExportOptions().filePerPage = filePerPage;
    GetHtmlExportOptions().pageTemplate = 3;
    HtmlExporter exporter;
    ASSERT_EQ(Publish(exporter), 0);
    // The script addresses are not among the exempt ones, so one that got through as a link would
    // show up here as well.
    EXPECT_EQ(CheckLinks(out.path(), External(HtmlEntryPageName("/docs/Other.vrd", 1, filePerPage, 3))), QStringList());
    for (const QString& name : QDir(out.path()).entryList({"*.HTML"})) {
      const QString page = Read(out.filePath(name));
      EXPECT_FALSE(page.contains("script:", Qt::CaseInsensitive)) << name.toStdString();
      EXPECT_FALSE(page.contains("data:", Qt::CaseInsensitive)) << name.toStdString();
      EXPECT_FALSE(page.contains("<b onclick")) << name.toStdString();
      EXPECT_FALSE(page.contains("</script><")) << name.toStdString();
      // A closing tag that came in with a text would make the two counts differ.
      EXPECT_EQ(page.count("<SCRIPT", Qt::CaseInsensitive), page.count("</SCRIPT>", Qt::CaseInsensitive));
    }
  }
}

TEST_F(HtmlLinks, ToolTipsCarryTheFormattedTextEscaped) {
  TextRunArray runs;
  TextRun bold;
  bold.text = "Bold <1>";
  bold.bold = 1;
  TextRun red;
  red.text = " red";
  red.colour = "#FF0000";
  // The runs are joined into one text with two formats. The angle brackets belong to the text and
  // must not be taken for the tags that make it bold.
  runs.Add(bold);
  runs.Add(red);
  controller.GetModel()->GetBoxList()->GetBoxes()[0]->SetTextFromRuns(runs);
  GetHtmlExportOptions().filePerPage = 0;
  HtmlExporter exporter;
  ASSERT_EQ(Publish(exporter), 0);
  const QString page = Read(Out("MYDOC_LAYER01.HTML"));
  const qsizetype at = page.indexOf("var rect0='");
  ASSERT_GE(at, 0);
  // Only the line that sets the tip is examined, so the same text elsewhere on the page does not
  // count.
  const QString tip = page.mid(at, page.indexOf('\n', at) - at);
  // The slash of the closing tag is escaped because the tip stands inside a script string.
  EXPECT_TRUE(tip.contains("<b>Bold &lt;1&gt;<\\/b>")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("#FF0000", Qt::CaseInsensitive)) << tip.toStdString();
}

TEST_F(HtmlLinks, UnderliningIsOnlyDrawnAndAlreadyUnderlinedTextStaysUnderlined) {
  GetHtmlExportOptions().filePerPage = 0;
  DiagramModel& model = *controller.GetModel();
  // Returns copies of all fonts in the table, so a snapshot can be compared with the table after
  // publishing. The same goes for the boxes' font indexes below.
  const auto fontsOf = [&model] {
    QList<LogFont> fonts;
    for (int i = 0; i < model.GetFontTable().GetCount(); ++i) fonts << model.GetFontTable().GetLogFont(i);
    return fonts;
  };
  const auto boxFonts = [&model] {
    QList<int> indexes;
    for (Box* box : model.GetBoxList()->GetBoxes()) indexes << box->GetTextStyle().fontIndex;
    return indexes;
  };
  // Each call writes to the same file, but the picture is loaded before the next call overwrites
  // it, so two results can be compared.
  const auto image = [this](int underline) {
    GetHtmlExportOptions().underlineAttachedBoxes = underline;
    HtmlExporter exporter;
    EXPECT_EQ(Publish(exporter), 0);
    return QImage(Out("MYDOC_LAYER01.JPG"));
  };
  const QList<LogFont> fontsBefore = fontsOf();
  const QList<int> boxesBefore = boxFonts();
  EXPECT_NE(image(1), image(0)) << "boxes with attachments are drawn underlined";
  EXPECT_EQ(fontsOf(), fontsBefore);
  EXPECT_EQ(boxFonts(), boxesBefore);

  // Text underlined already is not un-underlined.
  for (Box* box : model.GetBoxList()->GetBoxes()) {
    // Boxes without attachments are not underlined by the option, so they are left as they are.
    if (box->GetAttachments().IsEmpty()) continue;
    LogFont font = box->GetLogFont(-1);
    font.underline = 1;
    box->GetTextFormat()->fontIndex = box->GetFontIndex(font);
    box->OnTextChanged();
  }
  // New snapshots are needed because the underlined fonts set above have changed the boxes.
  const QList<LogFont> underlinedFonts = fontsOf();
  const QList<int> underlinedBoxes = boxFonts();
  // With the text underlined already, the option must make no difference to the picture.
  EXPECT_EQ(image(1), image(0));
  EXPECT_EQ(fontsOf(), underlinedFonts);
  EXPECT_EQ(boxFonts(), underlinedBoxes);
}

TEST_F(HtmlLinks, FilesThatCannotBeWrittenAreNamedAndFailTheLayer) {
  GetHtmlExportOptions().filePerPage = 1;
  GetHtmlExportOptions().pageTemplate = 1;
  // Directories where a page and an image would go.
  for (const char* name : {"MYDOC_LAYER01_PAGE2.HTML", "MYDOC_LAYER02_PAGE1.JPG"})
    ASSERT_TRUE(QDir(m_out.path()).mkdir(name));
  HtmlExporter exporter;
  // One file fails in each layer. Both have to be named below, so the failure in the first layer
  // must not end the run.
  EXPECT_EQ(Publish(exporter), -1);
  EXPECT_EQ(exporter.GetCompletionFlag(), 0);
  const QStringList failed = {Out("MYDOC_LAYER01_PAGE2.HTML"), Out("MYDOC_LAYER02_PAGE1.JPG")};
  EXPECT_EQ(exporter.GetFailedFiles(), failed);
  const QString message = exporter.DescribeFailures();
  for (const QString& path : failed) EXPECT_TRUE(message.contains(path)) << message.toStdString();
  // A file that failed must not be listed as written.
  EXPECT_FALSE(exporter.GetPages().contains(failed[0]));
  // A new run starts with no failures.
  QDir(m_out.path()).rmdir("MYDOC_LAYER01_PAGE2.HTML");
  QDir(m_out.path()).rmdir("MYDOC_LAYER02_PAGE1.JPG");
  // The exporter is used again on purpose: StartRun in Publish has to clear the failures of the
  // run before.
  EXPECT_EQ(Publish(exporter), 0);
  EXPECT_TRUE(exporter.DescribeFailures().isEmpty());
}

}  // namespace
}  // namespace vorrel::test
