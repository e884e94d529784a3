// Feeds any bytes to the script compiler as script text, and to the reader of
// the stored statement list. Nothing may crash or hang, every warning must
// point at a line of the script, and the statements must survive a store and
// load unchanged. The text then goes the whole way to a document: its boxes
// are built in a layer, laid out and saved, and the saved stream reads back
// with as many boxes.
//
// The first byte chooses how the bytes are read (UTF-8 or UTF-16 text, the
// number of user shapes, the file version of the stored form); the text is
// always the whole input, so the seed scripts need no header.
#include "engine/document/document_stream.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/syntax_warning_list.h"

#include "fuzz_support.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vorrel;

using fuzz::Check;

namespace {

void CompileText(const QString& text, int userShapes) {
  ScriptStatementList statements;
  ScriptCompiler compiler(statements);
  compiler.SetShapeCounts(453, userShapes);
  compiler.Compile(text);

  for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings())
    Check(w.line >= 0 && w.line < compiler.GetCount());
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    Check(s.m_firstLine >= 0 && s.m_firstLine < compiler.GetCount());
    Check(s.m_lastLine < compiler.GetCount());
  }
  QString warnings;
  SyntaxWarningList::Global().FormatText(warnings);
  // Walk the box lines as the box list does when it rebuilds the boxes.
  compiler.MarkBylineScopes(statements);
  QString title;
  compiler.GetTitleText(title);
  for (; compiler.GetPosition() < compiler.GetCount(); compiler.SetPosition(compiler.GetPosition() + 1)) {
    if (!compiler.ReadBoxLine()) continue;
    const ScriptCompiler::BoxLine& box = compiler.GetBoxLine();
    Check(box.firstLine <= box.lastLine && box.lastLine == compiler.GetPosition());
    compiler.GetBoxType();
    compiler.HasExclamationMark();
  }

  // An empty list is stored as no section at all, so only a filled one is read back.
  SetFileVersion(kCurrentFileVersion);
  Archive out;
  out << statements;
  Check(out.Data().isEmpty() == statements.IsEmpty());
  ScriptStatementList read;
  if (!statements.IsEmpty()) {
    Archive in(out.Data());
    in >> read;
    Check(in.AtEnd());
  }
  Check(read.GetCount() == statements.GetCount());
  for (int i = 0; i < read.GetCount(); ++i) {
    const ScriptStatement& a = *statements.GetAt(i);
    const ScriptStatement& b = *read.GetAt(i);
    Check(a.m_kind == b.m_kind && a.m_firstLine == b.m_firstLine && a.m_lastLine == b.m_lastLine &&
          a.m_value == b.m_value && a.m_text == b.m_text);
  }

  QStringList names;
  statements.CollectLabels(names);
  statements.CollectGotoTargets(names);
  statements.CheckDuplicateLabels();
  statements.CheckGotoLabels();
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    statements.FindBlockEnd(s.m_firstLine, s.m_lastLine);
    statements.FindEnclosing(s.m_kind, s.m_lastLine);
  }
}

void BuildLayOutAndSave(const QString& text) {
  LayerList document;
  DiagramModel* layer = document.AddLayer();
  layer->SetScriptText(text);
  layer->CompileScript();
  LayoutEngine engine;
  engine.BindModel(layer);
  engine.Prepare();
  engine.Run();
  const DocumentWriteResult written = WriteDocumentStream(document);
  Check(written.status == DocumentWriteStatus::kWritten);
  const DocumentReadResult read = ReadDocumentStream(written.contents);
  Check(read.status == DocumentReadStatus::kRead);
  Check(read.document->GetAt(0)->GetBoxList()->GetCount() == layer->GetBoxList()->GetCount());
}

void ReadStored(const uint8_t* data, size_t size, int version) {
  SetFileVersion(version);
  ScriptStatementList list;
  Archive in(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  try {
    in >> list;
  } catch (const ArchiveError&) {
    Check(list.IsEmpty());
  }
  SetFileVersion(kCurrentFileVersion);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  GetShapeLibrary().LoadBuiltIn();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    CompileText(QString(), 0);
    BuildLayOutAndSave(QString());
    return 0;
  }
  const int mode = data[0];
  const char* chars = reinterpret_cast<const char*>(data);
  const QString text = (mode & 1) ? QString(reinterpret_cast<const QChar*>(chars), static_cast<qsizetype>(size / 2))
                                  : QString::fromUtf8(chars, static_cast<qsizetype>(size));
  CompileText(text, (mode >> 1) & 3);
  BuildLayOutAndSave(text);
  static const int kVersions[] = {6295, 6298, 6314, 6324, 6325, kCurrentFileVersion};
  ReadStored(data + 1, size - 1, kVersions[(mode >> 3) % 6]);
  return 0;
}
