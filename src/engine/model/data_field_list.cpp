/*
 * Keeps a layer's data fields in step with the values its boxes hold, where a field's position in
 * the list is the index of its value in each box. Lookups walk the links from the first field, so
 * a position costs a walk of that length. MergeFrom takes an edited copy of the list back and
 * reshapes the boxes' values with it. The formula functions compute, check and rewrite the fields'
 * formulas, and the last two functions store and load the list.
 */
#include "engine/model/data_field_list.h"

#include "engine/model/data_value_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/user_notice.h"
#include "engine/util/formula_checker.h"
#include "engine/util/formula_evaluator.h"
#include "engine/util/formula_tables.h"

namespace vorrel {

namespace {

// The smallest stored field: two empty strings, kind, value and width.
constexpr qint64 kMinStoredFieldSize = 4 + 4 + 8 + 4 + 4;

// Positions just outside the text count as edges, so callers can pass i - 1 and i + 1 without a
// range check.
bool IsTokenEdge(const QString& text, qsizetype i) {
  return i < 0 || i >= text.size() || text[i] == u' ' || IsFormulaOperatorChar(text[i].unicode());
}

}  // namespace

DataField* DataFieldList::GetField(int position) const {
  if (position < 0) return nullptr;
  DataField* field = GetFirstField();
  for (int i = 0; field != nullptr && i < position; ++i) field = GetNextField(field);
  return field;
}

// Matches case exactly, unlike IndexOfName, and leaves position untouched when nothing is found.
DataField* DataFieldList::FindByName(const QString& name, int* position) const {
  int i = 0;
  for (DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f), ++i) {
    if (f->GetName() == name) {
      if (position != nullptr) *position = i;
      return f;
    }
  }
  return nullptr;
}

int DataFieldList::IndexOfName(const QString& name) const {
  if (name.isEmpty()) return -1;
  int i = 0;
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f), ++i) {
    if (f->GetName().compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void DataFieldList::GetNames(QStringList& names) const {
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) names.append(f->GetName());
}

int DataFieldList::GetFormatKind(int position) const {
  const DataField* field = GetField(position);
  return field != nullptr ? field->GetFormatKind() : -1;
}

int DataFieldList::AddField(std::unique_ptr<DataField> field) {
  Add(field.release());
  return GetCount();
}

// Positions outside the list are clamped to its ends, so the GetField call in the last branch
// finds a field: position is then between 1 and count - 1.
int DataFieldList::InsertAt(std::unique_ptr<DataField> field, int position) {
  const int count = GetCount();
  if (position <= 0) {
    AddFirst(field.release());
  } else if (position >= count) {
    Add(field.release());
  } else {
    GetField(position - 1)->InsertAfter(field.release());
  }
  return GetCount();
}

int DataFieldList::RemoveAt(int position) {
  // A position outside the list yields null, and deleting null does nothing.
  delete GetField(position);
  return GetCount();
}

void DataFieldList::AppendCopy(const DataField& field, int mark) {
  auto copy = std::make_unique<DataField>(field);
  copy->SetMark(static_cast<quint8>(mark));
  Add(copy.release());
}

// Appends without clearing this list first. The mark of 1 is what lets MergeFrom take an entry of
// an edited copy for an existing field; unmarked entries count as added.
void DataFieldList::CopyFrom(const DataFieldList& other) {
  for (const DataField* f = other.GetFirstField(); f != nullptr; f = GetNextField(f)) AppendCopy(*f, 1);
  RenumberObjects();
}

void DataFieldList::CopyMarked(const DataFieldList& other, int mark) {
  for (const DataField* f = other.GetFirstField(); f != nullptr; f = GetNextField(f)) {
    if (f->GetMark() == mark) AppendCopy(*f, 0);
  }
}

int DataFieldList::GetValueArray(QList<ValueText>& values) const {
  values.clear();
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f))
    values.append(ValueText(f->GetValue(), f->GetTextValue()));
  return static_cast<int>(values.size());
}

void DataFieldList::GetValueItems(DataValueList& values) const {
  values.RemoveAll();
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f))
    values.Add(DataValue(f->GetValue(), f->GetTextValue()));
}

// Maps positions in other to positions here, with -1 for a name this list lacks. With A, B, C here
// and C, A in other, the map becomes 2, 0. If several fields here share a name, the last one wins.
void DataFieldList::BuildIndexMap(const DataFieldList& other, QList<int>& map) const {
  map.fill(-1, other.GetFieldCount());
  int n = 0;
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f), ++n) {
    const int m = other.IndexOfName(f->GetName());
    if (m >= 0) map[m] = n;
  }
}

void DataFieldList::GetVisibility(QList<quint8>& flags) const {
  flags.clear();
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) flags.append(f->GetVisible());
}

void DataFieldList::SetVisibility(const QList<quint8>& flags) {
  qsizetype i = 0;
  for (DataField* f = GetFirstField(); f != nullptr && i < flags.size(); f = GetNextField(f), ++i)
    f->SetVisible(flags[i]);
}

// Overwrites the column widths with positions, the form in which MergeFrom expects the target
// places of an edited list.
void DataFieldList::NumberPositions() {
  int i = 0;
  for (DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) f->SetColumnWidth(i++);
}

// Example: the list is A, B, C and the edited one holds C with target 0, a new D with target 1 and
// A with target 2. Then keep is 2, 0, B is deleted, and targets is 0, 2, 1 for C, A, D, which
// sorts to C, D, A.
void DataFieldList::MergeFrom(const DataFieldList& edited, DataValueListSet& boxes) {
  SetMarkAll(1);
  std::vector<DataField*> old;
  for (DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) old.push_back(f);

  // Survivors take over their edited definitions and their target places;
  // an entry that names no field of this list, or one already taken, is
  // treated as an added field rather than dropped.
  QList<int> keep;
  std::vector<const DataField*> added;
  for (const DataField* f = edited.GetFirstField(); f != nullptr; f = GetNextField(f)) {
    const int k = f->GetPosition();
    const bool survivor = f->IsMarked() && k >= 0 && k < static_cast<int>(old.size()) && old[k]->IsMarked();
    if (!survivor) {
      added.push_back(f);
      continue;
    }
    DataField* target = old[static_cast<std::size_t>(k)];
    target->SetPosition(f->GetColumnWidth());
    target->Assign(*f);
    target->SetPreviousPosition(k);
    // Clearing the mark saves the field from DeleteMarked and makes a second entry with the same
    // position count as added.
    target->SetMark(0);
    keep.append(k);
  }
  DeleteMarked();
  boxes.ForEachValueList([&](DataValueList& values) { values.KeepOnly(keep); });

  // The survivors come out in the order of their values, so that fields and
  // values sort alike even when the target positions tie.
  std::vector<std::unique_ptr<DataField>> fields;
  QList<int> targets;
  // Pointers in old to deleted fields now dangle, so old may be indexed only through keep.
  for (int k : keep) {
    DataField* f = old[static_cast<std::size_t>(k)];
    Unlink(f);
    fields.emplace_back(f);
    targets.append(f->GetPosition());
  }
  QList<ValueText> initial;
  for (const DataField* f : added) {
    auto copy = std::make_unique<DataField>(*f);
    copy->SetPosition(f->GetColumnWidth());
    // The edited entry's width was really its target place, so the new field needs a proper width.
    copy->SetColumnWidth(kMergedColumnWidth);
    copy->SetPreviousPosition(-1);
    initial.append(ValueText(copy->GetValue(), copy->GetTextValue()));
    targets.append(copy->GetPosition());
    fields.push_back(std::move(copy));
  }
  // Both lists follow the order of fields, survivors first and then added ones, so each target
  // reaches the value of its own field.
  boxes.ForEachValueList([&](DataValueList& values) {
    values.AddNumbers(initial);
    values.Renumber(targets);
  });

  for (auto& f : fields) Add(f.release());
  SortByIndex();
  RenumberObjects();
}

// Results are stored as the walk goes on, so a formula sees the new results of fields before it
// but the old values of fields after it.
void DataFieldList::ComputeFormulaValues(DataValueList& values) const {
  int n = 0;
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f), ++n) {
    if (!f->HasFormula()) continue;
    const double result = f->Evaluate(values);
    if (n < values.GetCount()) values.GetAt(n).SetNumber(result);
  }
}

void DataFieldList::ComputeFormulaValues(DataValueListSet& boxes) const {
  // One evaluator per calculated field, parsed again only for a box with
  // another number of values: the parse depends on that number alone.
  struct Calculated {
    const DataField* field;
    int position;
    std::unique_ptr<FormulaEvaluator> evaluator;
    int parsedFor;
  };
  std::vector<Calculated> calculated;
  int n = 0;
  for (const DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f), ++n) {
    if (f->HasFormula()) calculated.push_back({f, n, nullptr, -1});
  }
  if (calculated.empty()) return;

  std::vector<double> numbers;
  boxes.ForEachValueList([&](DataValueList& values) {
    const int count = values.GetCount();
    numbers.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = values.GetAt(i).GetNumber();
    for (Calculated& c : calculated) {
      double result = 0;
      if (count > 0) {
        if (c.parsedFor != count) {
          c.evaluator = std::make_unique<FormulaEvaluator>();
          c.evaluator->Parse(c.field->GetFormula().toUpper(), QList<double>(count, 0.0));
          c.parsedFor = count;
        }
        if (!c.evaluator->EvaluateWith(numbers.data(), count, result)) result = 0;
      }
      if (c.position < count) {
        values.GetAt(c.position).SetNumber(result);
        // Later formulas of the same box read this array, so it must follow the stored value. With
        // 3 and 4 in two plain fields, a third field that adds them gives 7, and a fourth that
        // adds 1 to the third gives 8 in the same run.
        numbers[static_cast<std::size_t>(c.position)] = result;
      }
    }
  });
}

// Fields without a formula count as valid. With a null notice the flags are still set, but no
// message appears.
void DataFieldList::CheckFormulas(UserNotice* notice) {
  const int count = GetFieldCount();
  for (DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) {
    f->SetFormulaValid(1);
    if (!f->HasFormula()) continue;
    FormulaEvaluator evaluator;
    evaluator.CheckSyntax(f->GetFormula(), count);
    if (evaluator.GetError() == 0) continue;
    f->SetFormulaValid(0);
    if (notice != nullptr) notice->ShowMessage(evaluator.GetErrorText());
  }
}

void DataFieldList::AdjustFormulas(int position, int mode, UserNotice* notice) {
  const FormulaChecker checker(notice);
  for (DataField* f = GetFirstField(); f != nullptr; f = GetNextField(f)) {
    if (!f->HasFormula()) continue;
    const QString shifted = checker.ShiftReferences(f->GetFormula(), position, mode);
    if (shifted == FormulaChecker::kInvalid) {
      // The old formula text is kept behind the prefix, so the user's input is not lost when a
      // reference cannot be shifted.
      f->SetFormula(kInvalidPrefix + f->GetFormula());
      f->SetFormulaValid(0);
    } else {
      f->SetFormula(shifted);
    }
  }
}

// Replaces only letters that stand alone between spaces, operators or the ends of the text, in
// either case. Letters inside a longer word have a letter beside them and are copied as they are.
QString DataFieldList::FormulaToNames(const QString& formula) const {
  QString out;
  for (qsizetype i = 0; i < formula.size(); ++i) {
    const QChar c = formula[i];
    if (!IsAsciiLetter(c) || !IsTokenEdge(formula, i - 1) || !IsTokenEdge(formula, i + 1)) {
      out += c;
      continue;
    }
    if (const DataField* field = GetField(c.toUpper().unicode() - kFirstFieldLetter)) out += field->GetName();
  }
  return out;
}

void WriteDataFieldList(Archive& ar, const DataFieldList& list) {
  const int count = list.GetFieldCount();
  // Not even a zero count is written here, while ReadDataFieldList always reads one, so it may be
  // called only where a list was stored.
  if (count == 0) return;
  ar.WriteInt32(count);
  for (const DataField* f = list.GetFirstField(); f != nullptr; f = DataFieldList::GetNextField(f)) {
    WriteDataField(ar, *f);
  }
}

void ReadDataFieldList(Archive& ar, DataFieldList& list) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kMinStoredFieldSize);
  std::vector<std::unique_ptr<DataField>> fields;
  fields.reserve(static_cast<std::size_t>(count));
  for (qint32 i = 0; i < count; ++i) {
    fields.push_back(std::make_unique<DataField>());
    ReadDataField(ar, *fields.back());
  }
  // Added only after all records are read, so a read that throws leaves the list as it was.
  for (auto& f : fields) list.AddField(std::move(f));
}

}  // namespace vorrel
