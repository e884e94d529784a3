#pragma once

// Turns a layer's script into classified lines and compiled statements. It
// never rejects a script: every problem becomes a syntax warning in the
// program's SyntaxWarningList and the statement concerned is disabled.

#include "engine/script/script_line_list.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace vorrel {

class Box;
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
  // Compiles the text as Compile does, splitting and classifying afresh
  // only the lines that differ from the text compiled last; the lines
  // before and after them are kept (renumbered) and the statements are
  // gathered again from every directive line. The whole text is compiled
  // when the lines changed since, when the change is in the last line, or
  // when comments or directives that take in the lines after them could
  // reach across it.
  void CompileChange(const QString& text);
  // How many texts were compiled: an edit compiles its text once.
  int GetCompileCount() const { return m_compileCount; }
  // How many lines the last compile kept from the one before: 0 after a
  // compile of the whole text. The statements on kept lines keep the
  // formatting of their arguments (ScriptStatement::m_data).
  int GetKeptLineCount() const { return m_keptLines; }
  void CompileStatements();
  // Collects a DESCRIPTION or LINETEXT that runs over several lines into the
  // statement's text; returns the last line used.
  int GatherMultiLineDirective(ScriptStatement& statement);

  // The box-line reader, walked with the list's current position by the box
  // list when it rebuilds the boxes from the script. ReadBoxLine returns
  // false when the current line is no box line; otherwise it fills the box
  // line, taking in the lines a box text runs on to, and leaves the position
  // on the last line taken.
  bool ReadBoxLine();
  void ResetBoxState() { m_boxLine = BoxLine(); }
  const BoxLine& GetBoxLine() const { return m_boxLine; }
  // Box type of the box line: 3 for an assistant, else by its end marker.
  int GetBoxType() const;
  // True when the box text (after a branch label) starts with "!".
  bool HasExclamationMark() const;
  // Flags the lines inside the scope of every BYLINE statement, where each
  // box line is a box of its own.
  void MarkBylineScopes(const ScriptStatementList& statements);

  DiagramModel* GetModel() const { return m_model; }
  ScriptStatementList& GetStatements() const { return m_statements; }

  // --- Building boxes from box lines, and the script writer.
  // Writes the box line read last into the box: type, branch and assistant
  // flags, script lines, text, depth and the exclamation flag.
  void ApplyToBox(Box& box) const;
  // Replaces the lines by the script of the layer: its title, then every box
  // in list order with its HEAD, LABEL, LOOP and UNTIL lines before it and
  // its GOTO lines after it.
  void GenerateScript();
  // The lines of every box take the box's depth as their level, and so do
  // the lines between two boxes the earlier box's.
  void ApplyBoxDepthsToLevels();
  // "[HEAD]" before the first line of every top-level box.
  void InsertHeadLines();

 private:
  int CheckShape(int number, int lineNumber) const;
  void ContinueBoxText();
  // The lines of the change split and classified in place of the old ones;
  // false, with nothing changed, when the whole text must be compiled.
  bool SpliceChangedLines(const QString& text);
  // Clears the BYLINE flags and moves the numbers of the lines from
  // renumberFrom on by shift.
  void ClearBylineFlags(int renumberFrom, int shift);
  // Empties the warning list, gathers the statements and remembers the text.
  void FinishCompile(const QString& text);
  // The argument formatting of the statements gathered before, by line, put
  // on the statements gathered now whose lines were kept.
  void CarryStatementFormatting(std::vector<std::pair<int, QByteArray>> before);

  ScriptStatementList& m_statements;
  DiagramModel* m_model;
  int m_builtInShapes = 0;
  int m_userShapes = 0;
  BoxLine m_boxLine;
  int m_compileCount = 0;
  int m_keptLines = 0;
  // The text compiled last and the lines' revision right after, while the
  // lines still hold it; a directive took lines after it into its text.
  QString m_compiledText;
  quint64 m_compiledRevision = 0;
  bool m_compiledTextValid = false;
  bool m_linesTakenIn = false;
  // The last splice: lines first..oldAfter-1 became first..newAfter-1.
  struct Splice {
    int first = 0;
    int oldAfter = 0;
    int newAfter = 0;
  };
  Splice m_splice;
};

}  // namespace vorrel
