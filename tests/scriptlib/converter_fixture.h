#pragma once

// Runs one converter of the conversion library through its dispatcher on a
// source file of the test's folder; the work file's text is the result.

#include "scriptlib/format_dispatch.h"
#include "scriptlib/run_state.h"
#include "scriptlib_fixture.h"

#include <QByteArray>

namespace scrib::test {

class ConverterFixture : public RunFixture {
 protected:
  // The format code ConvertByFormat gives for the source with the format setting.
  int Convert(const char* name, const QByteArray& bytes, int format) {
    WriteFile(name, bytes);
    g_settings.sourceFormat = format;
    return ConvertByFormat(Path(name).c_str(), Path("vrl.tmp").c_str());
  }
  QByteArray Converted() const { return ReadFile("vrl.tmp"); }
};

}  // namespace scrib::test
