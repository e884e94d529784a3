/*
 * Compares the box list's look-ups by script line with plain walks over the same list. LineLayer
 * builds a list from given line numbers and holds the walks, which return positions that At turns
 * into boxes. The random test asks both sides the same questions on rising and unordered lists.
 * The other tests change the list between look-ups, so that an answer from outdated data would
 * fail, and pin down the limits.
 */
#include "engine/model/box_line_index.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace vorrel {
namespace {

// The look-ups by script line against walks along the list, on lists whose
// lines rise (with repeats, as boxes built from one line do) and on lists
// whose lines do not.
struct LineLayer {
  DiagramModel model;
  // Bound to the model's own list, so model has to be declared before it.
  BoxList& list = *model.GetBoxList();

  explicit LineLayer(const std::vector<int>& lines) {
    for (int line : lines) {
      auto* box = new Box(QStringLiteral("box"));
      box->SetFirstScriptLine(line);
      list.AddBox(box);
    }
  }
  // Position -1 becomes null, which lets a walk that finds nothing be compared directly with a
  // look-up that returns null.
  Box* At(int n) { return n < 0 ? nullptr : list.GetAt(n); }
  int LastAtOrBefore(int line) {
    int found = -1;
    for (int n = 0; n < list.GetCount(); ++n)
      if (At(n)->GetFirstScriptLine() <= line) found = n;
    return found;
  }
  // The box whose line follows line most closely, the first of equals,
  // within 32,000 lines.
  int Nearest(int line) {
    int found = -1;
    for (int n = 0; n < list.GetCount() && line >= 0; ++n) {
      const int distance = At(n)->GetFirstScriptLine() - line;
      // The strict comparison of distances keeps the first of several equally near boxes.
      if (distance >= 0 && distance < 32000 && (found < 0 || distance < At(found)->GetFirstScriptLine() - line))
        found = n;
    }
    return found;
  }
  int FirstFrom(int from, const std::function<bool(int)>& accepts) {
    for (int n = std::max(from, 0); n < list.GetCount(); ++n)
      if (accepts(At(n)->GetFirstScriptLine())) return n;
    return -1;
  }
};

std::vector<int> RandomLines(std::mt19937& random, int count, bool rising) {
  std::uniform_int_distribution<int> step(0, 3);
  std::uniform_int_distribution<int> anywhere(-5, 4 * count);
  std::vector<int> lines;
  int line = 0;
  // A step of 0 repeats the previous line, which gives rising lists their duplicates; unordered
  // lists can also hold negative lines.
  for (int i = 0; i < count; ++i) lines.push_back(rising ? (line += step(random)) : anywhere(random));
  return lines;
}

TEST(BoxLineIndex, AnswersAsAWalkAlongTheListDoes) {
  std::mt19937 random(7);
  for (int round = 0; round < 24; ++round) {
    const bool rising = round % 2 == 0;
    // Sizes run from 1 to 530 boxes, rising in even rounds and unordered in odd ones.
    const int count = 1 + round * 23;
    LineLayer layer(RandomLines(random, count, rising));
    // Questions reach beyond both ends of the list's lines, and the positions below start before
    // the first box and go past the last.
    std::uniform_int_distribution<int> line(-8, 4 * count + 8);
    std::uniform_int_distribution<int> position(-1, count + 1);
    for (int q = 0; q < 200; ++q) {
      const int l = line(random);
      const int p = position(random);
      SCOPED_TRACE(testing::Message() << (rising ? "rising" : "unordered") << " line " << l << " from " << p);
      EXPECT_EQ(layer.list.FindBoxAtLine(l), layer.At(layer.LastAtOrBefore(l)));
      int from = p;
      const int next = layer.FirstFrom(p, [l](int at) { return at >= l; });
      EXPECT_EQ(layer.list.FindNextBoxInLines(l, from, -1), layer.At(next));
      // A hit moves the position one past the found box so that a caller can continue from there;
      // a miss leaves it alone.
      EXPECT_EQ(from, next >= 0 ? next + 1 : p);
      EXPECT_EQ(layer.list.FindFirstBoxFrom(l, -1), layer.At(layer.FirstFrom(0, [l](int at) { return at >= l; })));
      from = p;
      const int exact = layer.FirstFrom(p, [l](int at) { return at == l; });
      EXPECT_EQ(layer.list.FindBoxStartingAt(l, from), layer.At(exact));
      EXPECT_EQ(layer.list.FindNearestBoxAfter(l), layer.At(layer.Nearest(l)));
    }
  }
}

TEST(BoxLineIndex, FollowsBoxesWhoseLinesChangeAndBoxesAddedOrRemoved) {
  LineLayer layer({1, 3, 5, 7});
  EXPECT_EQ(layer.list.FindBoxAtLine(4), layer.At(1));
  // The lines now read 1, 3, 2, 7 and no longer rise, so a search that relies on their order would
  // go wrong here.
  layer.At(2)->SetFirstScriptLine(2);
  EXPECT_EQ(layer.list.FindBoxAtLine(4), layer.At(2)) << "a changed line is seen";
  layer.list.ShiftScriptLines(10, 0, 0);
  EXPECT_EQ(layer.list.FindBoxAtLine(4), nullptr) << "shifted lines are seen";
  auto* added = new Box(QStringLiteral("added"));
  added->SetFirstScriptLine(4);
  layer.list.AddBox(added);
  EXPECT_EQ(layer.list.FindBoxAtLine(4), added) << "an added box is seen";
  // The box is deleted without a call to the list, which must not go on answering with the dead
  // pointer.
  delete added;
  EXPECT_EQ(layer.list.FindBoxAtLine(4), nullptr) << "a removed box is gone";
}

TEST(BoxLineIndex, LimitsAndEmptyLists) {
  LineLayer empty({});
  int position = 0;
  EXPECT_EQ(empty.list.FindBoxAtLine(3), nullptr);
  EXPECT_EQ(empty.list.FindNextBoxInLines(0, position, -1), nullptr);
  LineLayer layer({2, 4, 6});
  position = 0;
  EXPECT_EQ(layer.list.FindNextBoxInLines(3, position, 5), layer.At(1));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(layer.list.FindNextBoxInLines(5, position, 5), nullptr) << "the next box lies beyond the limit";
  EXPECT_EQ(layer.list.FindNextBoxInLines(5, position, 4), nullptr) << "an empty range";
  EXPECT_EQ(layer.list.FindFirstBoxFrom(5, 5), nullptr);
  LineLayer far({40000, 1});
  EXPECT_EQ(far.list.FindNearestBoxAfter(2), nullptr) << "no box within 32,000 lines";
  EXPECT_EQ(far.list.FindNearestBoxAfter(8001), far.At(0));
}

}  // namespace
}  // namespace vorrel
