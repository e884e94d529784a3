#include "engine/model/locked_ancestor_lookup.h"

#include "engine/model/box_test_support.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

using LockedAncestorLookupTest = test::BoxLayerTest;

// A chain of boxes under a locked box, and a branch beside it; the lookup
// answers as each box's own walk up its parents, whichever order the boxes
// are asked in and however far up the first answer went.
TEST_F(LockedAncestorLookupTest, AnswersAsEachBoxsOwnWalkInAnyOrder) {
  Box* top = Add(QStringLiteral("top"), root);
  Box* locked = Add(QStringLiteral("locked"), top);
  std::vector<Box*> boxes{top, locked};
  Box* parent = locked;
  for (int i = 0; i < 6; ++i) boxes.push_back(parent = Add(QStringLiteral("chain %1").arg(i), parent));
  Box* unmarked = Add(QStringLiteral("unmarked"), boxes[4]);
  Box* below = Add(QStringLiteral("below"), unmarked);
  Box* side = Add(QStringLiteral("side"), top);
  Box* sideChild = Add(QStringLiteral("side child"), side);
  boxes.insert(boxes.end(), {unmarked, below, side, sideChild});
  locked->SetPositionLock(kLockAbsolute);
  for (Box* box : boxes) box->SetState(Box::kSubtreeMark, box != unmarked);

  const auto expectAsWalks = [](const std::vector<Box*>& order) {
    LockedAncestorLookup lookup;
    for (const Box* box : order)
      EXPECT_EQ(lookup.IsHeld(box), box->IsHeldByLockedAncestor() != 0) << box->GetText().toStdString();
  };
  expectAsWalks(boxes);
  expectAsWalks(std::vector<Box*>(boxes.rbegin(), boxes.rend()));
  // A locked box inside a held chain: the boxes below it are held by it.
  boxes[5]->SetPositionLock(kLockAbsolute);
  locked->SetPositionLock(kLockRelative);
  expectAsWalks(std::vector<Box*>(boxes.rbegin(), boxes.rend()));
  expectAsWalks(boxes);
}

}  // namespace
