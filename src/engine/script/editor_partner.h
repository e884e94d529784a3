#pragma once

// The engine side of the script Editor of a document window: what the view
// controller and the document ask of it. The Editor view implements it.

#include "engine/platform/partner_view.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class Box;
class DiagramObject;
class ViewController;
struct FindHit;
struct FindReplaceRequest;

// Whole lines of the script an undo step exchanges: where they begin, how
// many there are, their plain text (line ends as "\r\n") and, when kept
// out of the Editor, their formatted copy.
struct ScriptLineRun {
  int first = 0;
  int count = 0;
  QString text;
  QByteArray rich;
};

class EditorPartner : public PartnerView {
 public:
  // Puts the "!" that hides the lines the box leads to into the box's
  // script line, or takes it out, as the Editor's own edit; false when the
  // Editor leaves it to the controller.
  virtual bool ToggleIncomingLineMarker(Box* /*box*/) { return false; }

  // The document links the Editor to its diagram's controller.
  virtual void SetController(ViewController* /*controller*/) {}
  // The distance between the Editor's tab stops in twips (0: none set), which
  // the Text Editor opened from the diagram takes over.
  virtual int GetTabWidth() const { return 0; }
  // The Editor's text into the current layer (plain and rich copies); the
  // layer's text.
  virtual QString ReadScriptText() { return {}; }
  // The current layer's script (its rich text when stored) into the Editor.
  virtual void ReloadScript() {}
  // How many times the Editor has loaded a layer's script: a caller that
  // sees it grow across a layer switch knows the switch loaded the new
  // layer's script.
  virtual quint64 GetScriptLoads() const { return 0; }
  // The Editor's text becomes the text of the control, unapplied.
  virtual void SetScriptText(const QString& /*text*/) {}
  // Takes the characters typed at position back out of the text, which
  // must be textBefore (a script text) with one run of characters inserted
  // there; the run goes into typed as rich text and the layer takes the
  // text. False, with nothing changed, when the text is not that.
  virtual bool TakeBackTyping(int /*position*/, const QString& /*textBefore*/, QByteArray& /*typed*/) { return false; }
  // Puts the run TakeBackTyping took back at position into a text that must
  // be textBefore, and the layer takes the text; false, with nothing
  // changed, when the text is not that.
  virtual bool RetypeTyping(int /*position*/, const QString& /*textBefore*/, const QByteArray& /*typed*/) {
    return false;
  }
  // Before the text of a box (or the title) changes in the diagram: keeps
  // an undo step of the box's script lines alone; false, with nothing
  // recorded, when the step must record the whole layer. The text the box
  // will take is newText.
  virtual bool RecordBoxLinesUndo(DiagramObject* /*box*/, const QString& /*newText*/, int /*action*/) { return false; }
  // The text of an object changed in the diagram: its script lines follow,
  // the lines below move with them, and the script is compiled once.
  virtual void ObjectTextChanged(DiagramObject* /*object*/) {}
  // Puts the kept lines in place of the shown ones, which must read as
  // shown.text, and keeps what they replaced in kept (and its place in
  // shown) for the way back; the lines below move with them and the layer
  // takes the text. False, with nothing changed, when the text differs.
  virtual bool ExchangeLines(ScriptLineRun& /*shown*/, ScriptLineRun& /*kept*/) { return false; }
  // Compiles the Editor's text into the diagram (the apply message's work).
  virtual void ApplyScript() {}
  // The text the layer was compiled from just now, its boxes built from it:
  // the Editor shows it formatted from the boxes and hands it back to the
  // layer (plain and rich copies, the formatting of its statements) without
  // compiling it again. True when that gave a statement (a LINETEXT, a
  // DESCRIPTION, a GOTO's line text) formatting it did not have: the lines
  // and labels made from it take it only by a rebuild of the layer.
  virtual bool ShowCompiledScript(const QString& /*text*/) { return false; }
  // Colours and formats the text from the diagram's boxes.
  virtual void ApplyModelFormatting() {}
  // The user changed the preferences: the Editor takes their colours.
  virtual void OnPreferencesChanged() {}
  // Rewrites one keyword's arguments of the statements of marked boxes.
  virtual void SyncStatementArguments(int /*keyword*/) {}
  // Inserts lines of text (each ending in a line break) after the line
  // and compiles the text; the change in the number of lines.
  virtual int InsertLines(const QString& /*text*/, int /*afterLine*/) { return 0; }
  // The last line that holds more than blanks; 0 for an empty text.
  virtual int LastNonBlankLine() const { return 0; }
  // Selection start and end both at the character position.
  virtual void PlaceCaret(int /*position*/) {}
  // Selects the script line of the warning the user picked.
  virtual void GoToWarningLine() {}
  // A LINK statement before, or a LINKTO statement after, the selected
  // box's script lines, with the target text.
  virtual void InsertLinkStatement(const QString& /*target*/) {}
  virtual void InsertLinkToStatement(const QString& /*target*/) {}

  // --- Find and Replace over the script text. FindNext selects the next
  // occurrence and its box (1), or finds none left (0); FindNextForList
  // does the same without selecting the box and describes the match.
  virtual int FindNext(FindReplaceRequest& /*request*/) { return 0; }
  virtual void ReplaceSelection(FindReplaceRequest& /*request*/) {}
  virtual void ReplaceAll(FindReplaceRequest& /*request*/) {}
  virtual int FindNextForList(FindReplaceRequest& /*request*/, FindHit& /*hit*/) { return 0; }
  // Selects the characters from start to end, as a listed match.
  virtual void SelectText(int /*start*/, int /*end*/) {}
};

}  // namespace vorrel
