// Old scripts converted whole through the loaded library: the description and
// link files byte for byte, the side files, and the reader contract.
#include "conversion_fixture.h"

namespace scrib::test {

TEST_F(Conversion, Probe) {
  struct P { const char* s; const char* t; std::vector<std::string> o; } scripts[] = {
      {"Check:\n(a)\nDo a.\n(b)\nDo b.\n()\nDo other.\n:end\nAfter.\n", "-1", {}},
      {"Root\\\nLeaf one.\nLeaf two.\n\\end\n", "-3", {}},
      {"Start.\n-Back\nWork.\nAgain?\n(yes)\n>Back.\n(no)\n>Out.\n?end\nSkipped.\n-Out\n-Also\nEnd.\n", "-1", {}},
      {"Start.\n>Fwd.\n-Back\nWork.\n-Hop\n>Back.\n-Fwd\nCheck.\n>Hop.\n", "-1", {}},
      {"", "-1", {}},
      {"Sales\n\n{*NUMBERS}Take order.\nShip.\n", "-1", {}},
      {"Take. {*R 2 1}\nShip. {*R 1 3}\n", "-1", {}},
      {"{*NUMBERS}Take order.\nShip.\n", "-1", {}},
      {"{*ATTACH notes.doc}Take.\nShip.\n", "-1", {"-).lst"}},
      {"{*DIAGRAM 1}Root\\\nLeaf.\n\\end\n", "-4", {}},
  };
  for (const P& p : scripts) {
    const int r = Convert(p.s, p.t, p.o);
    std::printf("---- %s => %d [%s]\n%s%s\n%s\n%s\n%s\n", p.s, r, Decoded().title.constData(), Dump().toStdString().c_str(), Errors().constData(), ReadFile("VRL.RC").constData(), ReadFile("VRL.atc").constData(), ReadFile("VRL.lst").constData());
  }
}

}  // namespace scrib::test
