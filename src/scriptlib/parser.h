#pragma once

// Pass 2's parser of the old script language and what its reductions call
// besides the statement actions: the pending text, the choice texts, sealing
// a structure's head, the goto marker and the syntax-error report.

#include <cstddef>

namespace scrib {

// Parses the script from the token source; 0 accepted, 1 stopped at a syntax
// error or a stack overflow.
int ParseScript();

// After every token the parser reads: appends its text to the pending
// statement text and to the token ring.
void TakeTokenText();

// An empty branch of an if: the head's first exit waits for the structure end.
void OpenEmptyIfBranch();

// The text of the choice in the pending statement text, into the buffer.
void ChoiceText(char* buffer, std::size_t size);

// Puts the choice text (or the "*YESNO" texts) on the innermost head's exits.
void SetChoiceTexts(const char* yesText, const char* noText);

// The structure that the head statement just opened is complete.
void SealInnermostFrame();

// The next statement action is a goto; the scanner's goto marker is cleared.
void MarkNextBoxAsGoto();
bool TakeGotoBoxMark();
void ClearGotoMarker();
// A '>' between two names of one goto; the goto action walks back past them.
void NoteInnerGotoMark();
int TakeInnerGotoMarks();

// The parser's token: the next scanned token, its text taken.
int ParserNextToken();

// A syntax error: remembered now, reported when the diagram is completed.
void NoteSyntaxError();
// Whether the last parse stopped at a syntax error.
bool SyntaxErrorMet();
// 0, or -1 when an error was reported.
int ReportSyntaxError();
// An end marker of the kind against the innermost open structure; 0 or -1.
int CheckEndPairing(int kind);

// Called with the rule number of every reduction (for tests); null for none.
using ReductionObserver = void (*)(int rule);
void SetReductionObserver(ReductionObserver observer);
void NoteReduction(int rule);

}  // namespace scrib
