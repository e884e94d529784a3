#pragma once

// Small text helpers of the script and of box texts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

class QPainter;

namespace vorrel {

struct Rect;

// The number written into the end of a template: "L0000" with 7 gives
// "L0007"; a number longer than the template follows the whole template.
QString FormatNumberInTemplate(const QString& templateText, int number);

// The text before the first character that belongs to the set; the whole
// text when none does.
QString CutAtAnyOf(const QString& text, QStringView characters);

// Draws a text in which "|" stands for a line break, one line under the other
// from the rectangle's top edge: alignment 0 left, 1 centred, 2 or more right.
// With outputState 2 (a metafile being rendered) the text is measured with the
// screen's metrics rather than the painter's device.
void DrawMultilineText(QPainter& painter, const QString& text, const Rect& rect, int alignment, int outputState = 0);

// Puts the "!" that hides the lines a box leads to into line n of the
// script (0-based, lines ending at CR), or with hasMarker takes the first
// "!" of that line out. A labelled box line takes it right after the ")" of
// its "(label)"; any other line after depth tabs, which replace the line's
// leading blanks. A line that already holds a "!" keeps it. False when the
// line does not exist or nothing changed.
bool ToggleNoLinesMarker(QString& script, int n, int depth, bool labelled, bool hasMarker);

// Replaces count lines from line first (0-based) of a script whose lines
// end with CR-LF by lines (CR-LF between them, none after the last); false,
// with the script unchanged, when it has fewer lines or other line ends.
// The lines before and after are not read, only counted.
bool ReplaceScriptLines(QString& script, int first, int count, QStringView lines);

// Script text kept in memory ends its lines with CR; a file may end them with
// LF alone. Every LF that does not follow a CR becomes CR-LF, so each line of
// the file stays a line of the script.
QString ScriptTextFromFile(const QString& fileText);
// The text of a script file's bytes: UTF-8 when they are valid UTF-8, else
// the 8-bit text, which every byte sequence is.
QString DecodeScriptFileBytes(const QByteArray& bytes);
// True when the bytes can be a script file: text holds no control bytes but
// tab, the line ends, form feed and the end-of-file mark of old editors. A
// program, a picture or a packed file holds some of the others (NUL first
// of all); bytes that are not UTF-8 otherwise are the previous version's
// 8-bit text.
bool IsScriptFileText(const QByteArray& bytes);
// The script's lines as a file holds them: each line (cut at CR, without its
// LFs, as the script reads it) followed by CR-LF, except after the last line
// when the script does not end with a line break.
QString ScriptTextToFile(const QString& scriptText);

// The end marker that makes a box of that type when it ends its text: "?"
// for a decision, ":" for a case head, "\\" for a tree head, "." for the rest.
QChar EndMarkerOfBoxType(int boxType);

// The script lines that hold a box's text, without indentation or line ends,
// so that the script reads them back as the same one box: one line for each
// non-blank line of the text (lines end with CR, LF or both). A line that the
// script would read as something else than more of the same text (one that
// starts with a directive, a comment, a branch label, an assistant mark or a
// dash) goes onto the end of the line before it, after a blank; braces, which
// would make a comment of the text, become parentheses; a line before
// the last that ends with an end marker takes ";" so that the text goes on;
// the last line takes the end marker of the box type unless it already ends
// with a marker that makes the same kind of box (loop heads, UNTIL boxes and
// assistants take any marker). Empty for a text without a non-blank line.
QStringList BoxTextToScriptLines(const QString& text, int boxType);

// The nearest text to an imported box text that a box line gives back
// unchanged, for texts that come from other files and must each stay one
// box: the text trimmed, each "{" (which would make a comment of the text
// and of the lines after it) and each "[" that starts a line (which would
// make a directive) in its full-width form, which the script reads as text
// and which looks the same. A "}" stays: with no "{" left it closes nothing.
// An empty text stays empty.
QString ScriptHoldableBoxText(const QString& text);
// The same rule for a text that the script holds on one line inside a box's
// "(label)" or a directive's brackets (the label of an option, the text of a
// GOTO line): besides the box text's changes, each "[" and "]" (which would
// open or close a directive there) in its full-width form, and each line end
// a blank.
QString ScriptHoldableLabelText(const QString& text);

}  // namespace vorrel
