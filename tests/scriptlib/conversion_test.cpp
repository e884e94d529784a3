// Old scripts converted whole through the loaded library: the description and
// link files byte for byte, the side files, and the reader contract.
#include "conversion_fixture.h"

namespace scrib::test {

TEST_F(Conversion, Probe) {
  const char* scripts[] = {
      "Start.\nWork.\nDone.\n",
      "Is it ok?\n(yes)\nShip it.\n(no)\nRefuse.\n?end\nNext.\n",
      "Is it?\n(yes)\nGo.\n?end\n",
      "Check:\n(a)\nDo a.\n(b)\nDo b.\n:end\nAfter.\n",
      "Again;\nWork.\nMore.\n;end\nAfter.\n",
      "Root\\\nLeaf one.\nLeaf two.\n\\end\n",
      "Start.\n>Done.\nSkipped.\n-Done\nEnd.\n",
  };
  for (const char* s : scripts) {
    const int r = Convert(s, "-1", {});
    std::printf("---- %s => %d\n%s%s\n", s, r, Dump().toStdString().c_str(), Errors().constData());
  }
}

}  // namespace scrib::test
