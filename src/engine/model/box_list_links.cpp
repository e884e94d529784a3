/*
 * Ties the link statements of a script to boxes, in two steps. ResetLinkState clears the link
 * fields of the boxes, empties the labels and takes the keep marks off the stored targets.
 * CompileLinks then parses each statement, flags the box it belongs to and merges the entries into
 * the two lists.
 */
#include "engine/model/box_list.h"

#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

namespace {
using Field = BoxFormat::Field;
}  // namespace

void BoxList::ResetLinkState() {
  RebuildIndex(0);
  m_linkTo.SetKeepAll(0);
  m_linkLabels.RemoveAll();
  WalkBoxes([](Box* box) {
    box->GetFormat().Set(Field::LinkLabel, 0);
    box->GetFormat().Set(Field::LinkTo, 0);
  });
}

void BoxList::CompileLinks(const ScriptStatementList& statements) {
  std::vector<LinkEntry> linksTo;
  std::vector<LinkEntry> linkLabels;
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement* statement = statements.GetAt(i);
    if (statement->m_kind == kKeywordLinkTo) {
      Box* box = FindBoxAtLine(statement->m_firstLine);
      // A statement for which no box is found leaves no entry.
      if (!box) continue;
      LinkEntry entry;
      entry.Parse(statement->m_text);
      entry.m_position = box->GetPosition();
      entry.m_box = box;
      linksTo.push_back(entry);
      box->GetFormat().Set(Field::LinkTo, 1);
    } else if (statement->m_kind == kKeywordLink) {
      int position = 0;
      Box* box = FindNextBoxInLines(statement->m_firstLine, position, -1);
      if (!box) continue;
      LinkEntry entry;
      entry.Parse(statement->m_text);
      entry.m_position = box->GetPosition();
      linkLabels.push_back(entry);
      box->GetFormat().Set(Field::LinkLabel, 1);
    }
  }
  m_linkTo.FindOrAdd(linksTo);
  m_linkLabels.FindOrAdd(linkLabels);
  // Must follow FindOrAdd: stored targets whose keep mark is still cleared from ResetLinkState go
  // here.
  m_linkTo.RemoveUnkept();
  m_linkTo.UpdatePositions();
  CollectLinkBoxes();
}

}  // namespace vorrel
