// Comma-separated step tables and workbooks opened as new documents: the
// layers of a LAYER column or of the worksheets, the boxes built from the
// rows by way of the script, the links written between the layers, and the
// documents of the embeddable control and the old data of previous-version
// documents.
#include "engine/data/import_v5_data_dialog.h"
#include "engine/data/record_table.h"
#include "engine/data/recording_notice.h"
#include "engine/document/document_stream.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/util/workbook_writer.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

constexpr int kFillRgbValue = ObjectFormat::kFirstRgbValue + StyleAttributes::kFillRgb * 3;
const QString kHeader = QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Layer\"\r\n");

// Hears the commands sent to the main window and leaves them to the
// controller, as a main window without an active document does.
class CommandEar : public MessageTarget {
 public:
  ~CommandEar() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM) override {
    if (id == kMsgCommand) commands.append(static_cast<int>(wParam));
    return 0;
  }
  QList<int> commands;
};

class TabularImport : public ::testing::Test {
 protected:
  TabularImport() {
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
    ViewController::SetMainWindow(&mainWindow);
    document.OnNewDocument();
  }
  ~TabularImport() override {
    ViewController::SetMainWindow(nullptr);
    ViewController::SetLayoutRunner(nullptr);
    CZorbDoc::SetDataReaderFactory(nullptr);
  }
  QString Write(const char* name, const QString& text) {
    const QString path = QDir(folder.path()).filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }
  static QStringList Texts(const DiagramModel* model) {
    QStringList texts;
    for (const Box* box : model->GetBoxList()->GetBoxes()) texts.append(box->GetTextWithoutPrefix());
    return texts;
  }
  static QStringList ScriptLines(const DiagramModel* model) {
    QStringList lines = model->GetScriptText().split(QStringLiteral("\r\n"));
    for (QString& line : lines) line = line.trimmed();
    return lines;
  }

  // The rows (step, text, parent, options) written as a comma-separated
  // file, as a step table whose second layer takes them (its first layer
  // takes a row of its own) and as a step-table workbook; each with the
  // layer of the rows and the file's row of the first of them.
  struct ImportSource {
    const char* source;
    QString path;
    int layer;
    int firstRow;
  };
  std::vector<ImportSource> WriteInEachForm(const std::vector<QStringList>& rows) {
    QString plain = QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\"\r\n");
    QString stepTable = QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Layer\"\r\n") +
                        "\"T1\",\"Other.\",\"NONE\",\"NONE\",\"B\"\r\n";
    WorkbookWriter workbook;
    WorkbookWriter::Sheet& sheet = workbook.AddSheet(QStringLiteral("Steps"));
    const QStringList header{"Step", "BoxText", "Parent", "Options",
                             "VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION"};
    for (int c = 0; c < header.size(); ++c) sheet.SetCell(0, c, header[c]);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QStringList& row = rows[i];
      plain += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"\r\n").arg(row[0], row[1], row[2], row[3]);
      stepTable += QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"A\"\r\n").arg(row[0], row[1], row[2], row[3]);
      for (int c = 0; c < row.size(); ++c) sheet.SetCell(static_cast<int>(i) + 1, c, row[c]);
    }
    const QString workbookPath = QDir(folder.path()).filePath(QStringLiteral("steps.xlsx"));
    EXPECT_TRUE(workbook.Save(workbookPath));
    return {{"comma-separated", Write("plain.csv", plain), 0, 2},
            {"step table", Write("layers.csv", stepTable), 1, 3},
            {"workbook", workbookPath, 0, 2}};
  }
  int Import(CZorbDoc& imported, const ImportSource& source) {
    imported.OnNewDocument();
    return QString::fromUtf8(source.source) == QStringLiteral("workbook")
               ? imported.ImportSpreadsheetFile(source.path, &notice)
               : imported.ImportCsvFile(source.path, &notice);
  }

  CommandEar mainWindow;
  QTemporaryDir folder;
  RecordingNotice notice;
  CZorbDoc document;
};

TEST(FindLayerColumn, FindsTheLayerFieldAsTheRowsAreSplit) {
  const struct {
    const char* text;
    int column;
    QStringList secondRow;
  } cases[] = {
      {"\"Step\",\"BoxText\",\"Options\",\"Layer\"\r\n\"S1\",\"a\",\"NONE\",\"A\"\r\n", 3, {"S1", "a", "NONE", "A"}},
      {"\"Step\",\"BoxText\",\"Options\"\r\n\"S1\",\"a\",\"NONE\"\r\n", -1, {}},
      {"\"Step\",\"Box, Text\",\"LAYER\"\n\"S1\",\"a, b\",\"A\"\n", 2, {"S1", "a, b", "A"}},
      {"\"Step\",\"layer\"\r\n\"S1\",\"\"\r\n", 1, {"S1", ""}},
      {"\"Step\",\"Layers\",\"Layer name\"\r\n\"S1\",\"A\",\"B\"\r\n", -1, {}},
      {"", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QStringList lines;
    QList<QStringList> fields;
    EXPECT_EQ(CZorbDoc::FindLayerColumn(QString::fromUtf8(c.text), lines, fields), c.column);
    if (c.column >= 0) {
      ASSERT_GE(fields.size(), 2);
      EXPECT_EQ(fields[1], c.secondRow);
      EXPECT_EQ(lines.size(), fields.size());
    } else {
      EXPECT_TRUE(fields.isEmpty());
    }
  }
}

TEST_F(TabularImport, LayerValuesThatComeBackStartFurtherLayersEachWithItsRows) {
  const QString path = Write("layers.csv", kHeader +
                                               "\"S1\",\"One, first\",\"NONE\",\"NONE\",\"A\"\r\n"
                                               "\"S2\",\"Two\",\"NONE\",\"NONE\",\"A\"\r\n"
                                               "\"T1\",\"Other\",\"NONE\",\"NONE\",\"B\"\r\n"
                                               "\"S3\",\"Three\",\"NONE\",\"NONE\",\"A\"\r\n");
  ASSERT_EQ(document.ImportCsvFile(path, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  LayerList& layers = document.GetLayers();
  ASSERT_EQ(layers.GetLayerCount(), 3);
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
  const QStringList rowsOfA{"One, first.", "Two.", "Three."};
  EXPECT_EQ(layers.GetAt(0)->GetName(), QStringLiteral("A"));
  EXPECT_EQ(Texts(layers.GetAt(0)), rowsOfA);
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("B"));
  EXPECT_EQ(layers.GetAt(2)->GetName(), QStringLiteral("A"));
  document.ActivateLayer(1, false);
  EXPECT_EQ(Texts(layers.GetAt(1)), QStringList{"Other."});
  document.ActivateLayer(2, false);
  EXPECT_EQ(Texts(layers.GetAt(2)), rowsOfA);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(TabularImport, AFileWithoutALayerColumnIsOnePlainTable) {
  const QString path = Write("plain.csv", QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\"\r\n"
                                                         "\"S1\",\"Ready?\",\"NONE\",\"(Yes)S2;(No)S3\"\r\n"
                                                         "\"S2\",\"Go\",\"S1\",\"NONE\"\r\n"
                                                         "\"S3\",\"Wait\",\"S1\",\"NONE\"\r\n"));
  ASSERT_EQ(document.ImportCsvFile(path, &notice), 1);
  EXPECT_EQ(document.GetLayers().GetLayerCount(), 1);
  EXPECT_EQ(Texts(document.GetCurrentModel()), QStringList({"Ready?", "Go.", "Wait."}));
  // The layer was built by "Set Text to Diagram" from the script.
  EXPECT_TRUE(mainWindow.commands.contains(kCmdSetTextToDiagram));
  EXPECT_TRUE(document.GetCurrentModel()->GetScriptText().contains(QStringLiteral("Ready?")));
}

TEST_F(TabularImport, NothingToReadGivesNothing) {
  EXPECT_EQ(document.ImportCsvFile(QString(), &notice), 0);
  EXPECT_EQ(document.ImportCsvFile(QDir(folder.path()).filePath(QStringLiteral("gone.csv")), &notice), 0);
  EXPECT_EQ(document.ImportCsvFile(Write("empty.csv", QString()), &notice), 0);
  // A layer whose rows miss the mandatory columns stops the import.
  EXPECT_EQ(document.ImportCsvFile(Write("bad.csv", "\"Name\",\"Layer\"\r\n\"x\",\"A\"\r\n"), &notice), 0);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(TabularImport, TheBoxesTakeTheRowsColoursAndAttachmentsBack) {
  RecordTable table;
  ASSERT_EQ(
      table.ParseCsv({}, QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Attachments\",\"Color\"\r\n"
                                        "\"S1\",\"Check?\",\"NONE\",\"(Yes)S2;(No)S3\",\"NONE\",\"#FF0000\"\r\n"
                                        "\"S2\",\"Ship\",\"S1\",\"NONE\",\"a.doc,-p,Plan;b.txt\",\"\"\r\n"
                                        "\"S3\",\"Stop\",\"S1\",\"(Again)S1\",\"NONE\",\"#0000FF\"\r\n")),
      1);
  ASSERT_EQ(document.BuildBoxesFromRecords(table), 1);
  DiagramModel* model = document.GetCurrentModel();
  const std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  auto fill = [](Box* box) {
    ObjectFormat format;
    format.CopyFrom(box);
    return std::vector<int>{format.style[kFillRgbValue], format.style[kFillRgbValue + 1],
                            format.style[kFillRgbValue + 2]};
  };
  EXPECT_EQ(fill(boxes[0]), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(fill(boxes[2]), (std::vector<int>{0, 0, 255}));
  ASSERT_EQ(boxes[1]->GetAttachments().GetCount(), 2);
  EXPECT_EQ(boxes[1]->GetAttachments().GetField(0, 2), QStringLiteral("Plan"));
  EXPECT_EQ(boxes[1]->GetAttachments().GetField(1, 0), QStringLiteral("b.txt"));
  // The GOTO of the last row is in the script, and the label counter is
  // past it.
  EXPECT_EQ(model->GetGotoLines()->GetCount(), 1);
  EXPECT_EQ(document.GetLayers().GetNextLabelNumber(), 2);
  EXPECT_TRUE(mainWindow.commands.contains(kCmdSetTextToDiagram));
  RecordTable empty;
  EXPECT_EQ(document.BuildBoxesFromRecords(empty), 0);
}

// A text that starts with a branch label and has no end mark once ran on
// into the next row's box when the layer was rebuilt from its script, and
// that row's box was lost.
TEST_F(TabularImport, ARowWithALeadingLabelAndNoEndKeepsItsOwnBox) {
  RecordTable table;
  ASSERT_EQ(table.ParseCsv({}, QStringLiteral("\"Step\",\"BoxText\",\"Parent\",\"Options\"\r\n"
                                              "\"S1\",\"(Go)Ship it\",\"NONE\",\"NONE\"\r\n"
                                              "\"S2\",\"Done\",\"S1\",\"NONE\"\r\n")),
            1);
  ASSERT_EQ(document.BuildBoxesFromRecords(table), 1);
  const std::vector<Box*> boxes = document.GetCurrentModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->GetText(), QStringLiteral("(Go)Ship it."));
  EXPECT_EQ(boxes[1]->GetText(), QStringLiteral("Done."));
}

TEST_F(TabularImport, LinksAreWrittenAtTheirBoxesWithinAndAcrossLayers) {
  const QString path =
      Write("links.csv", kHeader +
                             "\"START\",\"Take order\",\"NONE\",\"(LINKTO=Supply:Stock)S2\",\"Orders\"\r\n"
                             "\"STEP2\",\"Pack\",\"START\",\"(LINKTO=Again)STEP3\",\"Orders\"\r\n"
                             "\"STEP3\",\"Send\",\"START\",\"(LINK=Again)STEP3\",\"Orders\"\r\n"
                             "\"S1\",\"Count\",\"NONE\",\"NONE\",\"Stock\"\r\n"
                             "\"S2\",\"Reorder\",\"S1\",\"NONE\",\"Stock\"\r\n");
  ASSERT_EQ(document.ImportCsvFile(path, &notice), 1);
  LayerList& layers = document.GetLayers();
  ASSERT_EQ(layers.GetLayerCount(), 2);
  const QStringList orders = ScriptLines(layers.GetAt(0));
  const QStringList stock = ScriptLines(layers.GetAt(1));
  auto after = [](const QStringList& lines, const QString& line) {
    const qsizetype at = lines.indexOf(line);
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
  };
  auto before = [](const QStringList& lines, const QString& line) {
    const qsizetype at = lines.indexOf(line);
    return at > 0 ? lines[at - 1] : QString();
  };
  EXPECT_EQ(after(orders, QStringLiteral("Take order.")), QStringLiteral("[LINKTO = Supply:Stock]"))
      << orders.join(u'|').toStdString();
  EXPECT_EQ(after(orders, QStringLiteral("Pack.")), QStringLiteral("[LINKTO = Again]"));
  EXPECT_EQ(before(orders, QStringLiteral("Send.")), QStringLiteral("[LINK = Again]"));
  EXPECT_EQ(before(stock, QStringLiteral("Reorder.")), QStringLiteral("[LINK = Supply]"))
      << stock.join(u'|').toStdString();
  // The boxes were built again from the new statements.
  EXPECT_EQ(Texts(layers.GetAt(0)), QStringList({"Take order.", "Pack.", "Send."}));
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
}

// --- Rows the script cannot hold as they stand.

// Row texts that the script reads as something else than a box of that
// text: a directive, a comment (closed or left open, hiding the rows after
// it), a stray "}", an empty and a blank text, and a long one. Each keeps a
// box, in its place; where the script cannot hold the text, the box shows
// the nearest text it can and the Warning panel names the row.
struct AwkwardRow {
  QString text;
  QString boxText;
  bool named;  // in the Warning panel
};

std::vector<AwkwardRow> AwkwardRows() {
  const QString longText = QString(2000, u'w');
  return {
      {"[GOTO = X]", QChar(0xFF3B) + QStringLiteral("GOTO = X]."), true},
      {"[", QChar(0xFF3B) + QStringLiteral("."), true},
      {"{ note", QChar(0xFF5B) + QStringLiteral(" note."), true},
      {"After the open brace.", "After the open brace.", false},
      {"a } b", "a } b.", false},
      {"{x}", QChar(0xFF5B) + QStringLiteral("x}."), true},
      {"", ".", true},
      {"   ", ".", true},
      {longText, longText + u'.', false},
      {"Last.", "Last.", false},
  };
}

// The boxes of the layer as the script alone builds them again, as the
// Editor's "Set Text to Diagram" and every reopening of the document do.
QStringList TextsFromScriptAlone(const DiagramModel* model) {
  ViewController fresh;
  fresh.SetScriptAndApply(model->GetScriptText());
  QStringList texts;
  for (const Box* box : fresh.GetModel()->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  return texts;
}

QStringList BoxTexts(const DiagramModel* model) {
  QStringList texts;
  for (const Box* box : model->GetBoxList()->GetBoxes()) texts.append(box->GetText());
  return texts;
}

TEST_F(TabularImport, EveryAwkwardRowKeepsItsBoxAndTheRowsItNamesAreListed) {
  const std::vector<AwkwardRow> rows = AwkwardRows();
  QStringList expected;
  for (const AwkwardRow& row : rows) expected.append(row.boxText);
  std::vector<QStringList> cells;
  for (std::size_t i = 0; i < rows.size(); ++i)
    cells.push_back({QStringLiteral("S%1").arg(i), rows[i].text, QStringLiteral("NONE"), QStringLiteral("NONE")});
  for (const ImportSource& source : WriteInEachForm(cells)) {
    SCOPED_TRACE(source.source);
    CZorbDoc imported;
    ASSERT_EQ(Import(imported, source), 1);
    // The panel names each row the script could not hold, by its row in
    // the file and its text (as the source gives it: a comma-separated
    // field comes trimmed), and no other.
    const QString warnings = imported.GetWarningText();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const QString named = QStringLiteral("row %1: the script cannot hold the text \"%2")
                                .arg(source.firstRow + static_cast<int>(i))
                                .arg(rows[i].text.trimmed());
      EXPECT_EQ(warnings.contains(named), rows[i].named) << named.toStdString() << "\n" << warnings.toStdString();
    }

    DiagramModel* layer = imported.GetLayers().GetAt(source.layer);
    imported.ActivateLayer(source.layer, false);
    EXPECT_EQ(BoxTexts(layer), expected);
    EXPECT_EQ(TextsFromScriptAlone(layer), expected);

    // Saved, opened again and shown, which builds the layer from its script.
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved.vrd"));
    ASSERT_TRUE(imported.OnSaveDocument(saved)) << imported.GetLastMessage().toStdString();
    CZorbDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastMessage().toStdString();
    reopened.ActivateLayer(source.layer, false);
    reopened.GetViewController().RefreshModel();
    EXPECT_EQ(BoxTexts(reopened.GetLayers().GetAt(source.layer)), expected);
  }
}

// Options whose labels, and rows whose texts, hold what the script reads
// as a comment, a directive or a branch label: the labels go in front of
// the boxes they lead to, on option boxes and on GOTO lines, all written as
// script before the layer is rebuilt. Every row keeps its box, the rows after
// them are all there, and the panel names the rows whose cells changed.
TEST_F(TabularImport, OptionLabelsTheScriptWouldMisreadLoseNoRow) {
  const std::vector<QStringList> rows = {
      {"S0", "Choose", "NONE", "(Yes {draft)S1;(No [x])S2;(Maybe (z)S3;(Later })S4"},
      {"S1", "Draft {it", "S0", "NONE"},
      {"S2", "[Review] it", "S0", "NONE"},
      {"S3", "(Check it", "S0", "NONE"},
      {"S4", "Close }", "S0", "NONE"},
      {"S5", "After", "NONE", "NONE"},
      {"S6", "Go back", "NONE", "(Again {x])S0"},
      {"S7", "Last", "NONE", "NONE"},
  };
  // The rows whose cells the script cannot hold as they stand.
  const std::vector<int> named = {0, 1, 2, 6};
  for (const ImportSource& source : WriteInEachForm(rows)) {
    SCOPED_TRACE(source.source);
    CZorbDoc imported;
    ASSERT_EQ(Import(imported, source), 1);
    const QString warnings = imported.GetWarningText();
    DiagramModel* layer = imported.GetLayers().GetAt(source.layer);
    imported.ActivateLayer(source.layer, false);
    const QStringList texts = BoxTexts(layer);
    // Each row's box, the texts of its row in their places.
    const QStringList words = {"Choose", "Draft", "Review", "Check it", "Close }", "After", "Go back", "Last"};
    qsizetype at = -1;
    for (const QString& word : words) {
      const auto found = std::find_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(word); });
      ASSERT_NE(found, texts.end()) << word.toStdString() << "\n" << texts.join(u'\n').toStdString();
      EXPECT_GT(found - texts.begin(), at) << word.toStdString();
      at = found - texts.begin();
    }
    EXPECT_EQ(TextsFromScriptAlone(layer), texts);
    // The options became GOTO lines whose texts are their labels, each
    // as the script holds it.
    QStringList lineTexts;
    for (ListElement* e = layer->GetGotoLines()->GetFirst(); e; e = e->GetNext())
      lineTexts.append(static_cast<ConnectorLine*>(e)->GetText());
    EXPECT_TRUE(lineTexts.contains(QStringLiteral("Again ") + QChar(0xFF5B) + u'x' + QChar(0xFF3D)))
        << lineTexts.join(u'\n').toStdString();
    EXPECT_TRUE(lineTexts.contains(QStringLiteral("No ") + QChar(0xFF3B) + u'x' + QChar(0xFF3D)))
        << lineTexts.join(u'\n').toStdString();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const bool listed = std::find(named.begin(), named.end(), i) != named.end();
      EXPECT_EQ(warnings.contains(QStringLiteral("row %1:").arg(source.firstRow + i)), listed)
          << i << "\n" << warnings.toStdString();
    }
  }
}

// --- Workbooks.

TEST_F(TabularImport, AStepTableWorkbookGivesOneLinkedLayerPerSheet) {
  const QStringList header{"Step", "BoxText", "Parent", "Options",
                           "VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION"};
  WorkbookWriter workbook;
  const std::vector<std::pair<QString, std::vector<QStringList>>> sheets = {
      {"Orders", {{"START", "Take order", "NONE", "(LINKTO=Supply:Stock)S2"}, {"STEP2", "Pack", "START", "NONE"}}},
      {"Stock", {{"S1", "Count", "NONE", "NONE"}, {"S2", "Reorder", "S1", "NONE"}}},
  };
  for (const auto& [name, rows] : sheets) {
    WorkbookWriter::Sheet& sheet = workbook.AddSheet(name);
    for (int c = 0; c < header.size(); ++c) sheet.SetCell(0, c, header[c]);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
        sheet.SetCell(r + 1, c, rows[static_cast<std::size_t>(r)][c]);
  }
  const QString path = QDir(folder.path()).filePath(QStringLiteral("plan.xls"));
  ASSERT_TRUE(workbook.Save(path));
  ASSERT_EQ(document.ImportSpreadsheetFile(path, &notice), 1);
  LayerList& layers = document.GetLayers();
  ASSERT_EQ(layers.GetLayerCount(), 2);
  EXPECT_EQ(layers.GetAt(0)->GetName(), QStringLiteral("Orders"));
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("Stock"));
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
  const QStringList orders = ScriptLines(layers.GetAt(0));
  const QStringList stock = ScriptLines(layers.GetAt(1));
  EXPECT_EQ(orders.value(orders.indexOf(QStringLiteral("Take order.")) + 1), QStringLiteral("[LINKTO = Supply:Stock]"));
  EXPECT_EQ(stock.value(stock.indexOf(QStringLiteral("Reorder.")) - 1), QStringLiteral("[LINK = Supply]"));
}

TEST_F(TabularImport, AnotherWorkbooksColumnBecomesScriptAndAnEmptyOneGivesNothing) {
  WorkbookWriter workbook;
  WorkbookWriter::Sheet& sheet = workbook.AddSheet(QStringLiteral("Script"));
  sheet.SetCell(0, 0, QStringLiteral("Plan"));
  sheet.SetCell(2, 0, QStringLiteral("First."));
  sheet.SetCell(3, 0, QStringLiteral("Second."));
  workbook.AddSheet(QStringLiteral("Empty"));
  const QString path = QDir(folder.path()).filePath(QStringLiteral("lines.xlsx"));
  ASSERT_TRUE(workbook.Save(path));
  int pick = 0;
  const auto chooser = [&pick](const QStringList&, const QStringList&, int& sheetIndex, int& range) {
    sheetIndex = pick;
    range = 0;
    return true;
  };
  ASSERT_EQ(document.ImportSpreadsheetFile(path, &notice, chooser), 1);
  EXPECT_EQ(document.GetCurrentModel()->GetScriptText(),
            QStringLiteral("Plan\r\n\r\n[BYLINE]\r\n[HEAD]\r\nFirst.\r\nSecond.\r\n"));
  EXPECT_EQ(Texts(document.GetCurrentModel()), QStringList({"First.", "Second."}));
  EXPECT_TRUE(mainWindow.commands.contains(kCmdSetTextToDiagram));

  CZorbDoc other;
  other.OnNewDocument();
  pick = 1;
  EXPECT_EQ(other.ImportSpreadsheetFile(path, &notice, chooser), 0);
  EXPECT_FALSE(other.IsModified());
}

TEST_F(TabularImport, AWorkbookWithoutAReaderIsReported) {
  CZorbDoc::SetDataReaderFactory([](UserNotice*) { return std::unique_ptr<ImportV5DataDialog>(); });
  EXPECT_EQ(document.ImportSpreadsheetFile(Write("any.xls", "x"), &notice), 0);
  EXPECT_EQ(notice.messages, QStringList{"FormulaOne ActiveX Control Object cannot be created."});
}

// --- Documents of the embeddable control.

TEST_F(TabularImport, AControlDocumentIsTakenOverOnlyWhenReadWhole) {
  CZorbDoc source;
  source.OnNewDocument();
  source.GetViewController().SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\nSecond.\r\n"));
  source.CreateNamedLayer(QStringLiteral("More"));
  const QByteArray stream = WriteDocumentStream(source.GetLayers()).contents;
  ASSERT_FALSE(stream.isEmpty());
  QFile file(QDir(folder.path()).filePath(QStringLiteral("control.xvd")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(stream);
  file.close();
  ASSERT_EQ(document.ImportControlDocument(file.fileName(), &notice), 1);
  EXPECT_EQ(document.GetLayers().GetLayerCount(), 2);
  EXPECT_EQ(Texts(document.GetCurrentModel()), QStringList({"First.", "Second."}));
  EXPECT_TRUE(notice.messages.isEmpty());

  for (const QByteArray& damaged : {stream.left(stream.size() / 2), QByteArray("junk"), QByteArray()}) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();
    RecordingNotice told;
    CZorbDoc fresh;
    fresh.OnNewDocument();
    EXPECT_EQ(fresh.ImportControlDocument(file.fileName(), &told), 0);
    EXPECT_EQ(told.messages.size(), 1);
    EXPECT_EQ(fresh.GetLayers().GetLayerCount(), 1);
    EXPECT_EQ(fresh.GetCurrentModel()->GetBoxList()->GetCount(), 0);
  }
}

// --- The old data of previous-version documents.

// The work file of the previous-version reader: the sheet, padded by four
// bytes, then the box identifiers.
QByteArray WorkFileOf(const QByteArray& sheet, const std::vector<qint32>& ids) {
  QByteArray bytes;
  auto put = [&bytes](qint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
  };
  put(static_cast<qint32>(sheet.size()));
  bytes += sheet + QByteArray(4, '\0');
  put(static_cast<qint32>(ids.size()));
  for (qint32 id : ids) put(id);
  return bytes;
}

TEST_F(TabularImport, PreviousVersionDataGoesIntoTheDataFieldsAndItsWorkFileGoes) {
  const QString sheetPath = QDir(folder.path()).filePath(QStringLiteral("old.xlsx"));
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"),
                                                    QStringLiteral("import openpyxl,sys\n"
                                                                   "wb=openpyxl.Workbook(); ws=wb.active\n"
                                                                   "ws['D1']='Owner'; ws['D2']='x'\n"
                                                                   "ws.cell(5,1,20); ws.cell(5,4,'Ann')\n"
                                                                   "ws.cell(6,1,10); ws.cell(6,4,'Bob')\n"
                                                                   "wb.save(sys.argv[1])\n"),
                                                    sheetPath});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  QFile sheet(sheetPath);
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  const QByteArray workFile = WorkFileOf(sheet.readAll(), {10, 20});
  document.GetViewController().SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\nSecond.\r\n"));
  document.SetUserNotice(&notice);
  SetFileVersion(kCurrentFileVersion);

  const QString work = QDir(folder.path()).filePath(QStringLiteral("old-data.work"));
  auto writeWorkFile = [&] {
    QFile file(work);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(workFile);
  };
  writeWorkFile();
  document.GetLayers().SetLegacyDataWorkFile(work);
  document.ImportPreviousVersionData();
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  QStringList names;
  document.GetCurrentModel()->GetDataFields().GetNames(names);
  EXPECT_EQ(names, QStringList{"Owner"});
  BoxList& boxes = *document.GetCurrentModel()->GetBoxList();
  EXPECT_EQ(boxes.GetAt(0)->GetDataValues().GetAt(0).GetText(), QStringLiteral("Bob"));
  EXPECT_EQ(boxes.GetAt(1)->GetDataValues().GetAt(0).GetText(), QStringLiteral("Ann"));
  EXPECT_FALSE(QFile::exists(work));
  EXPECT_TRUE(document.GetLayers().GetLegacyDataWorkFile().isEmpty());

  // Without a reader nothing is read, the user is told, and the file goes.
  writeWorkFile();
  document.GetLayers().SetLegacyDataWorkFile(work);
  CZorbDoc::SetDataReaderFactory([](UserNotice*) { return std::unique_ptr<ImportV5DataDialog>(); });
  document.ImportPreviousVersionData();
  EXPECT_EQ(notice.messages, QStringList{"FormulaOne ActiveX Control Object cannot be created."});
  EXPECT_FALSE(QFile::exists(work));
}

}  // namespace
}  // namespace vorrel::test
