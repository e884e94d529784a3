#pragma once

// A join between a field of one table and a field of another: its kind
// (inner, left outer, right outer), its piece of the command text, the line
// the join editor draws for it and whether a point lies on that line.

#include "engine/platform/geometry.h"

#include <QString>

namespace vorrel {

class CDC;
class CJoinSet;
class CODBCSession;
class CSQLField;
class CSQLTable;

// The kind ids: the same numbers in the Relationship Properties dialog, on
// the relationships step's tool bar and in the query file.
inline constexpr int kInnerJoinKind = 1020;
inline constexpr int kLeftOuterJoinKind = 1051;
inline constexpr int kRightOuterJoinKind = 1052;

class CFieldJoin {
 public:
  CFieldJoin() = default;
  // Takes ownership of both fields (private copies that keep their table).
  CFieldJoin(CJoinSet* editor, CSQLField* first, CSQLField* second);
  CFieldJoin(const CFieldJoin&) = delete;
  CFieldJoin& operator=(const CFieldJoin&) = delete;
  virtual ~CFieldJoin();

  virtual int DrawLeftArrowHead(CDC* dc, int x, int y);
  virtual int DrawRightArrowHead(CDC* dc, int x, int y);
  virtual int DrawArrowAtRight(CDC* dc, bool selected);
  virtual int DrawArrowAtLeft(CDC* dc, bool selected);
  virtual int GetKindId() const = 0;
  // Appends the join's piece of the command text; the base appends nothing.
  virtual int AppendClause(CODBCSession* session, QString& text) const;
  virtual int Draw(CDC* dc, bool selected) = 0;

  CSQLField* GetFirstField() const { return m_pFirstField; }
  CSQLField* GetSecondField() const { return m_pSecondField; }
  // Setting does not delete the field it replaces.
  void SetFirstField(CSQLField* field) { m_pFirstField = field; }
  void SetSecondField(CSQLField* field) { m_pSecondField = field; }
  CJoinSet* GetEditor() const { return m_pEditor; }
  void SetEditor(CJoinSet* editor) { m_pEditor = editor; }

  // The ends of the line in the editor's client coordinates; true when the
  // second field's table window is the left one. False, with both points
  // left alone, when a table window is missing.
  bool CalcEndPoints(Point& leftEnd, Point& rightEnd) const;
  // Whether a point in the drawing's logical coordinates lies on the line.
  bool HitTest(int x, int y) const;
  Point GetLeftEnd() const { return m_ptLeftEnd; }
  Point GetRightEnd() const { return m_ptRightEnd; }
  // Sets the stored (logical) ends, as drawing does.
  void SetEnds(Point leftEnd, Point rightEnd) {
    m_ptLeftEnd = leftEnd;
    m_ptRightEnd = rightEnd;
    m_bEndsSet = true;
  }

  // "table reference": quoted name, a blank and the quoted correlation name.
  static QString TableReference(const CSQLTable* table);

 protected:
  // Computes the ends and stores them in the DC's logical coordinates;
  // false when there is nothing to draw yet (a window missing before the
  // first drawing). secondOnLeft is the orientation last found.
  bool PrepareEnds(CDC* dc, bool& secondOnLeft);
  int ThinWidth(bool selected) const { return selected ? 2 : 1; }
  virtual int ThickWidth(bool selected) const { return selected ? 6 : 3; }

  CJoinSet* m_pEditor = nullptr;
  Point m_ptRightEnd;
  Point m_ptLeftEnd;
  CSQLField* m_pSecondField = nullptr;
  CSQLField* m_pFirstField = nullptr;
  bool m_bEndsSet = false;
  bool m_bSecondOnLeft = false;
};

class CInnerJoin : public CFieldJoin {
 public:
  using CFieldJoin::CFieldJoin;
  int GetKindId() const override { return kInnerJoinKind; }
  int AppendClause(CODBCSession* session, QString& text) const override;
  int Draw(CDC* dc, bool selected) override;

 protected:
  int ThickWidth(bool selected) const override { return selected ? 4 : 3; }
};

class CLeftOuterJoin : public CFieldJoin {
 public:
  using CFieldJoin::CFieldJoin;
  int GetKindId() const override { return kLeftOuterJoinKind; }
  int AppendClause(CODBCSession* session, QString& text) const override;
  int Draw(CDC* dc, bool selected) override;
};

class CRightOuterJoin : public CFieldJoin {
 public:
  using CFieldJoin::CFieldJoin;
  int GetKindId() const override { return kRightOuterJoinKind; }
  int AppendClause(CODBCSession* session, QString& text) const override;
  int Draw(CDC* dc, bool selected) override;
};

// A new join of a kind over the two fields; null for an unknown kind id.
CFieldJoin* MakeJoinOfKind(int kind, CJoinSet* editor, CSQLField* first, CSQLField* second);
// The kind id by class, as the editor's dialog shows it: any outer join
// that is not a right outer join counts as left.
int JoinKindOf(const CFieldJoin* join);
bool IsInnerJoin(const CFieldJoin* join);

}  // namespace vorrel
