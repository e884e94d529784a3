/*
 * Drives a tree control that allows several selected items with simulated mouse and key events.
 * The fixture shows a small tree, finds items by their labels and logs the control's signals as
 * short strings, so a test can compare a selection or a run of signals as plain text. The
 * control's timers are swapped for manual ones that a test fires by hand. The tests cover clicks,
 * keys, collapsing, walking, ranges, the order of signals, label editing and an empty tree.
 */
#include "windows/widgets/tree_ctrl_ex.h"

#include "windows/widgets/manual_control_timers.h"
#include "windows/widgets/mouse_events.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// A
//   A1
//   A2
// B
//   B1
// C
class TreeCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&m_dialog);
    m_tree = new CTreeCtrlEx(&m_dialog);
    layout->addWidget(m_tree);
    for (const char* name : {"A", "B", "C"}) Add(nullptr, name);
    // The parents must be in m_items by now: operator[] would insert a null for a missing name,
    // and Add would then make the child a top-level item.
    Add(m_items["A"], "A1");
    Add(m_items["A"], "A2");
    Add(m_items["B"], "B1");
    m_tree->expandAll();
    auto timers = std::make_unique<ManualControlTimers>();
    // Ownership moves to the tree two steps on, so the raw pointer is taken first and is valid
    // only while the tree keeps the timers.
    m_timers = timers.get();
    m_tree->SetTimers(std::move(timers));
    connect();
    m_dialog.resize(300, 400);
    m_dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    // The caret on the first item and nothing selected, however the focus
    // came to the tree.
    m_tree->setCurrentItem(m_items["A"]);
    m_tree->DeselectAll();
    // Moving the caret and deselecting may send signals; dropping them lets each test's log start
    // empty.
    m_notices.clear();
  }
  void Add(QTreeWidgetItem* parent, const char* name) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, QString::fromLatin1(name));
    m_items[name] = item;
  }
  void connect() {
    QObject::connect(m_tree, &CTreeCtrlEx::SelectionChanging,
                     [this](QTreeWidgetItem* item, const QPoint&) { m_notices.append("changing " + Name(item)); });
    QObject::connect(m_tree, &CTreeCtrlEx::SelectionChanged, [this](QTreeWidgetItem* old, QTreeWidgetItem* now) {
      m_notices.append("changed " + Name(old) + ">" + Name(now));
    });
    QObject::connect(m_tree, &CTreeCtrlEx::BeginDrag,
                     [this](QTreeWidgetItem* item, const QPoint&) { m_notices.append("drag " + Name(item)); });
    QObject::connect(m_tree, &CTreeCtrlEx::KeyDown, [this](int key) {
      m_notices.append(QStringLiteral("key %1").arg(key == Qt::Key_Up ? "up" : "down"));
    });
  }
  // A null item reads as "-", so "changed ->B1" means no old item and B1 as the new one.
  static QString Name(QTreeWidgetItem* item) { return item ? item->text(0) : QStringLiteral("-"); }
  // Mouse events go to the viewport, where a Qt scroll area receives them; keys go to the tree
  // itself.
  QWidget* Area() const { return m_tree->viewport(); }
  // A point on the item's label.
  QPoint On(const char* name) const {
    // The item must be in view, as one under a collapsed parent has an empty rectangle. at()
    // throws for an unknown name, where operator[] would add a null.
    const QRect rect = m_tree->visualItemRect(m_items.at(name));
    return QPoint(rect.left() + 4, rect.center().y());
  }
  void ClickOn(const char* name, Qt::KeyboardModifiers keys = Qt::NoModifier) { Click(Area(), On(name), keys); }
  // The selected items, visible ones only, in order.
  QString Selected() const {
    QStringList names;
    for (QTreeWidgetItem* item = m_tree->GetFirstSelectedItem(); item; item = m_tree->GetNextSelectedItem(item))
      names.append(item->text(0));
    return names.join(QLatin1Char(' '));
  }

  QDialog m_dialog;
  CTreeCtrlEx* m_tree = nullptr;
  ManualControlTimers* m_timers = nullptr;
  std::map<std::string, QTreeWidgetItem*> m_items;
  QStringList m_notices;
};

}  // namespace

TEST_F(TreeCtrlExTest, ClicksSelectAsInAList) {
  ClickOn("A");
  ClickOn("B1", Qt::ControlModifier);
  EXPECT_EQ(Selected(), "A B1");
  // The Ctrl-click on B1 did not move the anchor: from B1 the range would be "A2 B B1".
  ClickOn("A2", Qt::ShiftModifier);  // from the anchor A
  EXPECT_EQ(Selected(), "A A1 A2");
  EXPECT_EQ(m_tree->currentItem(), m_items["A2"]);
  ClickOn("C");
  EXPECT_EQ(Selected(), "C");
  EXPECT_EQ(m_tree->GetSelectedCount(), 1u);
}

TEST_F(TreeCtrlExTest, EdgeCasesOfTheSelectionRules) {
  // A case runs its steps on the fixture's tree, then the visible selection and the caret are
  // compared. The steps begin with a plain click, which sets both anew, so no case depends on the
  // one before.
  struct Case {
    const char* name;
    std::function<void()> steps;
    QString selected;
    QString caret;
  };
  const Case cases[] = {
      {"Ctrl-click on the only selected item",
       [&] {
         ClickOn("B");
         ClickOn("B", Qt::ControlModifier);
       },
       "", "B"},
      {"Down at the last item with several selected",
       [&] {
         // The range is A2 B B1 C with the caret on C. No item follows, yet Down still drops the
         // whole selection and leaves the caret.
         ClickOn("A2");
         ClickOn("C", Qt::ShiftModifier);
         QTest::keyClick(m_tree, Qt::Key_Down);
       },
       "", "C"},
      {"press and release on a selected item",
       [&] {
         ClickOn("A");
         ClickOn("B", Qt::ControlModifier);
         ClickOn("C", Qt::ControlModifier);
         // A press on a selected item may begin a drag, so the selection shrinks to B only with
         // the release.
         ClickOn("B");
       },
       "B", "B"},
      {"press on a selected item and a drag beyond the drag distance",
       [&] {
         ClickOn("A");
         ClickOn("B", Qt::ControlModifier);
         ClickOn("C", Qt::ControlModifier);
         const QPoint start = On("B");
         Press(Area(), start);
         // One pixel past the drag distance makes it a drag, so the release reduces nothing. The
         // caret stays on C, where the last Ctrl-click put it.
         MoveHeld(Area(), start + QPoint(QApplication::startDragDistance() + 1, 0));
         Release(Area(), start + QPoint(QApplication::startDragDistance() + 1, 0));
       },
       "A B C", "C"},
      {"a press moved within the drag distance is still a click",
       [&] {
         ClickOn("A");
         ClickOn("B", Qt::ControlModifier);
         const QPoint start = On("B");
         Press(Area(), start);
         // Exactly the drag distance is not yet a drag: with a distance of 10, a move of 10 pixels
         // is a click and 11 a drag.
         MoveHeld(Area(), start + QPoint(QApplication::startDragDistance(), 0));
         Release(Area(), start + QPoint(QApplication::startDragDistance(), 0));
       },
       "B", "B"},
      {"a right click keeps a multiple selection",
       [&] {
         ClickOn("A");
         ClickOn("B", Qt::ControlModifier);
         Click(Area(), On("C"), Qt::NoModifier, Qt::RightButton);
       },
       "A B", "B"},
      {"a right click with one selected item moves the caret",
       [&] {
         ClickOn("A");
         Click(Area(), On("C"), Qt::NoModifier, Qt::RightButton);
       },
       "C", "C"},
      {"Shift with Up inside a range shrinks it by the old caret",
       [&] {
         ClickOn("A1");
         ClickOn("B1", Qt::ShiftModifier);
         // The range A1 A2 B B1 has its caret on B1; Up moves the caret to B and deselects B1, the
         // item it left.
         QTest::keyClick(m_tree, Qt::Key_Up, Qt::ShiftModifier);
       },
       "A1 A2 B", "B"},
      {"Shift with Down extends the range",
       [&] {
         ClickOn("A1");
         QTest::keyClick(m_tree, Qt::Key_Down, Qt::ShiftModifier);
         QTest::keyClick(m_tree, Qt::Key_Down, Qt::ShiftModifier);
       },
       "A1 A2 B", "B"},
      {"Down without Shift moves a single selection",
       [&] {
         ClickOn("A1");
         ClickOn("B", Qt::ControlModifier);
         // A1 and B are selected; Down goes from the caret B to B1 and selects it alone.
         QTest::keyClick(m_tree, Qt::Key_Down);
       },
       "B1", "B1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_tree->DeselectAll();
    c.steps();
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Name(m_tree->currentItem()), c.caret);
  }
}

TEST_F(TreeCtrlExTest, CollapsingDeselectsHiddenItemsAndTheCountIgnoresThem) {
  ClickOn("A1");
  ClickOn("B1", Qt::ControlModifier);
  ClickOn("A", Qt::ControlModifier);
  EXPECT_EQ(m_tree->GetSelectedCount(), 3u);
  m_items["A"]->setExpanded(false);
  EXPECT_FALSE(m_items["A1"]->isSelected());
  EXPECT_EQ(Selected(), "A B1");
  // A selected item under a collapsed parent is never counted.
  m_items["A2"]->setSelected(true);
  EXPECT_EQ(m_tree->GetSelectedCount(), 2u);
  m_items["A"]->setExpanded(true);
  // These are A, A2 and B1. A count of 4 would mean that A1 had kept its selection through the
  // collapse.
  EXPECT_EQ(m_tree->GetSelectedCount(), 3u);
}

TEST_F(TreeCtrlExTest, WholeTreeNextItemWalksInPreOrder) {
  // With A collapsed, kNextInTree must still go down into A1, while kNextVisible passes on to B.
  m_items["A"]->setExpanded(false);
  const std::pair<const char*, const char*> cases[] = {{"A", "A1"}, {"A1", "A2"}, {"A2", "B"},
                                                       {"B", "B1"}, {"B1", "C"},  {"C", nullptr}};
  for (const auto& [from, next] : cases)
    EXPECT_EQ(m_tree->GetNextItem(m_items[from], CTreeCtrlEx::kNextInTree), next ? m_items[next] : nullptr) << from;
  // The other codes keep to the visible tree.
  EXPECT_EQ(m_tree->GetNextItem(m_items["A"], CTreeCtrlEx::kNextVisible), m_items["B"]);
  EXPECT_EQ(m_tree->GetNextItem(m_items["B1"], CTreeCtrlEx::kParent), m_items["B"]);
  EXPECT_EQ(m_tree->GetNextItem(nullptr, CTreeCtrlEx::kRoot), m_items["A"]);
}

TEST_F(TreeCtrlExTest, SelectRangeFromEitherEndAndIntoACollapsedBranch) {
  // The ends may come in either order; the second one gets the caret.
  EXPECT_TRUE(m_tree->SelectRange(m_items["B1"], m_items["A1"]));
  EXPECT_EQ(Selected(), "A1 A2 B B1");
  EXPECT_EQ(m_tree->currentItem(), m_items["A1"]);
  m_items["A"]->setExpanded(false);
  // The first end hidden: everything from the other one to the last visible
  // item. (A hidden caret would be brought into view.)
  EXPECT_TRUE(m_tree->SelectRange(m_items["A2"], m_items["B"]));
  EXPECT_EQ(Selected(), "B B1 C");
  EXPECT_EQ(m_tree->currentItem(), m_items["B"]);
  EXPECT_FALSE(m_items["A"]->isExpanded());
  // Both ends are hidden, which leaves no visible item to start from, so the call reports failure.
  EXPECT_FALSE(m_tree->SelectRange(m_items["A1"], m_items["A2"]));
}

TEST_F(TreeCtrlExTest, TheOwnerHearsOneChangePerClickAndKey) {
  ClickOn("A");
  ClickOn("C", Qt::ShiftModifier);
  ClickOn("B", Qt::ControlModifier);
  QTest::keyClick(m_tree, Qt::Key_Up, Qt::ShiftModifier);
  Press(Area(), On("A"));
  MoveHeld(Area(), On("A") + QPoint(0, 30));
  Release(Area(), On("A") + QPoint(0, 30));
  // Plain and Shift clicks log one change; the Ctrl-click logs a "changing" before it. The first
  // entry is A>A because SetUp left the caret on A. The key logs its change before itself, and the
  // dragged press adds only "drag A", with no change on release.
  EXPECT_EQ(m_notices, (QStringList{"changed A>A", "changed A>C", "changing B", "changed C>B", "changed ->B1", "key up",
                                    "drag A"}));
}

TEST_F(TreeCtrlExTest, AClickOnTheCaretsLabelEditsItAfterTheDoubleClickTime) {
  m_tree->SetEditLabels(true);
  ClickOn("B");
  // The first click only brings the caret to B; this one hits the item that already has it and so
  // starts the timer.
  ClickOn("B");
  EXPECT_TRUE(m_tree->IsEditPending());
  EXPECT_EQ(m_timers->GetInterval(CTreeCtrlEx::kEditTimer), QApplication::doubleClickInterval());
  ASSERT_TRUE(m_timers->FireTimer(CTreeCtrlEx::kEditTimer));
  EXPECT_FALSE(m_timers->running.contains(CTreeCtrlEx::kEditTimer));
  EXPECT_TRUE(m_tree->findChild<QLineEdit*>());
  QTest::keyClick(m_tree->findChild<QLineEdit*>(), Qt::Key_Escape);

  // A double click in time leaves the label alone.
  ClickOn("C");
  ClickOn("C");
  // The second click on C starts the wait for an edit again; the double click cancels it, so no
  // timer is left to fire.
  SendMouse(Area(), QEvent::MouseButtonDblClick, On("C"), Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(m_tree->IsEditPending());
  EXPECT_FALSE(m_timers->FireTimer(CTreeCtrlEx::kEditTimer));
}

TEST_F(TreeCtrlExTest, AnEmptyTreeTakesEveryKeyAndClick) {
  m_tree->clear();
  // Clearing the tree deletes its items, so the pointers in the map would dangle.
  m_items.clear();
  for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)})
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_Left, Qt::Key_Right, Qt::Key_Space})
      QTest::keyClick(m_tree, key, keys);
  for (Qt::KeyboardModifiers keys :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)})
    Click(Area(), QPoint(20, 20), keys);
  Click(Area(), QPoint(20, 20), Qt::NoModifier, Qt::RightButton);
  SendMouse(Area(), QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
  m_timers->FireTimer(CTreeCtrlEx::kEditTimer);
  EXPECT_EQ(m_tree->GetSelectedCount(), 0u);
  EXPECT_EQ(m_tree->GetFirstSelectedItem(), nullptr);
  EXPECT_EQ(m_tree->GetNextItem(nullptr, CTreeCtrlEx::kNextInTree), nullptr);
  EXPECT_FALSE(m_tree->SelectRange(nullptr, nullptr));
}
