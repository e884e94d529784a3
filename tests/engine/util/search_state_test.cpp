/*
 * Checks the starting values of a find and replace request and of a hit. One helper describes a
 * fresh search and serves both the constructor test and the Reset test, so the two have to agree.
 * The helper leaves out the item and group index, since Reset keeps them.
 */
#include "engine/util/search_state.h"

#include <gtest/gtest.h>

using vorrel::FindHit;
using vorrel::FindReplaceRequest;

namespace {

void ExpectFreshSearch(const FindReplaceRequest& request) {
  EXPECT_TRUE(request.findText.isEmpty());
  EXPECT_TRUE(request.replaceText.isEmpty());
  EXPECT_EQ(request.matchCase, 0);
  EXPECT_EQ(request.direction, FindReplaceRequest::kDown);
  EXPECT_EQ(request.matchCounter, 0);
  EXPECT_EQ(request.replacementCount, 0);
  EXPECT_EQ(request.inDescription, 0);
  EXPECT_EQ(request.pathIndex, -1);
}

}  // namespace

TEST(FindReplaceRequest, StartsAsADownwardCaseBlindSearch) { ExpectFreshSearch(FindReplaceRequest()); }

TEST(FindReplaceRequest, ResetClearsTheSearchButKeepsItemAndGroup) {
  // The fields get values unlike those of a fresh request, so that Reset has something to clear;
  // item 3 and group 5 must survive it.
  FindReplaceRequest request;
  request.findText = QStringLiteral("cost");
  request.replaceText = QStringLiteral("price");
  request.matchCase = 1;
  request.direction = FindReplaceRequest::kUp;
  request.matchCounter = 4;
  request.replacementCount = 2;
  request.inDescription = 1;
  request.pathIndex = -1;
  request.itemIndex = 3;
  request.groupIndex = 5;

  request.Reset();
  ExpectFreshSearch(request);
  EXPECT_EQ(request.itemIndex, 3);
  EXPECT_EQ(request.groupIndex, 5);
}

TEST(FindHit, StartsWithEmptyTextsAndNoMatch) {
  const FindHit hit;
  for (const QString* text : {&hit.layerName, &hit.details, &hit.fieldName, &hit.groupName, &hit.pathName}) {
    EXPECT_TRUE(text->isEmpty());
  }
  EXPECT_EQ(hit.found, 0);
  EXPECT_EQ(hit.object, nullptr);
}
