/*
 * Writes box information, scripts and page images from a small two-box diagram and checks the
 * resulting files by content, name and size. The base fixture stubs out layout, applies a script
 * and gives each test its own temporary folder; a derived fixture splits the diagram over a grid
 * of pages. Most tests follow one path: set up the model through the controller, call an export
 * function, then read the file back. The remaining ones check pure helpers for cell splitting and
 * file naming.
 */
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/box_information_text.h"
#include "engine/output/layer_text_files.h"
#include "engine/output/page_image_export.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/util/file_filter_list.h"
#include "engine/view/controller_test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The script export test compares a written file with this text byte for byte, so it has to stay
// in the form the exporter produces, CR LF included.
const QString kScript = QStringLiteral("T\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n");

// A layer of two boxes, A and B, built from a script.
class LayerExports : public ControllerTest {
 protected:
  LayerExports() {
    // The runner is static state, so the empty one has to be in place before the script is applied
    // for that step to use it.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.SetScriptAndApply(kScript);
    boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    // Only a script that gave exactly two boxes is renamed; otherwise the list is left as it is,
    // and the first test's size assertion reports the mismatch.
    if (boxes.size() == 2) {
      boxes[0]->SetText(QStringLiteral("A"));
      boxes[1]->SetText(QStringLiteral("B"));
    }
  }
  // Clears the shared runner so that the empty one does not carry over into later tests.
  ~LayerExports() override { ViewController::SetLayoutRunner(nullptr); }

  QString Path(const QString& name) const { return m_dir.filePath(name); }
  // A file that cannot be opened gives the same empty array as an empty file, so a test that
  // expects no content must check existence separately.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The file's UTF-16LE code units as text.
  static QString ReadUtf16(const QString& path) {
    // Halving the size turns bytes into code units and drops an odd last byte. The cast takes the
    // bytes in host order, so it matches the file on a little-endian machine.
    const QByteArray bytes = Read(path);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
  }

  // Plain pointers taken once in the constructor; applying another script would not refresh them.
  std::vector<Box*> boxes;
  QTemporaryDir m_dir;
};

TEST_F(LayerExports, BoxInformationWithoutFlagsIsTitleThenOneQuotedLinePerBox) {
  ASSERT_EQ(boxes.size(), 2u);
  const QString path = Path("info.txt");
  ASSERT_EQ(WriteBoxInformationText(controller, "T", path, 0), 1);
  const QByteArray bytes = Read(path);
  const QString expected = QStringLiteral("Box Information for T\r\n1,\"A\"\r\n2,\"B\"\r\n");
  // Compares raw bytes, two per code unit, because decoding the file first could hide a byte-order
  // mark.
  EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2))
      << "UTF-16LE without byte-order mark";
}

TEST_F(LayerExports, BoxInformationWithEveryFlag) {
  DataFieldList& fields = controller.GetModel()->GetDataFields();
  // Values are paired with fields by position: the first value added to a box appears under Cost,
  // the second under Owner.
  for (const char* name : {"Cost", "Owner"}) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    fields.AddField(std::move(field));
  }
  // Each kind of text is flattened differently: box text loses its "(L1) " prefix and its line
  // break, notes get a blank for the break, and values lose the break and have commas turned into
  // back quotes.
  boxes[0]->SetText(QStringLiteral("(L1) Two\r\nlines"));
  boxes[0]->SetNotes(QStringLiteral("note one\r\nnote two"));
  boxes[0]->AddAttachment(QStringLiteral("/docs/a.doc"));
  boxes[0]->AddAttachment(QStringLiteral("http://x"));
  boxes[0]->GetDataValues().Add(DataValue(0, QStringLiteral("1,5")));
  boxes[0]->GetDataValues().Add(DataValue(0, QStringLiteral("Ann\r\nLee")));
  const QString path = Path("all.txt");
  ASSERT_EQ(WriteBoxInformationText(controller, "T", path,
                                    kBoxInformationNotes | kBoxInformationAttachments | kBoxInformationValues),
            1);
  const QStringList lines = ReadUtf16(path).split(QStringLiteral("\r\n"));
  // Title, two boxes and the empty string after the final CR LF make four.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[1], "1,\"Twolines\",\"note one note two\",\"/docs/a.doc;http://x\",\"Cost : 1`5 Owner : AnnLee\"");
  // Missing notes and attachments still produce quoted empty cells, which keeps the later columns
  // in place.
  EXPECT_TRUE(lines[2].startsWith("2,\"B\",\"\",\"\",\"Cost : ")) << lines[2].toStdString();
  EXPECT_EQ(lines[3], QString());

  // Read back as the preview reads it: fields split at commas, quotes off.
  QStringList cells = lines[1].split(u',');
  // A plain split gives five cells only because the comma in "1,5" was written as a back quote.
  for (QString& cell : cells) cell.remove(u'"');
  EXPECT_EQ(cells,
            (QStringList{"1", "Twolines", "note one note two", "/docs/a.doc;http://x", "Cost : 1`5 Owner : AnnLee"}));
}

TEST(BoxInformationFile, LinesSplitIntoTheirCells) {
  struct Case {
    const char* line;
    QStringList cells;
  };
  // A trailing CR is dropped while one inside a cell becomes LF, and an empty line yields one
  // empty cell rather than none.
  const Case cases[] = {
      {"1,\"Boss\"\r", {"1", "Boss"}},
      {"\"1\",\"Boss\",\"note\"", {"1", "Boss", "note"}},
      // A back quote stands for a comma; the cell after it is the next one.
      {"3,\"a`b\",\"next\"", {"3", "a,b", "next"}},
      // Blanks and quotes go; an empty cell still takes its column.
      {"4,\"  x  \",\"\",\"y\"", {"4", "x", "", "y"}},
      {"5,\"two\rlines\"", {"5", "two\nlines"}},
      {"6,\"a \"quoted\" word\"", {"6", "a quoted word"}},
      {"", {""}},
      {",\"", {"", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitBoxInformationLine(QString::fromUtf8(c.line)), c.cells) << c.line;
}

TEST(BoxInformationFile, EachSetOfKindsHasItsTemplate) {
  // The number is a set of bits: 1 adds N, 2 adds A and 4 adds D. The letters do not follow bit
  // order, since D comes before A: 6 gives DA and 7 gives NDA.
  const std::pair<int, const char*> names[] = {{0, ""},
                                               {1, "vrl6_N.xls"},
                                               {2, "vrl6_A.xls"},
                                               {3, "vrl6_NA.xls"},
                                               {4, "vrl6_D.xls"},
                                               {5, "vrl6_ND.xls"},
                                               {6, "vrl6_DA.xls"},
                                               {7, "vrl6_NDA.xls"}};
  for (const auto& [kind, name] : names) EXPECT_EQ(BoxInformationTemplateName(kind), QString::fromLatin1(name)) << kind;
}

TEST_F(LayerExports, BoxInformationFileReadsBackAndSkipsWhatIsNotText) {
  const QString path = Path("info.txt");
  ASSERT_EQ(WriteBoxInformationText(controller, "T", path, 0), 1);
  EXPECT_EQ(ReadBoxInformationFile(path), QStringLiteral("Box Information for T\r\n1,\"A\"\r\n2,\"B\"\r\n"));
  // A NUL, an unpaired surrogate and an odd last byte are skipped.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The units are A, NUL, a lone D800, B, the pair D83D DE00 for U+1F600, then the single byte C.
  // The explicit length 13 keeps the NULs from ending the data, and the literal is split because B
  // and C would otherwise extend the hex escapes before them.
  file.write(QByteArray("A\0\0\0\x00\xD8" "B\0\x3D\xD8\x00\xDE" "C", 13));
  // Closing flushes the buffered bytes before the file is read again.
  file.close();
  EXPECT_EQ(ReadBoxInformationFile(path), QStringLiteral("AB\U0001F600"));
  EXPECT_EQ(ReadBoxInformationFile(Path("missing.txt")), QString());
}

TEST_F(LayerExports, UncreatableFilesGiveMinusOne) {
  // The parent folders do not exist, and the writers are expected to fail rather than create them.
  EXPECT_EQ(WriteBoxInformationText(controller, "T", Path("no/dir/x.txt"), 0), -1);
  EXPECT_EQ(WriteScriptTextFile(controller, Path("no/dir/x.txt"), kFileTypeText), -1);
}

TEST_F(LayerExports, ScriptTextFilesByFileType) {
  const QString text = Path("script.txt");
  ASSERT_EQ(WriteScriptTextFile(controller, text, kFileTypeText), 0);
  EXPECT_EQ(Read(text), kScript.toUtf8());

  const QString release = Path("script.vrl");
  ASSERT_EQ(WriteScriptTextFile(controller, release, kFileTypeOldRelease), 0);
  const QByteArray exported = Read(release);
  EXPECT_TRUE(exported.contains("Boss.\r\n\tFirst.")) << exported.toStdString();
  // With every CR LF pair removed, any LF left over had no CR. The copy is needed because replace
  // changes the array in place.
  EXPECT_FALSE(QByteArray(exported).replace("\r\n", "").contains('\n')) << "every line ends in CR LF";

  const QString other = Path("other.csv");
  // This type reports 0 like the others but leaves an empty file, hence the separate existence
  // check.
  ASSERT_EQ(WriteScriptTextFile(controller, other, kFileTypeCsv), 0);
  EXPECT_TRUE(QFile::exists(other));
  EXPECT_TRUE(Read(other).isEmpty());
}

TEST(LayerFileNames, NumbersFillThePatternFromTheRight) {
  EXPECT_EQ(MakeLayerFileName(0), "layer00");
  EXPECT_EQ(MakeLayerFileName(5), "layer05");
  EXPECT_EQ(MakeLayerFileName(12), "layer12");
  // The name stays seven characters long, so a third digit overwrites the "r".
  EXPECT_EQ(MakeLayerFileName(123), "laye123");
  // Folder and extension are dropped, with either slash style accepted as separator.
  EXPECT_EQ(MakeLayerHtmlFileName("/pub/report.vrd", 3), "report_layer03.HTML");
  EXPECT_EQ(MakeLayerHtmlFileName("C:\\pub\\report.vrd", 3), "report_layer03.HTML");
  EXPECT_EQ(MakeLayerHtmlFileName("plain", 45), "plain_layer45.HTML");
}

TEST(PageFileNames, NumberedAcrossFirstAndWithoutADot) {
  // Unlike the layer HTML names, these keep the folder; the page number starts at 1 and goes
  // before the extension.
  EXPECT_EQ(MakePageFileNames("/out/d.emf", 2), (QStringList{"/out/d_page1.emf", "/out/d_page2.emf"}));
  EXPECT_EQ(MakePageFileNames("/out/Diagram", 2), (QStringList{"/out/Diagram_page1", "/out/Diagram_page2"}));
}

class PageExports : public LayerExports {
 protected:
  // The base constructor has already built the model, so the grid can be set here; two columns by
  // two rows give the four pages the tests count.
  PageExports() {
    PageGrid& grid = controller.GetModel()->GetPageGrid();
    grid.SetPageSize(120, 80);
    grid.SetColumnsRows(2, 2);
  }
  // Lists only the top level of the temporary folder, so files in a subfolder such as "Out" do not
  // appear.
  QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(PageExports, MetafilesPerPageAndForTheWholeLayer) {
  ExportPageImages(controller, Path("d.emf"), 1, 0);
  EXPECT_EQ(Files(), (QStringList{"d_page1.emf", "d_page2.emf", "d_page3.emf", "d_page4.emf"}));
  ExportPageImages(controller, Path("whole.emf"), 0, 1);
  // The page files from the first call are still there, so this looks for one name instead of
  // comparing the whole list.
  EXPECT_TRUE(Files().contains("whole.emf"));
  // Each is an enhanced metafile whose bounds are its page; SVG only where
  // the name asks for it.
  for (const char* name : {"d_page1.emf", "d_page4.emf", "whole.emf"}) {
    const QByteArray bytes = Read(Path(QString::fromLatin1(name)));
    ASSERT_TRUE(EnhancedMetafile::IsEnhancedMetafile(bytes)) << name;
    EXPECT_FALSE(bytes.contains("<svg")) << name;
  }
  EXPECT_EQ(EnhancedMetafile::GetBoundsSize(Read(Path("d_page2.emf"))), Size(120, 80));
  ExportPageImages(controller, Path("d.svg"), 1, 0);
  EXPECT_TRUE(Read(Path("d_page1.svg")).contains("<svg"));
}

TEST_F(PageExports, RasterPagesKeepTheirNamesAndLeaveNoTemporaryFiles) {
  const QString path = Path("Out/Diagram.PNG");
  ASSERT_TRUE(QDir().mkpath(Path("Out")));
  const QString current = QDir::currentPath();
  // Moving into the temporary folder makes any stray intermediate file show up in Files(), which
  // must then be empty.
  QDir::setCurrent(m_dir.path());
  ExportPagesAsImages(controller, path, 1);
  // The current folder belongs to the whole process, so it is restored before the checks and
  // before the temporary folder is deleted.
  QDir::setCurrent(current);
  EXPECT_EQ(QDir(Path("Out")).entryList(QDir::Files, QDir::Name),
            (QStringList{"Diagram_page1.PNG", "Diagram_page2.PNG", "Diagram_page3.PNG", "Diagram_page4.PNG"}));
  EXPECT_EQ(Files(), QStringList()) << "no temporary metafile in the current folder";
  EXPECT_EQ(QImage(Path("Out/Diagram_page2.PNG")).size(), QSize(120, 80));
}

TEST_F(PageExports, GifAndTiffPagesAreWrittenAndReadBack) {
  for (const char* name : {"p.gif", "p.tif", "p.tiff", "p.jpg", "p.bmp"}) {
    // With 0 as the last argument the image is written under the given name itself, without page
    // numbers.
    ExportPagesAsImages(controller, Path(QString::fromLatin1(name)), 0);
    QImageReader reader(Path(QString::fromLatin1(name)));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << name << ": " << reader.errorString().toStdString();
    // Wider than both side margins together, so there is room for content between them.
    EXPECT_GT(image.width(), 2 * kLayerExportMargin) << name;
  }
  EXPECT_EQ(QImageReader(Path("p.gif")).format(), "gif");
}

TEST_F(PageExports, PageImageWithAndWithoutHeaderAndFooterBands) {
  // A reference into the controller's layer list, so these settings also reach the file-based call
  // at the end.
  PageLayout& layout = controller.GetLayerList().GetPageLayout();
  layout.printableSize = Size(200, 100);
  layout.margins = Rect();
  layout.units = 0;
  // The picture: black above, a green last row.
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::black);
  for (int x = 0; x < 200; ++x) picture.setPixelColor(x, 99, Qt::green);

  const QImage plain = ComposePageWithHeaderFooter(picture, layout);
  EXPECT_EQ(plain.size(), QSize(200, 100));
  EXPECT_EQ(plain.pixelColor(5, 99), QColor(Qt::green)) << "the last row is kept";

  layout.options.header.SetLineTexts(0, "Left", "Middle", "Right");
  layout.options.footer.SetLineTexts(0, "", "Page", "");
  layout.options.footer.SetLineTexts(1, "Second", "", "");
  // The bands take their room from the printable height.
  Size body;
  layout.GetBodySize(&body, 0);
  const int header = layout.GetHeaderBandHeight();
  const int footer = layout.GetFooterBandHeight();
  EXPECT_GT(header, 0);
  // Two footer lines against one header line. If a line took 10 rows, the body would be 100 - 10 -
  // 20 = 70 rows, from row 10 to row 79.
  EXPECT_EQ(footer, 2 * header);
  EXPECT_EQ(body.cy, 100 - header - footer);
  const QImage banded = ComposePageWithHeaderFooter(picture, layout);
  EXPECT_EQ(banded.size(), QSize(200, 100));
  EXPECT_NE(banded.pixelColor(100, header - 1), QColor(Qt::black)) << "the row above the picture is the header's";
  EXPECT_EQ(banded.pixelColor(100, header), QColor(Qt::black)) << "the picture starts right under the header";
  // Black rather than green here means the picture is cut at the body's end, not squeezed into it;
  // its green row 99 would otherwise land here.
  EXPECT_EQ(banded.pixelColor(100, header + body.cy - 1), QColor(Qt::black)) << "the body is the picture's";
  EXPECT_NE(banded.pixelColor(100, header + body.cy + 1), QColor(Qt::black)) << "the footer is below the body";

  // The same through files, keeping the path's case.
  const QString source = Path("Page.png");
  ASSERT_TRUE(picture.save(source));
  const QString destination = Path("Banded.GIF");
  SaveImageWithHeaderFooter(controller, destination, source);
  // The source image is removed once the banded one has been written.
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(QImage(destination).size(), banded.size());
}

}  // namespace
}  // namespace vorrel::test
