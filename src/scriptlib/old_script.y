%{
// The grammar of the old script language. The parser keeps no tree: each
// reduction that stands for a statement, a structure head, a choice or an end
// marker calls its statement action, so parsing builds the diagram. The rules
// are written in their fixed numbering (the generator numbers them from 1 in
// this order), and each reports its number to the reduction observer.
#include "scriptlib/diagram_model.h"
#include "scriptlib/parser.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/statement_actions.h"
#include "scriptlib/structure_closing.h"

#include <cstdio>

// The trace of "-Dy" goes to standard output.
#define YYFPRINTF(stream, ...) std::fprintf(stdout, __VA_ARGS__)
// The state stack holds 4096 entries; more is a syntax error.
#define YYINITDEPTH 4096
#define YYMAXDEPTH 4096

#define R(rule) scrib::NoteReduction(rule)
%}

%define api.prefix {oldparse}
%define api.pure full
%define api.value.type {int}
%define api.token.prefix {TOKEN_}
%define parse.trace

%code {
static int oldparselex(OLDPARSESTYPE* value) {
  *value = 0;
  return scrib::ParserNextToken();
}
static void oldparseerror(const char* message) {
  (void)message;
  scrib::NoteSyntaxError();
}
}

%token TEXT 257 EMPTY 258 LABEL 259 CASEEND 260 LOOPEND 261 IFEND 262 TREEEND 264
/* Reserved: the scanner never delivers them. */
%token RESERVED_CHOICE_ITEM 263 RESERVED_STATEMENT 265

%start script

%%

script:
    %empty                                  { R(1); }
  | statements                              { R(2); }
  ;
statements:
    statement                               { R(3); }
  | statements statement                    { R(4); }
  ;
statement:
    text '.'                                { R(5); scrib::AddStatementBox(scrib::kKindInline); }
  | text '!'                                { R(6); scrib::AddStatementBox(scrib::kKindEnd); }
  | '>' goto_targets '.'                    { R(7); scrib::MarkNextBoxAsGoto(); scrib::AddStatementBox(scrib::kKindGoto); }
  | RESERVED_STATEMENT                      { R(8); }
  | if_structure                            { R(9); }
  | case_structure                          { R(10); }
  | loop_structure                          { R(11); }
  | tree_structure                          { R(12); }
  | EMPTY                                   { R(13); scrib::OpenEmptyIfBranch(); scrib::ClearPendingText(); }
  ;
goto_targets:
    LABEL                                   { R(14); }
  | goto_targets LABEL                      { R(15); }
  | goto_targets '>' LABEL                  { R(16); scrib::NoteInnerGotoMark(); }
  ;
text:
    %empty                                  { R(17); }
  | words                                   { R(18); }
  ;
words:
    word                                    { R(19); }
  | words word                              { R(20); }
  | words word '>'                          { R(21); scrib::ClearGotoMarker(); }
  | word '>' word                           { R(22); scrib::ClearGotoMarker(); }
  | words choice                            { R(23); }
  ;
word:
    TEXT                                    { R(24); }
  | LABEL                                   { R(25); }
  ;
if_structure:
    if_head yes_branch no_branch if_end     { R(26); }
  | if_head yes_branch if_end               { R(27); }
  | if_head statements no_branch if_end     { R(28); }
  | if_head statements if_end               { R(29); }
  ;
if_head:
    text '?'                                { R(30); scrib::AddStatementBox(scrib::kKindIf); scrib::SealInnermostFrame(); }
  ;
if_end:
    IFEND                                   { R(31); scrib::CloseStructure(-2, scrib::kKindIf); scrib::ClearPendingText(); }
  ;
yes_branch:
    yes_choice statements                   { R(32); }
  ;
no_branch:
    no_choice statements                    { R(33); }
  ;
case_structure:
    case_head case_arms case_end            { R(34); }
  ;
case_head:
    text ':'                                { R(35); scrib::AddStatementBox(scrib::kKindCase); scrib::SealInnermostFrame(); }
  ;
case_end:
    CASEEND                                 { R(36); scrib::CloseStructure(-2, scrib::kKindCase); scrib::ClearPendingText(); }
  ;
case_arms:
    case_arm                                { R(37); }
  | case_arms case_arm                      { R(38); }
  ;
case_arm:
    case_choice statements                  { R(39); }
  | case_choice                             { R(40); }
  ;
tree_structure:
    tree_head tree_items tree_end           { R(41); }
  | tree_head tree_end                      { R(42); }
  ;
tree_head:
    text '\\'                               { R(43); scrib::AddStatementBox(scrib::kKindTree); scrib::SealInnermostFrame(); }
  ;
tree_end:
    TREEEND                                 { R(44); scrib::CloseStructure(-2, scrib::kKindTree); scrib::ClearPendingText(); }
  ;
tree_items:
    tree_item                               { R(45); }
  | tree_items tree_item                    { R(46); }
  ;
tree_item:
    text '.'                                { R(47); scrib::AddStatementBox(scrib::kKindBranch); }
  | text '!'                                { R(48); scrib::AddStatementBox(scrib::kKindBranch); }
  | '>' goto_targets '.'                    { R(49); scrib::MarkNextBoxAsGoto(); scrib::AddStatementBox(scrib::kKindGoto); }
  | if_structure                            { R(50); }
  | case_structure                          { R(51); }
  | tree_structure                          { R(52); }
  ;
loop_structure:
    loop_head statements loop_end           { R(53); }
  ;
loop_head:
    text ';'                                { R(54); scrib::AddStatementBox(scrib::kKindLoop); scrib::SealInnermostFrame(); }
  ;
loop_end:
    LOOPEND                                 { R(55); scrib::CloseStructure(-2, scrib::kKindLoop); scrib::ClearPendingText(); }
  ;
case_choice:
    choice                                  { R(56); scrib::AddStatementBox(scrib::kKindChoice); }
  ;
yes_choice:
    choice                                  { R(57); scrib::TakeYesChoice(); }
  ;
no_choice:
    choice                                  { R(58); scrib::TakeNoChoice(); }
  ;
choice:
    '(' ')'                                 { R(59); }
  | '(' choice_items ')'                    { R(60); }
  ;
choice_items:
    choice_item                             { R(61); }
  | choice_items choice_item                { R(62); }
  ;
choice_item:
    choice                                  { R(63); }
  | word                                    { R(64); }
  | '>'                                     { R(65); scrib::ClearGotoMarker(); }
  | CASEEND                                 { R(66); }
  | LOOPEND                                 { R(67); }
  | IFEND                                   { R(68); }
  | RESERVED_CHOICE_ITEM                    { R(69); }
  | TREEEND                                 { R(70); }
  ;

%%

namespace scrib {

int RunGeneratedParser(bool trace) {
  oldparsedebug = trace ? 1 : 0;
  return oldparseparse();
}

}  // namespace scrib
