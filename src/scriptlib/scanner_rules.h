#pragma once

// What the generated automaton of the old script language calls: its input,
// the bookkeeping before every rule and one action per rule. A rule returns
// the token to deliver, or -1 when it delivers nothing and scanning goes on.

namespace scrib {

// The generated automaton: the next delivered token, 0 at the end.
int RunAutomaton();
// Back to the start state with an empty buffer (line start).
void RestartAutomaton();
// Frees the automaton's buffers.
void ReleaseAutomaton();
// The characters the automaton read past the token of the running rule (it
// looks one character ahead); they belong in front of the source's position.
int AutomatonLookahead(char* out, int size);

// Fills one character of the automaton's buffer; tokenLength is how many
// characters of the token being matched the buffer already holds. 0 at the end.
int FeedAutomaton(char* buffer, int tokenLength);

// Runs before every rule with the matched text; true when scanning must stop.
bool BeginRule(const char* text, int length);

// At the end of the automaton's input: a token to deliver (0 when the whole
// input has ended), or -1 when reading goes on with the restarted automaton.
int EndOfAutomatonInput();

// Shared by the rules and the bookkeeping of scanner.cpp.
void CountTokenLines(const char* text, int length);
void SwallowNextPeriod();
int OpenHeadCount();
int FilterEndToken(int token, bool endMarker);
// True while the automaton waits for its next character.
bool FeedingAutomaton();
void ClearScanStop();

void RuleEmptyLine();
int RuleWord();
int RuleNumber();
int RuleHead(char symbol);
int RuleEndMarker(char symbol);
int RuleSectionHeading();
int RuleScriptEnd();
int RuleStatementEnd();
int RuleDot();
int RuleEndStep();
int RuleHiddenStep();
int RuleGoto();
int RuleLabelDefinition();
int RuleInclude();
int RuleChoiceAtLineStart();
int RuleBracket(char bracket);
void RuleIndentation();
void RuleBlanks();
int RuleLineFeed();
int RuleOther();

}  // namespace scrib
