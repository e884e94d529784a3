/*
 * Keeps the joins between the selected tables' fields in two lists, those the user made and those
 * proposed for fields of the same name and type class. Proposed joins count, show and enter the
 * command text only while Auto Join is on, yet they stay in their list when it is off.
 * CheckJoinSupport decides whether inner and outer joins may stand side by side, and changes of
 * kind replace the join object, so pointers held elsewhere go stale. The set owns the joins and
 * the table copies their fields point at. DrawJoins and HitTestJoinAt serve the editor,
 * BuildJoinClauses the command.
 */
#include "querywizard/join_set.h"

#include "engine/platform/cdc.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/command_text.h"
#include "querywizard/odbc_session.h"

#include <new>

namespace vorrel {

namespace {
constexpr int kJoinAndText = 3153;
constexpr int kJoinFromText = 3156;
constexpr int kOuterJoinsManyTablesText = 3161;
constexpr int kOuterJoinExistsText = 3164;
constexpr int kOuterJoinsConvertedText = 3165;
constexpr int kOuterWithInnerText = 3173;
constexpr int kInnerWithOuterText = 3174;
constexpr int kConvertOuterJoinText = 3175;

bool IsOuterKind(int kind) { return kind == kLeftOuterJoinKind || kind == kRightOuterJoinKind; }
}  // namespace

CJoinSet::CJoinSet() = default;

CJoinSet::~CJoinSet() {
  qDeleteAll(m_autoJoins);
  qDeleteAll(m_userJoins);
  qDeleteAll(m_detachedFields);
  // Fields still pointing at a table copy go first, with their joins.
  qDeleteAll(m_tableCopies);
}

bool CJoinSet::GetTableWindowRect(const CSQLTable*, Rect&) const { return false; }

bool CJoinSet::GetFieldRowRect(const CSQLField*, Rect&) const { return false; }

// Without a session no table is known, so the functions that start from here find nothing to do.
CSQLTable* CJoinSet::LookUpTable(const QString& name) const {
  return m_pJoinSession ? m_pJoinSession->FindTable(name) : nullptr;
}

void CJoinSet::ShowMessage(int textId) const {
  if (m_pNotice) m_pNotice->ShowMessage(LoadResourceString(textId));
}

// With nobody to ask the answer is yes, so conversions that need consent go ahead.
bool CJoinSet::Ask(int textId) const { return m_pNotice ? m_pNotice->AskYesNo(LoadResourceString(textId)) : true; }

// With one user join and two proposed ones this gives 3 while Auto Join is on and 1 while it is
// off.
int CJoinSet::GetJoinCount() const { return int(m_userJoins.size() + (m_bAutoJoin ? m_autoJoins.size() : 0)); }

// Both lists are emptied first, so they are valid even when the result is false. Proposed joins
// come before the user's, which decides which outer join ChangeJoinType meets first.
bool CJoinSet::CollectJoins(JoinList& inner, JoinList& outer) const {
  inner.clear();
  outer.clear();
  const auto sort = [&](const JoinList& list) {
    for (CFieldJoin* join : list) (IsInnerJoin(join) ? inner : outer).append(join);
  };
  if (m_bAutoJoin) sort(m_autoJoins);
  sort(m_userJoins);
  return GetJoinCount() != 0;
}

// The order of the two fields does not matter and names are compared without regard to case.
// Proposed joins are searched even while Auto Join is off, so a hidden one is found too; a user
// join takes precedence.
CFieldJoin* CJoinSet::FindJoin(const CSQLField* x, const CSQLField* y) const {
  if (!x || !y) return nullptr;
  // Each name is built once per search, not once per join compared.
  const QString xName = x->GetQualifiedName();
  const QString yName = y->GetQualifiedName();
  const auto same = [](const CSQLField* field, const QString& name) {
    return field && field->GetQualifiedName().compare(name, Qt::CaseInsensitive) == 0;
  };
  const auto search = [&](const JoinList& list) {
    CFieldJoin* found = nullptr;
    for (CFieldJoin* join : list) {
      const CSQLField* a = join->GetFirstField();
      const CSQLField* b = join->GetSecondField();
      if ((same(a, xName) && same(b, yName)) || (same(a, yName) && same(b, xName))) found = join;
    }
    return found;
  };
  CFieldJoin* found = search(m_userJoins);
  return found ? found : search(m_autoJoins);
}

// Returns 0 when the change or addition may go ahead. A data source with the kOjInner capability
// may mix both kinds, so nothing is refused there.
int CJoinSet::CheckJoinSupport(const CFieldJoin* join, int kind) const {
  if (m_nOuterJoinCaps & kOjInner) return 0;
  JoinList inner, outer;
  // The limit is two and not one because the join being changed may itself be in the list. A
  // single inner join may become an outer one; with two, the other would remain beside it, so the
  // change is refused.
  if (CollectJoins(inner, outer)) {
    if (IsOuterKind(kind) && inner.size() >= 2) return kOuterJoinsRefused;
    if (kind == kInnerJoinKind && outer.size() >= 2) return kInnerJoinsRefused;
  }
  // Looks at the kind the join has now, not the one asked for. This catches a new join not yet in
  // a list: an inner one is refused as soon as one outer join exists, and the reverse.
  if (join) {
    if (IsInnerJoin(join) && !outer.isEmpty()) return kOuterJoinsRefused;
    if (!IsInnerJoin(join) && !inner.isEmpty()) return kInnerJoinsRefused;
  }
  return 0;
}

// The copy must not own its table: it is deleted with its join, while the table is shared with
// other fields.
CSQLField* CJoinSet::CopyField(const CSQLField* field) {
  auto* copy = new CSQLField(*field);
  copy->SetOwnsTable(false);
  return copy;
}

void CJoinSet::DeleteJoin(CFieldJoin* join) { delete join; }

// Takes over the join: it ends up in the user list or is deleted, so the caller must not use the
// pointer afterwards.
void CJoinSet::AddProposedJoin(CFieldJoin* join, int kind) {
  if (!join) return;
  const int support = CheckJoinSupport(join, kind);
  if (support == kInnerJoinsRefused || support == kOuterJoinsRefused) {
    ShowMessage(support == kInnerJoinsRefused ? kInnerWithOuterText : kOuterWithInnerText);
    DeleteJoin(join);
    return;
  }
  join->SetEditor(this);
  // The join's fields point at the editor's own table copies, which live as
  // long as it, whatever happens to the catalog.
  for (CSQLField* field : {join->GetFirstField(), join->GetSecondField()})
    if (field && field->GetTable()) field->SetParent(GetTableCopy(field->GetTable()));
  CFieldJoin* existing = FindJoin(join->GetFirstField(), join->GetSecondField());
  if (!existing) {
    m_userJoins.append(join);
    SelectJoin(join);
  } else {
    // The set already has a join over these fields, so the new object is not needed, whichever
    // list holds the old one.
    DeleteJoin(join);
    // The user confirmed a join the editor proposed; one already made by
    // the user stays as it is.
    if (m_autoJoins.removeOne(existing)) {
      m_userJoins.append(existing);
      SelectJoin(existing);
    }
  }
  RepaintJoins();
}

// The kind is part of the join's class, so changing it means building a new join over copies of
// the fields and deleting the old one. On success the caller must go on with the returned pointer;
// null means that nothing was replaced for this join.
CFieldJoin* CJoinSet::ChangeJoinType(CFieldJoin* join, int kind, bool check) {
  if (check && join) {
    const int support = CheckJoinSupport(join, kind);
    if (support == kOuterJoinsRefused) {
      ShowMessage(kOuterWithInnerText);
      return nullptr;
    }
    if (support == kInnerJoinsRefused) {
      ShowMessage(kInnerWithOuterText);
      return nullptr;
    }
  }
  if (IsOuterKind(kind)) {
    JoinList inner, outer;
    if (CollectJoins(inner, outer) && !outer.isEmpty()) {
      CFieldJoin* first = outer.first();
      if (first != m_pSelectedJoin) {
        // Only one outer join is meant to remain, so the one found first has to become an inner
        // join before this change goes on. A no leaves both as they are.
        if (!Ask(kOuterJoinExistsText)) return nullptr;
        ChangeJoinType(first, kInnerJoinKind, true);
      }
    } else if (GetTableWndCount() > 2) {
      // Reached only when there is no outer join yet: the first one is refused with more than two
      // table windows open.
      ShowMessage(kOuterJoinsManyTablesText);
      return nullptr;
    }
  }
  // A join in neither list, null included, ends here before its fields are touched.
  JoinList* list = m_autoJoins.contains(join) ? &m_autoJoins : m_userJoins.contains(join) ? &m_userJoins : nullptr;
  if (!list) return nullptr;
  // The old join deletes its own fields, so the new one needs copies. It takes the old one's place
  // in the list, which keeps the order of drawing and of the clauses.
  CFieldJoin* made =
      MakeJoinOfKind(kind, this, CopyField(join->GetFirstField()), CopyField(join->GetSecondField()));
  if (!made) throw std::bad_alloc();
  (*list)[list->indexOf(join)] = made;
  // The selection moves to the new join before the old one is deleted, so it does not point at a
  // freed object.
  if (m_pSelectedJoin == join) SelectJoin(made);
  DeleteJoin(join);
  RepaintJoins();
  return made;
}

void CJoinSet::ConvertOuterJoinsIfManyTables() {
  JoinList inner, outer;
  if (!CollectJoins(inner, outer) || outer.isEmpty() || GetTableWndCount() <= 2) return;
  ShowMessage(kOuterJoinsConvertedText);
  // The check is switched off because it would stop the conversion halfway: with two outer joins,
  // turning the first into an inner one is refused while both are still counted. The loop runs
  // over a local list, as each change alters the member lists.
  for (CFieldJoin* join : outer) ChangeJoinType(join, kInnerJoinKind, false);
}

// Returns the state before the call, also when the user declines and nothing changes.
bool CJoinSet::SetAutoJoin(bool on) {
  const bool old = m_bAutoJoin;
  // Set before the joins are collected, so that the proposed ones about to appear are included in
  // the test for a mix of kinds.
  m_bAutoJoin = on;
  if (on && !(m_nOuterJoinCaps & kOjInner)) {
    JoinList inner, outer;
    if (CollectJoins(inner, outer) && !outer.isEmpty() && !inner.isEmpty()) {
      if (!Ask(kConvertOuterJoinText)) {
        m_bAutoJoin = old;
        return old;
      }
      // Unchecked for the same reason as in ConvertOuterJoinsIfManyTables: inner and outer joins
      // stand together until the last one is converted.
      for (CFieldJoin* join : outer) ChangeJoinType(join, kInnerJoinKind, false);
    }
  }
  RepaintJoins();
  return old;
}

void CJoinSet::DeleteSelectedJoin() {
  CFieldJoin* join = m_pSelectedJoin;
  if (!join) return;
  if (m_autoJoins.removeOne(join)) {
    DeleteJoin(join);
  } else if (m_userJoins.removeOne(join)) {
    const CSQLField* a = join->GetFirstField();
    const CSQLField* b = join->GetSecondField();
    // A join Auto Join would make again is kept hidden, to come back when
    // Auto Join is turned on.
    if (a && b && a->GetName() == b->GetName() && a->GetTypeClass() == b->GetTypeClass() && !m_bAutoJoin)
      m_autoJoins.append(join);
    else DeleteJoin(join);
  } else {
    return;
  }
  // Runs after the deletion, so the previous pointer that SelectJoin returns is stale and must
  // stay unused.
  SelectJoin(nullptr);
  RepaintJoins();
}

// One copy is made for each table name and lives until the set is destroyed. Later calls get that
// first copy, even if the catalog's table has changed since.
CSQLTable* CJoinSet::GetTableCopy(const CSQLTable* table) {
  if (!table) return nullptr;
  if (CSQLTable* copy = m_tableCopies.value(table->GetName())) return copy;
  auto* copy = new CSQLTable(*table);
  m_tableCopies.insert(table->GetName(), copy);
  return copy;
}

// The map leads from a field name to one field, so of several selected tables with the same field
// name the last one is found. Its entries are the session's own fields, not copies, and the table
// given as except is left out.
void CJoinSet::RebuildFieldNameMap(const CSQLTable* except) {
  m_fieldsByName.clear();
  for (const CSQLTable* selected : GetSelectedTables()) {
    const CSQLTable* table = selected ? LookUpTable(selected->GetName()) : nullptr;
    if (!table || (except && table->SameQualifiedName(*except))) continue;
    for (CSQLField* field : table->GetFields()) m_fieldsByName.insert(field->GetName(), field);
  }
}

bool CJoinSet::AutoJoinTable(CSQLTable* table) {
  if (!table) return false;
  // With two or more tables selected, the table itself is left out so that its fields meet only
  // those of the others. With fewer it may be in the map, and the qualified name test below keeps
  // a field from being joined to itself.
  RebuildFieldNameMap(GetSelectedTables().size() >= 2 ? table : nullptr);
  for (CSQLField* field : table->GetFields()) {
    CSQLField* namesake = m_fieldsByName.value(field->GetName());
    if (namesake && namesake->GetTypeClass() == field->GetTypeClass() && field->DifferentQualifiedName(*namesake) &&
        !FindJoin(field, namesake)) {
      CSQLField* first = CopyField(field);
      first->SetParent(GetTableCopy(field->GetTable()));
      CSQLField* second = CopyField(namesake);
      second->SetParent(GetTableCopy(namesake->GetTable()));
      // For two tables that both have a CustomerID of the same type class, this adds one inner
      // join and raises each table's count by 1. It happens while Auto Join is off as well; the
      // join then stays hidden until it is turned on.
      m_autoJoins.append(new CInnerJoin(this, first, second));
      if (namesake->GetTable()) ++m_joinCounts[namesake->GetTable()->GetName()];
      if (field->GetTable()) ++m_joinCounts[field->GetTable()->GetName()];
    }
    // Replaces the namesake, so the name leads to this table's field until the next rebuild.
    m_fieldsByName.insert(field->GetName(), field);
  }
  return true;
}

void CJoinSet::RemoveJoinsOfField(JoinList& list, const CSQLField* field) {
  const QString name = field->GetQualifiedName();
  // The index moves on only when a join stays, because removal shifts the next one into the same
  // place.
  for (qsizetype i = 0; i < list.size();) {
    CFieldJoin* join = list.at(i);
    CSQLField* first = join->GetFirstField();
    CSQLField* second = join->GetSecondField();
    const bool firstMatches = first && first->GetQualifiedName().compare(name, Qt::CaseInsensitive) == 0;
    const bool secondMatches = second && second->GetQualifiedName().compare(name, Qt::CaseInsensitive) == 0;
    if (!firstMatches && !secondMatches) {
      ++i;
      continue;
    }
    list.removeAt(i);
    if (m_pSelectedJoin == join) SelectJoin(nullptr);
    // The join deletes the fields it holds, so a partner that should remain findable is first
    // taken out of it by setting its pointer to null. m_detachedFields then owns it until the set
    // is destroyed.
    if (m_fieldsByName.contains(field->GetName())) {
      // The partner stays findable by name until the map is rebuilt.
      CSQLField* other = firstMatches ? second : first;
      if (firstMatches) join->SetSecondField(nullptr);
      else join->SetFirstField(nullptr);
      if (other) {
        m_detachedFields.append(other);
        m_fieldsByName.insert(field->GetName(), other);
        if (other->GetTable()) {
          const auto count = m_joinCounts.find(other->GetTable()->GetName());
          if (count != m_joinCounts.end()) --count.value();
        }
      }
    }
    DeleteJoin(join);
  }
}

void CJoinSet::RemoveTableJoins(const CSQLTable* table) {
  // The session's own table supplies the fields, so for a name it does not know no join is
  // removed.
  const CSQLTable* known = table ? LookUpTable(table->GetName()) : nullptr;
  if (!known) return;
  for (JoinList* list : {&m_userJoins, &m_autoJoins}) {
    for (const CSQLField* field : known->GetFields()) RemoveJoinsOfField(*list, field);
    // Replaces the detached partners that the removals put into the map by the session's fields,
    // so the second list starts from a fresh map.
    RebuildFieldNameMap(nullptr);
  }
  RepaintJoins();
}

void CJoinSet::RemoveAllJoins() {
  // The lists are emptied before the joins are deleted, so a selection handler that looks at them
  // finds no freed join.
  const JoinList joins = m_autoJoins + m_userJoins;
  m_autoJoins.clear();
  m_userJoins.clear();
  qDeleteAll(joins);
  if (m_pSelectedJoin) SelectJoin(nullptr);
  m_fieldsByName.clear();
  m_joinCounts.clear();
  RepaintJoins();
}

// The handler is called on every call, even when the same join is selected again. Nothing is
// repainted here; callers do that themselves.
CFieldJoin* CJoinSet::SelectJoin(CFieldJoin* join) {
  CFieldJoin* previous = m_pSelectedJoin;
  m_pSelectedJoin = join;
  OnSelectionChanged(join);
  return previous;
}

// A visible proposed join wins over a user join under the same point, and within a list the first
// hit counts. Hidden proposed joins cannot be hit.
CFieldJoin* CJoinSet::HitTestJoinAt(Point logical) const {
  CFieldJoin* hit = nullptr;
  for (CFieldJoin* join : m_userJoins)
    if (join->HitTest(logical.x, logical.y)) {
      hit = join;
      break;
    }
  if (m_bAutoJoin)
    for (CFieldJoin* join : m_autoJoins)
      if (join->HitTest(logical.x, logical.y)) return join;
  return hit;
}

void CJoinSet::DrawJoins(CDC* dc) {
  // Proposed joins are drawn first, so that the user's lines lie on top where they cross.
  if (m_bAutoJoin)
    for (CFieldJoin* join : m_autoJoins) join->Draw(dc, join == m_pSelectedJoin);
  for (CFieldJoin* join : m_userJoins) join->Draw(dc, join == m_pSelectedJoin);
}

void CJoinSet::BuildJoinClauses(CODBCSession* session, QString& whereText, QString& fromText) const {
  JoinList inner, outer;
  CollectJoins(inner, outer);
  // Outer joins go into the from text and inner joins into the where text. The clauses must be
  // appended first, because the next line puts the leading text in front of everything gathered so
  // far.
  for (const CFieldJoin* join : outer) join->AppendClause(session, fromText);
  fromText = LoadResourceString(kJoinFromText) + fromText;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    inner.at(i)->AppendClause(session, whereText);
    // Goes only between clauses, so three inner joins get two of these texts and a single one gets
    // none.
    if (i + 1 < inner.size()) whereText += LoadResourceString(kJoinAndText);
  }
  // The plain table list is used only when no outer join has added its clause to the from text.
  if (outer.isEmpty()) fromText += BuildTableList(GetSelectedTables());
}

}  // namespace vorrel
