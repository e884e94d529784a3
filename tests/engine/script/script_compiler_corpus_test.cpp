// Replays the fuzzing seed corpus: every script compiles without a crash and
// every warning points at a line of the script.
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vorrel;

TEST(ScriptCompilerCorpus, CompilesEverySeedScript) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/script_compiler")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 10) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = file.readAll();
    // The same bytes as UTF-8 text and as UTF-16 units, as the fuzz target reads them.
    const QString texts[] = {
        QString::fromUtf8(bytes),
        QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2),
    };
    for (const QString& text : texts) {
      ScriptStatementList statements;
      ScriptCompiler compiler(statements);
      compiler.SetShapeCounts(453, 2);
      compiler.Compile(text);
      for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) {
        EXPECT_GE(w.line, 0) << name.toStdString();
        EXPECT_LT(w.line, compiler.GetCount()) << name.toStdString();
      }
      for (int i = 0; i < statements.GetCount(); ++i) {
        EXPECT_LT(statements.GetAt(i)->m_firstLine, compiler.GetCount()) << name.toStdString();
      }
    }
  }
}
