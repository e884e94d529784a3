#pragma once

// Turns a layer's script into classified lines and compiled statements. It
// never rejects a script: every problem becomes a syntax warning in the
// program's SyntaxWarningList and the statement concerned is disabled.

#include "script/script_line_list.h"

#include <QString>

namespace vorrel {

class DiagramModel;
class ScriptStatement;
class ScriptStatementList;

// User shapes are numbered from here.
inline constexpr int kFirstUserShape = 1000;

class ScriptCompiler : public ScriptLineList {
 public:
  // The reading state of one box line, kept for the layer builder.
  struct BoxLine {
    QString text;
    int startCode = kStartPlain;
    int endCode = kEndNone;
    int level = 0;
    int firstLine = 0;
    int lastLine = 0;
  };

  // The statements are the layer's; the compiler fills them.
  explicit ScriptCompiler(ScriptStatementList& statements, DiagramModel* model = nullptr);
  ~ScriptCompiler() override;

  // The shape library's numbers of built-in and user shapes, against which a
  // SHAPE directive is checked.
  void SetShapeCounts(int builtInShapes, int userShapes);

  // Splits and classifies the text, empties the warning list and compiles.
  void Compile(const QString& text);
  void CompileStatements();
  // Collects a DESCRIPTION or LINETEXT that runs over several lines into the
  // statement's text; returns the last line used.
  int GatherMultiLineDirective(ScriptStatement& statement);

  DiagramModel* GetModel() const { return m_model; }
  ScriptStatementList& GetStatements() const { return m_statements; }
  BoxLine& GetBoxLine() { return m_boxLine; }

 private:
  int CheckShape(int number, int lineNumber) const;

  ScriptStatementList& m_statements;
  DiagramModel* m_model;
  int m_builtInShapes = 0;
  int m_userShapes = 0;
  BoxLine m_boxLine;
};

}  // namespace vorrel
