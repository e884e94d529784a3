#pragma once

// The library's application object: the questions about the platform that
// the grids and the join buttons ask.

namespace vorrel {

class CVESKODBCApp {
 public:
  // Texts are UTF-8, whose single-byte part is the Western one: the grids
  // take their Western fonts and row heights.
  int IsNonWesternCodePage() const { return 0; }
  // The character set of the system font (0, the ANSI set).
  int GetSystemFontCharset() const { return 0; }
  // The platform always draws pictures on buttons.
  bool IsVersion4OrLater() const { return true; }
};

}  // namespace vorrel
