/*
 * Moves a whole query between memory and an archive in one fixed order: session, selected fields
 * with their tables, joins, then the step records. The session comes first because each field and
 * table read is given a pointer to it. Most parts share one code path for both directions; the
 * selected fields have a writer and a reader that must be changed together. ReleaseQueryModel
 * later frees what reading created.
 */
#include "querywizard/query_file.h"

#include "querywizard/join_set.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/sql_table.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace vorrel {

namespace {

QString RetrieveTableKey(const CSQLTable* table) {
  QString key;
  if (table) table->GetOwnerQualifiedName(key, false);
  return key;
}

// Each field is followed by 1 and its table's record when the table's key is new, else by 0 and
// the key alone. Three fields of tables A, A, B thus store flags 1, 0, 1.
void WriteRetrieveEntries(QueryArchive& ar, CSQLFields& selected) {
  quint32 count = quint32(selected.size());
  ar.DWord(count);
  QSet<QString> written;
  for (CSQLField* field : selected) {
    field->Serialize(ar);
    CSQLTable* table = field->GetTable();
    QString key = RetrieveTableKey(table);
    qint32 first = written.contains(key) ? 0 : 1;
    ar.DWord(first);
    if (!first) {
      ar.String(key);
      continue;
    }
    written.insert(key);
    // A field without a table still needs a record after flag 1, so an empty table stands in for
    // it.
    CSQLTable none;
    CSQLTable* stored = table ? table : &none;
    // The setting is put back after writing, as the table may belong to the live catalog. The
    // reader also uses 0 around Serialize, so both sides agree on the record's form.
    const int withFields = stored->HasWithFields();
    stored->SetWithFields(0);
    stored->Serialize(ar);
    stored->SetWithFields(withFields);
  }
}

void ReadRetrieveEntries(QueryArchive& ar, CODBCSession& session, CSQLFields& selected) {
  quint32 count = 0;
  ar.DWord(count);
  ar.CheckedCount(count, 34);
  QHash<QString, CSQLTable*> tables;
  for (quint32 i = 0; i < count; ++i) {
    auto field = std::make_unique<CSQLField>();
    field->Serialize(ar);
    field->SetSession(&session);
    qint32 first = 0;
    ar.DWord(first);
    CSQLTable* table = nullptr;
    if (first == 1) {
      auto read = std::make_unique<CSQLTable>();
      read->SetWithFields(0);
      read->Serialize(ar);
      read->SetWithFields(1);
      read->SetSession(&session);
      table = read.release();
      tables.insert(RetrieveTableKey(table), table);
    } else {
      QString key;
      ar.String(key);
      // A key that no earlier entry brought gives null, and the field is then kept without a
      // table.
      table = tables.value(key);
    }
    CSQLField* kept = field.release();
    if (table) table->AddChild(kept);
    selected.append(kept);
  }
}

// A grid's cells: their length, then the bytes as they are.
void TransferGridCells(QueryArchive& ar, QByteArray& cells) {
  quint32 length = quint32(cells.size());
  ar.DWord(length);
  if (ar.IsStoring()) {
    ar.Raw().WriteBytes(cells);
  } else {
    ar.CheckedCount(length, 1);
    cells = ar.Raw().ReadBytes(length);
  }
}

void TransferNameMap(QueryArchive& ar, VariableNameMap& map) {
  quint32 count = quint32(map.size());
  ar.Count(count);
  if (ar.IsStoring()) {
    QStringList keys = map.keys();
    // Sorting makes equal maps give the same bytes, whatever order the map returns its keys in.
    std::sort(keys.begin(), keys.end());
    for (QString key : keys) {
      QString value = map.value(key);
      ar.String(key);
      ar.String(value);
    }
    return;
  }
  // Each pair holds two counted strings, and even an empty one takes a byte for its count, hence
  // 2.
  ar.CheckedCount(count, 2);
  map.clear();
  for (quint32 i = 0; i < count; ++i) {
    QString key, value;
    ar.String(key);
    ar.String(value);
    map.insert(key, value);
  }
}

}  // namespace

void SerializeQueryFile(QueryArchive& ar, CODBCSession& session, CSQLFields& selected, CJoinSet& joins,
                        QueryStepRecords& steps) {
  ar.IgnoredByte();
  // The size covers 20 visible characters and the closing 0x1A, 21 in all; the literal's ending
  // null is not written.
  if (ar.IsStoring()) ar.Raw().WriteRaw(kQueryFileSignature, kQueryFileSignatureSize);
  else ar.Raw().Skip(kQueryFileSignatureSize);
  session.Serialize(ar);
  if (ar.IsStoring()) WriteRetrieveEntries(ar, selected);
  else ReadRetrieveEntries(ar, session, selected);

  ar.IgnoredByte();
  ar.String(steps.dataSource);
  ar.IgnoredByte();
  joins.Serialize(ar, steps.joinDoubleBuffer);
  ar.IgnoredByte();
  ar.IgnoredByte();
  ar.String(steps.criteria);
  TransferGridCells(ar, steps.criteriaCells);
  ar.IgnoredByte();
  ar.Flag(steps.refillVariables);
  TransferGridCells(ar, steps.variableCells);
  TransferNameMap(ar, steps.variableNames);
  TransferNameMap(ar, steps.secondNames);
  ar.IgnoredByte();
  ar.String(steps.commandText);
  ar.DWord(steps.outputMode);
  ar.String(steps.queryFileName);
}

// Everything is gathered before anything is deleted: the tables are found through the fields, and
// GetTable must not be called on a field that went with its table.
void ReleaseQueryModel(CSQLFields& selected, const CSQLTables& catalog) {
  const QList<CSQLTable*> tables = CollectSelectedTables(selected);
  CSQLFields loose;
  for (CSQLField* field : selected)
    if (!field->GetTable()) loose.append(field);
  selected.clear();
  qDeleteAll(loose);
  for (CSQLTable* table : tables)
    if (!catalog.contains(table)) delete table;
}

}  // namespace vorrel
