// The joins' record in a query file.

#include "querywizard/join_set.h"
#include "querywizard/query_archive.h"

#include <algorithm>
#include <memory>

namespace vorrel {

namespace {

// A field of a join and its table, the table without its field list.
void WriteJoinField(QueryArchive& ar, CSQLField* field) {
  field->Serialize(ar);
  CSQLTable none;
  CSQLTable* table = field->GetTable() ? field->GetTable() : &none;
  const int withFields = table->HasWithFields();
  table->SetWithFields(0);
  table->Serialize(ar);
  table->SetWithFields(withFields);
}

}  // namespace

void CJoinSet::Serialize(QueryArchive& ar, bool& doubleBuffer) {
  ar.IgnoredByte();
  ar.Flag(m_bAutoJoin);
  ar.Flag(m_nOuterJoinCaps);
  ar.Flag(doubleBuffer);
  if (ar.IsLoading()) RemoveAllJoins();

  const auto readJoinField = [&]() {
    auto field = std::make_unique<CSQLField>();
    field->SetSession(m_pJoinSession);
    field->Serialize(ar);
    CSQLTable table;
    table.SetSession(m_pJoinSession);
    table.SetWithFields(0);
    table.Serialize(ar);
    table.SetWithFields(1);
    // Joins point at the set's own table copies, as joins made in the
    // editor do.
    field->SetParent(GetTableCopy(&table));
    return field;
  };
  for (JoinList* list : {&m_autoJoins, &m_userJoins}) {
    quint32 count = quint32(list->size());
    ar.DWord(count);
    if (ar.IsStoring()) {
      for (CFieldJoin* join : *list) {
        quint16 kind = quint16(JoinKindOf(join));
        ar.Word(kind);
        WriteJoinField(ar, join->GetFirstField());
        WriteJoinField(ar, join->GetSecondField());
        if (kind != kRightOuterJoinKind) ar.IgnoredByte();
      }
      continue;
    }
    ar.CheckedCount(count, 2);
    for (quint32 i = 0; i < count; ++i) {
      quint16 kind = 0;
      ar.Word(kind);
      if (kind != kInnerJoinKind && kind != kLeftOuterJoinKind && kind != kRightOuterJoinKind)
        throw ArchiveError("the query file holds a join of an unknown kind");
      std::unique_ptr<CSQLField> first = readJoinField();
      std::unique_ptr<CSQLField> second = readJoinField();
      if (kind != kRightOuterJoinKind) ar.IgnoredByte();
      CFieldJoin* join = MakeJoinOfKind(kind, this, first.release(), second.release());
      list->append(join);
    }
  }

  quint32 counts = quint32(m_joinCounts.size());
  ar.DWord(counts);
  if (ar.IsStoring()) {
    // In the order of the names, so that the same joins give the same bytes.
    QStringList names = m_joinCounts.keys();
    std::sort(names.begin(), names.end());
    for (QString name : names) {
      qint32 joins = m_joinCounts.value(name);
      ar.String(name);
      ar.DWord(joins);
    }
    return;
  }
  ar.CheckedCount(counts, 5);
  for (quint32 i = 0; i < counts; ++i) {
    QString name;
    qint32 joins = 0;
    ar.String(name);
    ar.DWord(joins);
    m_joinCounts.insert(name, joins);
  }
}

}  // namespace vorrel
