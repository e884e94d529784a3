#pragma once

// The joins of a query as the join editor holds them: the joins the editor
// proposed on matching field names and those the user made or confirmed,
// the selection, the Auto Join setting and the data source's outer-join
// capabilities, and the rules by which the set changes. The editor window
// derives from it and answers the hooks about its table windows; tests
// answer them without windows.

#include "engine/platform/geometry.h"
#include "querywizard/field_join.h"
#include "querywizard/sql_table.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vorrel {

class CODBCSession;
class QueryArchive;
class UserNotice;

// The outer-join capability bits of an ODBC data source.
inline constexpr int kOjLeft = 0x1;
inline constexpr int kOjRight = 0x2;
inline constexpr int kOjFull = 0x4;
inline constexpr int kOjInner = 0x20;

// What the support test answers when the data source refuses a kind.
inline constexpr int kInnerJoinsRefused = -100;
inline constexpr int kOuterJoinsRefused = -101;

using JoinList = QList<CFieldJoin*>;

class CJoinSet {
 public:
  CJoinSet();
  virtual ~CJoinSet();
  CJoinSet(const CJoinSet&) = delete;
  CJoinSet& operator=(const CJoinSet&) = delete;

  // --- Hooks the editor window answers --------------------------------------
  // The screen rectangle of the table's window; false when it has none.
  virtual bool GetTableWindowRect(const CSQLTable* table, Rect& screen) const;
  // The screen rectangle of the field's row in its table's window.
  virtual bool GetFieldRowRect(const CSQLField* field, Rect& screen) const;
  virtual Point ScreenToClient(Point screen) const { return screen; }
  virtual int GetTableWndCount() const { return 0; }
  // The tables of the query, in the order the retrieve list names them.
  virtual CSQLTables GetSelectedTables() const { return {}; }
  virtual void RepaintJoins() {}
  // The selection changed; the editor tells its page.
  virtual void OnSelectionChanged(CFieldJoin*) {}

  void SetJoinSession(CODBCSession* session) { m_pJoinSession = session; }
  CODBCSession* GetJoinSession() const { return m_pJoinSession; }
  void SetNotice(UserNotice* notice) { m_pNotice = notice; }

  // --- The join set -------------------------------------------------------
  int GetJoinCount() const;
  int GetTotalJoinCount() const { return int(m_autoJoins.size() + m_userJoins.size()); }
  bool CollectJoins(JoinList& inner, JoinList& outer) const;
  CFieldJoin* FindJoin(const CSQLField* x, const CSQLField* y) const;
  int CheckJoinSupport(const CFieldJoin* join, int kind) const;
  // Takes a proposed join (owned from here on) and adds, merges or refuses it.
  void AddProposedJoin(CFieldJoin* join, int kind = 0);
  CFieldJoin* ChangeJoinType(CFieldJoin* join, int kind, bool check);
  void ConvertOuterJoinsIfManyTables();
  bool SetAutoJoin(bool on);
  bool GetAutoJoin() const { return m_bAutoJoin; }
  void SetOuterJoinCaps(int caps) { m_nOuterJoinCaps = caps; }
  int GetOuterJoinCaps() const { return m_nOuterJoinCaps; }
  bool AutoJoinTable(CSQLTable* table);
  void RebuildFieldNameMap(const CSQLTable* except);
  CSQLTable* GetTableCopy(const CSQLTable* table);
  void RemoveTableJoins(const CSQLTable* table);
  void RemoveAllJoins();
  // The Delete key: the selected join goes, or is hidden among the
  // automatic joins while Auto Join is off.
  void DeleteSelectedJoin();

  CFieldJoin* SelectJoin(CFieldJoin* join);
  CFieldJoin* GetSelectedJoin() const { return m_pSelectedJoin; }
  // The join on the line at a logical point; an automatic join wins.
  CFieldJoin* HitTestJoinAt(Point logical) const;
  // Draws the shown joins in their order.
  void DrawJoins(CDC* dc);

  const JoinList& GetAutoJoins() const { return m_autoJoins; }
  const JoinList& GetUserJoins() const { return m_userJoins; }
  const QHash<QString, int>& GetJoinCounts() const { return m_joinCounts; }
  // The joins' record in a query file: the Auto Join setting, the
  // capabilities, the editor's drawing flag, both join lists and the join
  // count of each table. A join of an unknown kind is a damaged file.
  void Serialize(QueryArchive& ar, bool& doubleBuffer);

  // The join pieces of the command text: outer-join escapes in FROM (and
  // then nothing else), or every table; inner-join conditions for WHERE.
  void BuildJoinClauses(CODBCSession* session, QString& whereText, QString& fromText) const;
  // A message box with one of the library's texts.
  void ShowMessage(int textId) const;
  // A private copy of a field for a join; it keeps its table link.
  static CSQLField* CopyField(const CSQLField* field);

 protected:
  // The catalog's table of that name.
  virtual CSQLTable* LookUpTable(const QString& name) const;
  bool Ask(int textId) const;


 private:
  // Deletes a join whose fields are not kept elsewhere.
  static void DeleteJoin(CFieldJoin* join);
  void RemoveJoinsOfField(JoinList& list, const CSQLField* field);

  CODBCSession* m_pJoinSession = nullptr;
  UserNotice* m_pNotice = nullptr;
  QHash<QString, CSQLField*> m_fieldsByName;
  QHash<QString, CSQLTable*> m_tableCopies;
  CSQLFields m_detachedFields;
  QHash<QString, int> m_joinCounts;
  JoinList m_autoJoins;
  JoinList m_userJoins;
  CFieldJoin* m_pSelectedJoin = nullptr;
  bool m_bAutoJoin = true;
  int m_nOuterJoinCaps = 0;
};

}  // namespace vorrel
