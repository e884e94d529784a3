#pragma once

// Whole conversions of old scripts through the loaded libscrib32.so, in a
// private work directory, as the main program runs them.

#include "private_folder.h"
#include "vrl_files.h"

#include <QByteArray>
#include <QString>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrib::test {

class Conversion : public PrivateFolder {
 protected:
  using MainProc = int (*)(int, char**, void*);

  void SetUp() override {
    PrivateFolder::SetUp();
    if (HasFatalFailure()) return;
    m_library = dlopen(SCRIB32_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
  }
  void TearDown() override {
    if (m_library != nullptr) dlclose(m_library);
  }

  // Converts the script with the type option (e.g. "-1") and further options;
  // the result of mainproc.
  int Convert(const QByteArray& script, const char* type, const std::vector<std::string>& options = {}) {
    WriteFile("script.vrl", script);
    QFile::remove(QString::fromStdString(Path("error.dat")));
    std::vector<std::string> arguments{
        "prog", std::string("-*") + m_dir.path().toStdString(), "-o" + Path("VRL.1"), "-x" + Path("VRL.2"), "-F0",
        type};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("-u" + Path("script.vrl"));
    arguments.push_back("-q{}");
    auto mainproc = reinterpret_cast<MainProc>(dlsym(m_library, "mainproc"));
    if (mainproc == nullptr) return -9999;
    std::vector<char*> vector;
    for (std::string& argument : arguments) vector.push_back(argument.data());
    vector.push_back(nullptr);
    return mainproc(static_cast<int>(arguments.size()), vector.data(), m_library);
  }

  QByteArray Description() const { return ReadFile("VRL.1"); }
  QByteArray Links() const { return ReadFile("VRL.2"); }
  QByteArray Errors() const { return ReadFile("error.dat"); }

  // The two files decoded under the reader contract; fails the test when it is broken.
  DecodedDiagram Decoded() const {
    QString fault;
    const auto diagram = VrlDecoder(Description(), Links()).Decode(&fault);
    EXPECT_TRUE(diagram.has_value()) << fault.toStdString();
    return diagram.value_or(DecodedDiagram{});
  }

  // "kind text depth" per box and "from>to type text" per link, for messages.
  QString Dump() const {
    const DecodedDiagram d = Decoded();
    QString text;
    for (int b = 0; b < d.boxes.size(); ++b)
      text += QStringLiteral("%1: %2 '%3' d%4 %5 %6\n")
                  .arg(b)
                  .arg(d.boxes[b].kind)
                  .arg(QString::fromLatin1(d.boxes[b].text))
                  .arg(d.boxes[b].depth)
                  .arg(QString::fromLatin1(d.boxes[b].label))
                  .arg(QString::fromLatin1(d.boxes[b].gotos.join(' ')));
    for (const DecodedLink& l : d.links)
      text += QStringLiteral("%1>%2 t%3 '%4'\n").arg(l.from).arg(l.to).arg(l.type).arg(QString::fromLatin1(l.text));
    return text;
  }

  void* m_library = nullptr;
};

}  // namespace scrib::test
