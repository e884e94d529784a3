// The joins of a query without windows: the command-text pieces of each
// kind, the rules by which the join set grows, changes and shrinks under
// the data source's outer-join capabilities, the joins proposed on matching
// field names, and the geometry of a join line (ends, hit band, strokes).

#include "engine/platform/recording_dc.h"
#include "querywizard/catalog_rows.h"
#include "querywizard/join_set.h"
#include "querywizard/odbc_session.h"
#include "querywizard/sql_table.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

constexpr qint16 kTestInteger = 4;

// Answers the questions from a script and records every text.
class ScriptedJoinNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { texts << text; }
  void Beep() override {}
  bool AskYesNo(const QString& text) override {
    texts << text;
    return answers.isEmpty() ? true : answers.takeFirst();
  }
  QStringList texts;
  QList<bool> answers;
};

// A join set whose table windows are rectangles the test places.
class TestJoinSet : public CJoinSet {
 public:
  bool GetTableWindowRect(const CSQLTable* table, Rect& screen) const override {
    if (!table || !windows.contains(table->GetName())) return false;
    screen = windows.value(table->GetName());
    return true;
  }
  bool GetFieldRowRect(const CSQLField* field, Rect& screen) const override {
    if (!rows.contains(field->GetName())) return false;
    screen = rows.value(field->GetName());
    return true;
  }
  Point ScreenToClient(Point p) const override { return Point(p.x - 100, p.y - 50); }
  int GetTableWndCount() const override { return windowCount; }
  CSQLTables GetSelectedTables() const override { return selected; }
  CSQLTable* LookUpTable(const QString& name) const override {
    for (CSQLTable* table : catalog)
      if (table->GetName().compare(name, Qt::CaseInsensitive) == 0) return table;
    return nullptr;
  }

  QHash<QString, Rect> windows;
  QHash<QString, Rect> rows;
  int windowCount = 2;
  CSQLTables selected;
  CSQLTables catalog;
};

class JoinSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session.m_strQuoteChar = QStringLiteral("\"");
    m_session.m_nCorrelationName = 2;
    m_set.SetNotice(&m_notice);
  }
  CSQLTable* AddTable(const QString& name, const QString& owner = QString()) {
    TableCatalogRow row;
    row.tableName = name;
    row.owner = owner;
    m_tables.push_back(std::make_unique<CSQLTable>(row));
    CSQLTable* table = m_tables.back().get();
    table->SetSession(&m_session);
    table->SetCorrelationName(QStringLiteral("T%1").arg(m_tables.size()));
    m_set.catalog.append(table);
    m_set.selected.append(table);
    return table;
  }
  CSQLField* AddField(CSQLTable* table, const QString& column, qint16 type = kTestInteger) {
    ColumnCatalogRow row;
    row.columnName = column;
    row.dataType = type;
    auto* field = new CSQLField(table, row);
    field->SetSession(&m_session);
    table->AddChild(field);
    return field;
  }
  CFieldJoin* Join(int kind, const CSQLField* a, const CSQLField* b) {
    return MakeJoinOfKind(kind, &m_set, new CSQLField(*a), new CSQLField(*b));
  }
  QString Text(int id) const { return LoadResourceString(id); }

  CODBCSession m_session;
  std::vector<std::unique_ptr<CSQLTable>> m_tables;
  ScriptedJoinNotice m_notice;
  TestJoinSet m_set;
};

TEST_F(JoinSetTest, EachKindWritesItsPieceAndTheClausesJoinThem) {
  CSQLTable* orders = AddTable(QStringLiteral("orders"), QStringLiteral("public"));
  CSQLTable* items = AddTable(QStringLiteral("line \"items\""), QStringLiteral("public"));
  CSQLField* id = AddField(orders, QStringLiteral("id"));
  CSQLField* order = AddField(items, QStringLiteral("order id"));
  CSQLField* code = AddField(orders, QStringLiteral("code"));
  CSQLField* itemCode = AddField(items, QStringLiteral("code"));
  const QString ordersRef = QStringLiteral("\"orders\" \"T1\"");
  const QString itemsRef = QStringLiteral("\"line \"\"items\"\"\" \"T2\"");
  const struct {
    int kind;
    QString text;
  } cases[] = {
      {kInnerJoinKind, QStringLiteral("\"T1\".\"id\" = \"T2\".\"order id\" ")},
      {kLeftOuterJoinKind, "{ oj " + ordersRef + " LEFT OUTER JOIN " + itemsRef +
                               " ON \"T1\".\"id\" = \"T2\".\"order id\" } "},
      // The right outer join is the left form with the sides exchanged.
      {kRightOuterJoinKind, "{ oj " + itemsRef + " LEFT OUTER JOIN " + ordersRef +
                                " ON \"T2\".\"order id\" = \"T1\".\"id\" } "},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CFieldJoin> join(Join(c.kind, id, order));
    QString text;
    EXPECT_EQ(join->AppendClause(&m_session, text), 0);
    EXPECT_EQ(text, c.text) << c.kind;
    EXPECT_EQ(join->GetKindId(), c.kind);
  }

  // Two inner joins: both conditions joined by " and "; FROM lists every
  // table, owner-qualified, each behind a blank.
  m_set.SetOuterJoinCaps(kOjInner | kOjLeft);
  m_set.AddProposedJoin(Join(kInnerJoinKind, id, order));
  m_set.AddProposedJoin(Join(kInnerJoinKind, code, itemCode));
  QString where, from;
  m_set.BuildJoinClauses(&m_session, where, from);
  EXPECT_EQ(where, QStringLiteral("\"T1\".\"id\" = \"T2\".\"order id\"  and \"T1\".\"code\" = \"T2\".\"code\" "));
  EXPECT_EQ(from, QStringLiteral(" FROM  \"public\".\"orders\" \"T1\",\r\n \"public\".\"line \"\"items\"\"\" \"T2\""));
  // An outer join: FROM holds its escape alone.
  m_set.ChangeJoinType(m_set.GetUserJoins().at(1), kLeftOuterJoinKind, true);
  where.clear();
  from.clear();
  m_set.BuildJoinClauses(&m_session, where, from);
  EXPECT_EQ(where, QStringLiteral("\"T1\".\"id\" = \"T2\".\"order id\" "));
  EXPECT_EQ(from, " FROM { oj " + ordersRef + " LEFT OUTER JOIN " + itemsRef +
                      " ON \"T1\".\"code\" = \"T2\".\"code\" } ");
}

TEST_F(JoinSetTest, ProposedJoinsAreAddedMergedOrRefusedByTheDataSourcesCapabilities) {
  CSQLTable* a = AddTable(QStringLiteral("a"));
  CSQLTable* b = AddTable(QStringLiteral("b"));
  CSQLField* a1 = AddField(a, QStringLiteral("x"));
  CSQLField* b1 = AddField(b, QStringLiteral("x"));
  CSQLField* a2 = AddField(a, QStringLiteral("y"));
  CSQLField* b2 = AddField(b, QStringLiteral("y"));
  CSQLField* a3 = AddField(a, QStringLiteral("z"));
  CSQLField* b3 = AddField(b, QStringLiteral("z"));
  // Each case: capabilities, the kinds already there (user joins on x and
  // y), then a drop on z; the user joins after it and the message.
  const struct {
    int caps;
    QList<int> before;
    int userJoinsAfter;
    int message;
  } cases[] = {
      {0, {kLeftOuterJoinKind}, 1, 3173},            // an inner drop beside an outer join
      {kOjLeft, {kInnerJoinKind}, 2, 0},             // inner beside inner
      {kOjInner, {kLeftOuterJoinKind}, 2, 0},        // the data source allows everything
      {kOjLeft, {kLeftOuterJoinKind, kRightOuterJoinKind}, 2, 3173},  // an inner drop beside two outer joins
  };
  const CSQLField* pairs[][2] = {{a1, b1}, {a2, b2}};
  for (const auto& c : cases) {
    m_set.RemoveAllJoins();
    m_notice.texts.clear();
    m_set.SetOuterJoinCaps(kOjInner);
    for (qsizetype i = 0; i < c.before.size(); ++i)
      m_set.AddProposedJoin(Join(c.before[i], pairs[i][0], pairs[i][1]));
    m_set.SetOuterJoinCaps(c.caps);
    m_set.AddProposedJoin(Join(kInnerJoinKind, a3, b3));
    EXPECT_EQ(m_set.GetUserJoins().size(), c.userJoinsAfter) << c.caps;
    EXPECT_EQ(m_notice.texts, c.message ? QStringList{Text(c.message)} : QStringList()) << c.caps;
  }
  // Two outer joins: neither may become inner.
  EXPECT_EQ(m_set.ChangeJoinType(m_set.GetUserJoins().at(0), kInnerJoinKind, true), nullptr);
  EXPECT_EQ(m_notice.texts.last(), Text(3174));
  EXPECT_EQ(m_set.GetUserJoins().at(0)->GetKindId(), kLeftOuterJoinKind);

  // A drop on a pair an automatic join ties (either direction) confirms it;
  // on a pair a user join ties it changes nothing, the selection included.
  m_set.RemoveAllJoins();
  m_set.selected = {a};
  m_set.AutoJoinTable(a);
  m_set.selected = {a, b};
  m_set.AutoJoinTable(b);
  ASSERT_EQ(m_set.GetAutoJoins().size(), 3);
  CFieldJoin* automatic = m_set.GetAutoJoins().at(1);
  m_set.AddProposedJoin(Join(kInnerJoinKind, a2, b2));
  EXPECT_EQ(m_set.GetUserJoins(), JoinList{automatic});
  EXPECT_EQ(m_set.GetSelectedJoin(), automatic);
  m_set.SelectJoin(m_set.GetAutoJoins().at(0));
  m_set.AddProposedJoin(Join(kInnerJoinKind, b2, a2));
  EXPECT_EQ(m_set.GetUserJoins(), JoinList{automatic});
  EXPECT_EQ(m_set.GetSelectedJoin(), m_set.GetAutoJoins().at(0));
  EXPECT_EQ(m_set.GetTotalJoinCount(), 3);
}

TEST_F(JoinSetTest, KindChangesAskConvertOrRefuseAndDeletingHidesANamesakeJoin) {
  CSQLTable* a = AddTable(QStringLiteral("a"));
  CSQLTable* b = AddTable(QStringLiteral("b"));
  CSQLField* ax = AddField(a, QStringLiteral("x"));
  CSQLField* bx = AddField(b, QStringLiteral("x"));
  CSQLField* ay = AddField(a, QStringLiteral("y"));
  CSQLField* bz = AddField(b, QStringLiteral("z"));
  m_set.SetOuterJoinCaps(kOjLeft | kOjRight);
  m_set.AddProposedJoin(Join(kInnerJoinKind, ax, bx));
  CFieldJoin* first = m_set.GetSelectedJoin();
  // One inner join alone may become outer; the new join takes its place
  // and the selection.
  CFieldJoin* outer = m_set.ChangeJoinType(first, kLeftOuterJoinKind, true);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(m_set.GetUserJoins(), JoinList{outer});
  EXPECT_EQ(m_set.GetSelectedJoin(), outer);
  EXPECT_EQ(outer->GetKindId(), kLeftOuterJoinKind);

  // A second join set to an outer kind asks to convert the first: No keeps
  // both, Yes converts the first to inner (refused beside an outer join
  // without OJ-inner, so it is accepted with OJ-inner only).
  m_set.SetOuterJoinCaps(kOjInner | kOjLeft);
  m_set.AddProposedJoin(Join(kInnerJoinKind, ay, bz));
  CFieldJoin* second = m_set.GetSelectedJoin();
  m_notice.answers = {false};
  EXPECT_EQ(m_set.ChangeJoinType(second, kRightOuterJoinKind, true), nullptr);
  EXPECT_EQ(m_set.GetUserJoins(), (JoinList{outer, second}));
  m_notice.answers = {true};
  CFieldJoin* right = m_set.ChangeJoinType(second, kRightOuterJoinKind, true);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(m_set.GetUserJoins().at(0)->GetKindId(), kInnerJoinKind);
  EXPECT_EQ(m_notice.texts.last(), Text(3164));

  // Three tables: the outer join is converted with one message.
  m_notice.texts.clear();
  m_set.windowCount = 3;
  m_set.ConvertOuterJoinsIfManyTables();
  EXPECT_EQ(m_notice.texts, QStringList{Text(3165)});
  EXPECT_EQ(m_set.GetUserJoins().at(1)->GetKindId(), kInnerJoinKind);
  // ...and no outer kind may be asked for.
  EXPECT_EQ(m_set.ChangeJoinType(m_set.GetUserJoins().at(0), kLeftOuterJoinKind, true), nullptr);
  EXPECT_EQ(m_notice.texts.last(), Text(3161));
  m_set.windowCount = 2;

  // Without OJ-inner, two inner joins refuse an outer kind for a third.
  m_set.SetOuterJoinCaps(kOjLeft);
  CSQLField* az = AddField(a, QStringLiteral("w"));
  CSQLField* bw = AddField(b, QStringLiteral("w"));
  m_set.SetOuterJoinCaps(kOjInner);
  m_set.AddProposedJoin(Join(kInnerJoinKind, az, bw));
  m_set.SetOuterJoinCaps(kOjLeft);
  EXPECT_EQ(m_set.ChangeJoinType(m_set.GetSelectedJoin(), kLeftOuterJoinKind, true), nullptr);
  EXPECT_EQ(m_notice.texts.last(), Text(3173));

  // Deleting the namesake join x = x while Auto Join is off hides it; Auto
  // Join on shows it again. The join y = z goes for good.
  m_set.SetAutoJoin(false);
  m_set.SelectJoin(m_set.GetUserJoins().at(0));
  m_set.DeleteSelectedJoin();
  EXPECT_EQ(m_set.GetSelectedJoin(), nullptr);
  EXPECT_EQ(m_set.GetJoinCount(), 2);
  EXPECT_EQ(m_set.GetTotalJoinCount(), 3);
  m_set.SelectJoin(m_set.GetUserJoins().at(0));
  m_set.DeleteSelectedJoin();
  m_set.SetAutoJoin(true);
  EXPECT_EQ(m_set.GetJoinCount(), 2);
  EXPECT_EQ(m_set.GetAutoJoins().size(), 1);
}

TEST_F(JoinSetTest, AutoJoinOnAnOuterJoinBesideAutomaticInnerJoinsAsksToConvert) {
  CSQLTable* a = AddTable(QStringLiteral("a"));
  CSQLTable* b = AddTable(QStringLiteral("b"));
  AddField(a, QStringLiteral("k"));
  AddField(b, QStringLiteral("k"));
  CSQLField* ay = AddField(a, QStringLiteral("y"));
  CSQLField* bz = AddField(b, QStringLiteral("z"));
  m_set.SetOuterJoinCaps(kOjLeft);
  m_set.SetAutoJoin(false);
  m_set.AutoJoinTable(b);
  ASSERT_EQ(m_set.GetAutoJoins().size(), 1);
  m_set.AddProposedJoin(Join(kInnerJoinKind, ay, bz));
  ASSERT_NE(m_set.ChangeJoinType(m_set.GetSelectedJoin(), kLeftOuterJoinKind, true), nullptr);
  m_notice.answers = {false};
  EXPECT_FALSE(m_set.SetAutoJoin(true));
  EXPECT_FALSE(m_set.GetAutoJoin());
  EXPECT_EQ(m_set.GetUserJoins().at(0)->GetKindId(), kLeftOuterJoinKind);
  m_notice.answers = {true};
  m_set.SetAutoJoin(true);
  EXPECT_TRUE(m_set.GetAutoJoin());
  EXPECT_EQ(m_set.GetUserJoins().at(0)->GetKindId(), kInnerJoinKind);
  EXPECT_EQ(m_notice.texts, (QStringList{Text(3175), Text(3175)}));
}

TEST_F(JoinSetTest, AutomaticJoinsChainNamesakesOfOneTypeClass) {
  CSQLTable* a = AddTable(QStringLiteral("a"));
  CSQLTable* b = AddTable(QStringLiteral("b"));
  CSQLTable* c = AddTable(QStringLiteral("c"));
  AddField(a, QStringLiteral("id"));
  AddField(a, QStringLiteral("Name"), kSqlChar);
  AddField(b, QStringLiteral("id"));
  AddField(b, QStringLiteral("name"), kSqlVarchar);  // differs in case only
  AddField(b, QStringLiteral("Name"), kSqlVarchar);  // CHAR joins VARCHAR
  AddField(c, QStringLiteral("id"));
  AddField(c, QStringLiteral("note"));
  m_set.selected = {a};
  m_set.AutoJoinTable(a);  // a single table: nothing to join
  EXPECT_EQ(m_set.GetTotalJoinCount(), 0);
  m_set.selected = {a, b};
  m_set.AutoJoinTable(b);
  m_set.selected = {a, b, c};
  m_set.AutoJoinTable(c);
  QStringList joins;
  for (const CFieldJoin* join : m_set.GetAutoJoins())
    joins << join->GetFirstField()->GetQualifiedName() + "=" + join->GetSecondField()->GetQualifiedName();
  // c's id joins b's, the last one entered, not a's.
  EXPECT_EQ(joins, (QStringList{"\"b\".\"id\"=\"a\".\"id\"", "\"b\".\"Name\"=\"a\".\"Name\"",
                                "\"c\".\"id\"=\"b\".\"id\""}));
  EXPECT_EQ(m_set.GetJoinCounts().value("b"), 3);
  EXPECT_FALSE(m_set.AutoJoinTable(nullptr));

  // b leaves: its joins go, a and c keep their fields for the name map, and
  // a new table d joins c's id.
  m_set.selected = {a, c};
  m_set.RemoveTableJoins(b);
  EXPECT_EQ(m_set.GetTotalJoinCount(), 0);
  EXPECT_EQ(m_set.GetJoinCounts().value("b"), 3);
  EXPECT_EQ(m_set.GetJoinCounts().value("c"), 0);
  CSQLTable* d = AddTable(QStringLiteral("d"));
  AddField(d, QStringLiteral("id"));
  m_set.AutoJoinTable(d);
  ASSERT_EQ(m_set.GetAutoJoins().size(), 1);
  EXPECT_EQ(m_set.GetAutoJoins().at(0)->GetSecondField()->GetQualifiedName(), "\"c\".\"id\"");
}

TEST_F(JoinSetTest, LineEndsFollowTheWindowsAndTheHitBandSurroundsTheLine) {
  CSQLTable* a = AddTable(QStringLiteral("a"));
  CSQLTable* b = AddTable(QStringLiteral("b"));
  CSQLField* ax = AddField(a, QStringLiteral("ax"));
  CSQLField* bx = AddField(b, QStringLiteral("bx"));
  m_set.windows = {{"a", Rect(100, 50, 200, 150)}, {"b", Rect(300, 60, 400, 160)}};
  m_set.rows = {{"ax", Rect(106, 80, 194, 96)}, {"bx", Rect(306, 200, 394, 216)}};  // bx scrolled out below
  std::unique_ptr<CFieldJoin> join(Join(kLeftOuterJoinKind, ax, bx));
  Point left, right;
  EXPECT_FALSE(join->CalcEndPoints(left, right));
  EXPECT_EQ(left, Point(100, 38));   // a's right edge, row middle, client coordinates
  EXPECT_EQ(right, Point(200, 110));  // pinned to b's bottom edge
  // A left outer join's head points at the second table: on the right,
  // then on the left once the windows change sides.
  RecordingDC dc;
  join->Draw(&dc, false);
  const Pen thin{PenStyle::Solid, 1, RGB(0, 0, 0)};
  const Pen thick{PenStyle::Solid, 3, RGB(0, 0, 0)};
  ASSERT_EQ(dc.Records().size(), 6u);
  EXPECT_EQ(dc.Records()[0].pen, thick);
  EXPECT_EQ(dc.Records()[0].points, (std::vector<Point>{{100, 38}, {106, 38}}));
  EXPECT_EQ(dc.Records()[1].pen, thin);
  EXPECT_EQ(dc.Records()[1].points, (std::vector<Point>{{106, 38}, {196, 110}}));
  EXPECT_EQ(dc.Records()[2].points, (std::vector<Point>{{196, 107}, {196, 114}}));  // 7 high at the base
  EXPECT_EQ(dc.Records()[5].points, (std::vector<Point>{{199, 110}, {199, 111}}));  // the tip, one pixel
  m_set.windows["b"] = Rect(0, 60, 80, 160);
  dc.Clear();
  join->Draw(&dc, true);
  ASSERT_EQ(dc.Records().size(), 6u);
  EXPECT_EQ(dc.Records()[0].points, (std::vector<Point>{{-16, 107}, {-16, 114}}));  // head at the left end
  EXPECT_EQ(dc.Records()[0].pen.width, 2);
  EXPECT_EQ(dc.Records()[5].pen.width, 6);  // selected outer: 6
  std::unique_ptr<CFieldJoin> inner(Join(kInnerJoinKind, ax, bx));
  dc.Clear();
  inner->Draw(&dc, true);
  ASSERT_EQ(dc.Records().size(), 3u);
  EXPECT_EQ(dc.Records()[0].pen.width, 4);
  EXPECT_EQ(dc.Records()[1].pen.width, 2);

  // The hit band: 4 pixels above and below a sloped line, and across a
  // vertical one, which must not divide by zero.
  const struct {
    Point left, right, probe;
    bool hit;
  } hits[] = {
      {{0, 0}, {100, 100}, {50, 50}, true},   {{0, 0}, {100, 100}, {50, 54}, true},
      {{0, 0}, {100, 100}, {50, 55}, false},  {{0, 0}, {100, 100}, {101, 100}, false},
      {{0, 100}, {100, 0}, {25, 75}, true},   {{0, 10}, {100, 10}, {60, 6}, true},
      {{20, 0}, {20, 80}, {23, 40}, true},    {{20, 0}, {20, 80}, {25, 40}, false},
      {{20, 0}, {20, 80}, {20, 90}, false},
  };
  for (const auto& h : hits) {
    join->SetEnds(h.left, h.right);
    EXPECT_EQ(join->HitTest(h.probe.x, h.probe.y), h.hit) << h.probe.x << "," << h.probe.y;
  }
}

}  // namespace
}  // namespace vorrel
