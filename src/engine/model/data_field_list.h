#pragma once

// A layer's data fields in list order. Position is the key: the n-th value
// of every box belongs to the n-th field, and formulas name fields by letter
// (B for the first). Every operation that changes the order or the number
// of fields either works on an edited copy or runs the merge, which moves
// the box values with the fields.

#include "engine/model/data_field.h"
#include "engine/model/data_value_list_set.h"
#include "engine/model/object_list.h"
#include "engine/model/value_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class DataValueList;
class UserNotice;

class DataFieldList : public ObjectList {
 public:
  // The column width a field gets when a merge adds it to a layer.
  static constexpr qint32 kMergedColumnWidth = 50;
  // What AdjustFormulas puts before a formula that names a removed field.
  static inline const QString kInvalidPrefix = QStringLiteral("INVALID ");

  DataFieldList() = default;

  // Iteration over the fields by their links; no cursor moves.
  DataField* GetFirstField() const { return static_cast<DataField*>(GetFirst()); }
  static DataField* GetNextField(const DataField* field) { return static_cast<DataField*>(field->GetNext()); }
  // The field at a position, or null.
  DataField* GetField(int position) const;
  // The number of fields, without touching the cursor.
  int GetFieldCount() const { return CountObjects(); }

  // The first field named exactly so (case-sensitive); its position goes to
  // position when given.
  DataField* FindByName(const QString& name, int* position = nullptr) const;
  // The position of the first field named so without regard to case; -1 for
  // an empty name or none.
  int IndexOfName(const QString& name) const;
  void GetNames(QStringList& names) const;
  // -1 when there is no field at the position.
  int GetFormatKind(int position) const;

  // Each returns the new count.
  int AddField(std::unique_ptr<DataField> field);
  // Position 0 inserts first; at or past the count appends; otherwise right
  // after the field at position - 1.
  int InsertAt(std::unique_ptr<DataField> field, int position);
  int RemoveAt(int position);

  // Appends a marked copy of each field of other, then numbers the
  // positions: the edited copy a merge expects.
  void CopyFrom(const DataFieldList& other);
  void CopyMarked(const DataFieldList& other, int mark);
  // Entry n holds the initial value and text of field n.
  int GetValueArray(QList<ValueText>& values) const;
  // Empties values, then gives it one initial item per field.
  void GetValueItems(DataValueList& values) const;
  // map[m] = n for every field n of this list whose name is at position m of
  // other (without regard to case); -1 elsewhere.
  void BuildIndexMap(const DataFieldList& other, QList<int>& map) const;
  void GetVisibility(QList<quint8>& flags) const;
  void SetVisibility(const QList<quint8>& flags);
  // Writes each field's position into its column width, as edited copies
  // carry their target positions.
  void NumberPositions();

  // Applies an edited copy made by CopyFrom (survivors marked, in this
  // list's order, each with its old position as position index; added fields
  // unmarked; every field's target position in its column width). Fields
  // are matched by that identity, never by name, so renamed fields keep
  // their values. The boxes' value lists are rearranged alike: values of
  // removed fields go, added fields' initial values come, and the values
  // follow their fields to the new positions.
  void MergeFrom(const DataFieldList& edited, DataValueListSet& boxes);

  // In list order, stores each calculated field's result for the box as its
  // value; a formula sees the new results of calculated fields before it.
  void ComputeFormulaValues(DataValueList& values) const;
  // The same for every box, each formula parsed once for all of them.
  void ComputeFormulaValues(DataValueListSet& boxes) const;
  // Checks every formula against the number of fields; each failing one is
  // marked invalid and its error text shown through the notice.
  void CheckFormulas(UserNotice* notice);
  // Rewrites every formula for a move of fields at position n (modes of
  // FormulaChecker); a formula that names a removed field keeps its text
  // behind kInvalidPrefix and is marked invalid.
  void AdjustFormulas(int position, int mode, UserNotice* notice = nullptr);
  // The formula with each field letter replaced by its field's name; a
  // letter that names no field is dropped, function names stay.
  QString FormulaToNames(const QString& formula) const;

 private:
  void AppendCopy(const DataField& field, int mark);
};

// Nothing for an empty list; otherwise int32 count and the fields in order.
void WriteDataFieldList(Archive& ar, const DataFieldList& list);
// Appends the stored fields; a damaged block raises ArchiveError and adds
// none of them.
void ReadDataFieldList(Archive& ar, DataFieldList& list);

}  // namespace vorrel
