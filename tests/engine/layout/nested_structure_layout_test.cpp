// Structures nested in their own first branch, each followed by a step
// that has a step of its own. The step after a structure is laid out only
// once the structure is placed: a handler that moved it before that made it
// look placed already, so it stood apart from its own child and every
// nesting level pushed it further, doubling the offsets until the
// coordinates overflowed.

#include "layout_fixture.h"

#include <algorithm>
#include <vector>

namespace vorrel {
namespace {

// Wide heads over narrow branches: the head comes closer than the spacing
// to what stands left of it and the handler has to push.
constexpr Size kHead{70, 10};
constexpr Size kStep{20, 10};

// A structure's box type and layout style.
struct StructureStyle {
  int type;
  int style;
};

class NestedStructureLayoutTest : public test::LayoutFixture {
 protected:
  struct Built {
    Box* head;
    Box* after;      // the step after the structure
    Box* afterNext;  // that step's own next step
  };

  // A structure of the type and style under parent whose first branch (a
  // loop's body) holds the same structure, depth levels in all.
  void Nest(Box* parent, int type, int style, int depth) {
    Box* head = AddStyled(parent, type, style, kHead);
    Box* first = type == kBoxTypeLoopHead ? Add(head, kStep) : AddBranch(head, kStep);
    if (depth > 1) Nest(first, type, style, depth - 1);
    Box* after = nullptr;
    if (type == kBoxTypeTreeHead) {
      Add(head, kStep);
      Add(head, kStep);
      return;
    }
    if (type == kBoxTypeLoopHead) {
      after = AddStyled(head, kBoxTypeLoopUntil, kStyleTree, kStep);
    } else {
      AddBranch(head, kStep);
      if (type == kBoxTypeCaseHead) AddBranch(head, kStep);
      after = Add(head, kStep);
    }
    m_built.push_back({head, after, Add(after, kStep)});
  }

  // Nested structures under a first step, laid out; beside a wide box
  // that has nothing below it, the head's own level reaches further right
  // than its branches' levels.
  void LayOutNested(int type, int style, int depth, bool besideWideBox = false) {
    ClearLayer();
    m_built.clear();
    Box* first = Add(nullptr, kStep);
    if (besideWideBox) Add(first, {150, 10});
    Nest(first, type, style, depth);
    Layout();
  }

  int Width() {
    int left = 0;
    int right = 0;
    bool any = false;
    for (const Box* box : list.GetBoxes()) {
      const Rect r = box->GetRect();
      left = any ? std::min(left, r.left) : r.left;
      right = any ? std::max(right, r.right) : r.right;
      any = true;
    }
    return right - left;
  }

  std::vector<Built> m_built;
};

TEST_F(NestedStructureLayoutTest, TheStepAfterANestedStructureStaysInLineWithItsOwnStep) {
  const StructureStyle cases[] = {
      {kBoxTypeIfHead, 9},
      {kBoxTypeIfHead, 19},
      {kBoxTypeIfHead, 20},
      {kBoxTypeCaseHead, 24},
      {kBoxTypeCaseHead, 25},
      {kBoxTypeLoopHead, 33},
  };
  for (const StructureStyle& c : cases) {
    for (const bool besideWideBox : {false, true}) {
      for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", depth " << depth
                                        << (besideWideBox ? ", beside a wide box" : ""));
        LayOutNested(c.type, c.style, depth, besideWideBox);
        for (const Built& b : m_built) EXPECT_EQ(b.after->GetCenter().x, b.afterNext->GetCenter().x);
      }
    }
  }
}

// Every nesting level adds the width of one more structure beside the
// ones inside it, never a multiple of theirs.
TEST_F(NestedStructureLayoutTest, EachNestingLevelAddsAboutTheSameWidth) {
  const StructureStyle cases[] = {
      {kBoxTypeIfHead, 9},
      {kBoxTypeIfHead, 19},
      {kBoxTypeCaseHead, 25},
      {kBoxTypeLoopHead, 33},
      {kBoxTypeTreeHead, kStyleStackedRight},
      {kBoxTypeTreeHead, kStyleLeafRuns},
  };
  for (const StructureStyle& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    std::vector<int> widths;
    for (int depth = 1; depth <= 8; ++depth) {
      LayOutNested(c.type, c.style, depth);
      widths.push_back(Width());
    }
    const int firstStep = widths[1] - widths[0];
    for (std::size_t i = 2; i < widths.size(); ++i)
      EXPECT_LE(widths[i] - widths[i - 1], firstStep + 2 * kHead.cx) << "depth " << i + 1;
  }
}

}  // namespace
}  // namespace vorrel
