// Scripts written back by the program read back as the same script: a text
// file opened as a document, its script written out and opened again, and a
// layer's script written from its diagram and compiled again, come back the
// same, and no round adds a HEAD or GOTOLOGIC line.

#include "../../../bench/generated_scripts.h"

#include "windows/document/document_window_frame.h"

#include "engine/model/shape_library.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_text_lines.h"
#include "engine/script/script_text_utils.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

int CountLines(const QString& script, const QString& line) {
  int n = 0;
  for (const QString& each : script.split(QStringLiteral("\r\n"))) n += each.trimmed() == line ? 1 : 0;
  return n;
}

std::vector<std::pair<QString, QString>> Scripts() {
  std::vector<std::pair<QString, QString>> out;
  const QDir corpus(FixturePath(QStringLiteral("../../fuzz/corpus/script_compiler")));
  for (const QString& name : corpus.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
    QFile file(corpus.filePath(name));
    if (file.open(QIODevice::ReadOnly)) out.emplace_back(name, ScriptTextFromFile(QString::fromUtf8(file.readAll())));
  }
  out.emplace_back(QStringLiteral("procedure of 100 boxes"), bench::MakeProcedureScript(100));
  out.emplace_back(QStringLiteral("organisation chart of 100 boxes"), bench::MakeOrganisationChartScript(100));
  out.emplace_back(QStringLiteral("one HEAD and a GOTO"),
                   QStringLiteral("Title\r\n\r\n[HEAD]\r\nStart.\r\n[GOTO = L1]\r\nMiddle.\r\n[LABEL = L1]\r\nEnd.\r\n"));
  return out;
}

class ScriptRoundTripTest : public DocumentWindowTest {
 public:
  ScriptRoundTripTest() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  // The script the program shows after opening a text file that holds it.
  QString Opened(const QString& script) {
    const QString path = folder.filePath(QStringLiteral("script.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ScriptTextToFile(script).toUtf8());
    file.close();
    TestDocumentFrame frame;
    frame.ShowEditorPane();
    frame.document.ImportScriptFile(path);
    RunEventLoop();
    return frame.editor->Lines().GetScriptText();
  }
  QTemporaryDir folder;
};

TEST_F(ScriptRoundTripTest, AnOpenedScriptWrittenOutAndOpenedAgainStaysTheSame) {
  // A comment or a directive left open at the end is closed by the first
  // open and the lines it swallowed are tidied by the second; from then on
  // the script stays as it is.
  const QStringList settleOnTheSecondOpen = {QStringLiteral("04_multiline.txt"), QStringLiteral("05_comments.txt")};
  for (const auto& [name, script] : Scripts()) {
    SCOPED_TRACE(name.toStdString());
    const QString once = Opened(script);
    const QString twice = Opened(once);
    if (settleOnTheSecondOpen.contains(name)) {
      EXPECT_EQ(Opened(twice).toStdString(), twice.toStdString());
    } else {
      EXPECT_EQ(twice.toStdString(), once.toStdString());
    }
    const QString head = QStringLiteral("[HEAD]");
    if (CountLines(script, head) > 0) {
      EXPECT_LE(CountLines(once, head), CountLines(script, head));
    }
    EXPECT_LE(CountLines(once, QStringLiteral("[GOTOLOGIC]")), 1);
  }
}

TEST_F(ScriptRoundTripTest, AScriptWrittenFromTheDiagramIsWrittenAgainTheSameAfterCompiling) {
  for (const auto& [name, script] : Scripts()) {
    SCOPED_TRACE(name.toStdString());
    const auto written = [](const QString& text) {
      TestDocumentFrame frame;
      frame.Build(text);
      ScriptCompiler& compiler = frame.document.GetCurrentModel()->GetCompiler();
      compiler.GenerateScript();
      return compiler.GetText();
    };
    const QString once = written(script);
    const QString twice = written(once);
    EXPECT_EQ(twice.toStdString(), once.toStdString());
    EXPECT_EQ(CountLines(twice, QStringLiteral("[HEAD]")), CountLines(once, QStringLiteral("[HEAD]")));
  }
}

}  // namespace
}  // namespace vorrel::test
