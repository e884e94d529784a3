// Whole runs through the built libscrib32.so, loaded by path as the program
// loads it, several times in one process.
#include "scriptlib_fixture.h"

#include <QDir>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace scrib::test {

namespace {

using MainProc = int (*)(int, char**, void*);

class LoadedLibrary {
 public:
  // RTLD_NOW resolves all symbols while loading, so a missing one gives a null handle here and not
  // a crash in the middle of a run. RTLD_LOCAL keeps the library's symbols from serving other
  // libraries.
  LoadedLibrary() : m_handle(dlopen(SCRIB32_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (m_handle != nullptr) dlclose(m_handle);
  }
  void* Handle() const { return m_handle; }
  int Run(const std::vector<std::string>& arguments) const {
    auto mainproc = reinterpret_cast<MainProc>(dlsym(m_handle, "mainproc"));
    // A result that the tests do not expect anywhere, so a missing entry point fails the
    // comparison instead of calling through null.
    if (mainproc == nullptr) return -9999;
    std::vector<char*> vector;
    // The vector points into the caller's strings, which live until the call returns. The closing
    // null is not part of the count passed on, as with the arguments of main.
    for (const std::string& argument : arguments) vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    return mainproc(static_cast<int>(arguments.size()), vector.data(), m_handle);
  }

 private:
  void* m_handle;
};

// Standard output of a call, caught in a file.
class CapturedOutput {
 public:
  explicit CapturedOutput(const std::string& path) {
    // Text still buffered belongs to the old output, so it is written out before descriptor 1 is
    // pointed at the file.
    std::fflush(stdout);
    m_saved = ::dup(STDOUT_FILENO);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~CapturedOutput() { Restore(); }
  // Tests call this before they read the file; the destructor covers the other ways out. The -1 in
  // m_saved makes a second call do nothing.
  void Restore() {
    if (m_saved < 0) return;
    // Must come before descriptor 1 is switched back, or the buffered output of the run would go
    // to the real standard output and be missing from the file.
    std::fflush(stdout);
    ::dup2(m_saved, STDOUT_FILENO);
    ::close(m_saved);
    m_saved = -1;
  }

 private:
  int m_saved = -1;
};

// The defined global symbols of the dynamic symbol table.
std::set<std::string> ExportedSymbols(const char* path) {
  // If the file cannot be opened or is shorter than an ELF header, the set stays empty, which
  // fails the comparison with the expected name.
  std::set<std::string> names;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return names;
  const QByteArray image = file.readAll();
  if (image.size() < static_cast<qsizetype>(sizeof(Elf64_Ehdr))) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.constData());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.constData() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section holding its strings, and st_name is
    // an offset into that section.
    const char* strings = image.constData() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.constData() + sections[i].sh_offset);
    const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (std::size_t s = 0; s < count; ++s) {
      const int binding = ELF64_ST_BIND(symbols[s].st_info);
      // Undefined entries are symbols the library imports, and local ones cannot be looked up from
      // outside; neither counts as exported.
      if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
        names.insert(strings + symbols[s].st_name);
    }
  }
  return names;
}

}  // namespace

class LoadedMainproc : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    ASSERT_NE(m_library.Handle(), nullptr) << dlerror();
  }
  std::string Folder() const { return m_dir.path().toStdString(); }
  // Loaded when the fixture is constructed, before SetUp checks the handle, and closed when the
  // fixture is destroyed. Several runs within one test therefore share the library's global state.
  LoadedLibrary m_library;
};

TEST_F(LoadedMainproc, AnswersNoSymbolButMainproc) {
  // The comparison is exact, so any further exported symbol fails it. The loop below repeats the
  // check through dlsym, with plain and with mangled C++ names.
  EXPECT_EQ(ExportedSymbols(SCRIB32_LIBRARY), std::set<std::string>{"mainproc"});
  for (const char* name : {"ReportMessage", "_ZN5scrib13ReportMessageEiiPKci", "_ZN5scrib10g_settingsE", "yylex"})
    EXPECT_EQ(dlsym(m_library.Handle(), name), nullptr) << name;
}

TEST_F(LoadedMainproc, MainProgramArgumentsWithAMissingSource) {
  const std::string dir = Folder();
  const int result = m_library.Run({"c:\\yarb\\YARB", "-9", "-*" + dir, "-o" + dir + "/VRL.1", "-x" + dir + "/VRL.2",
                                    "-(3", "-u" + dir + "/a.dbf", "-q{}"});
  EXPECT_EQ(result, 50);
  EXPECT_EQ(ReadFile("error.dat"), QByteArray::fromStdString("Line Unknown, File: " + dir + "/a.dbf, AUTO\n" +
                                                             "ERROR # 50: Cannot find source file.\n" + dir +
                                                             "/a.dbf, Unable to complete the current operation.\n"));
  // The first result file carries the error number with a minus sign and the source's path, while
  // the second one is created but stays empty.
  EXPECT_EQ(ReadFile("VRL.1"), QByteArray::fromStdString(" -50 " + dir + "/a.dbf  \n"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("VRL.2"))));
  EXPECT_EQ(ReadFile("VRL.2"), "");
}

TEST_F(LoadedMainproc, MainProgramArgumentsWithATextSource) {
  const std::string dir = Folder();
  WriteFile("source.txt", "Start.\r\nEnd.\r\n");
  const int result = m_library.Run({"c:\\yarb\\YARB", "-9", "-*" + dir, "-o" + dir + "/VRL.1", "-x" + dir + "/VRL.2",
                                    "-(3", "-u" + dir + "/source.txt", "-q{}"});
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("VRL.1"))));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("error.dat"))));
  // The mask picks the read bits of group and others; zero means that neither may read the result.
  EXPECT_EQ(
      QFile::permissions(QString::fromStdString(Path("VRL.1"))) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(LoadedMainproc, MissingResponseFileWritesItsErrorInTheCurrentDirectory) {
  char* saved = ::getcwd(nullptr, 0);
  // No -* option names a folder here, so error.dat lands in the current directory. The test moves
  // into the temporary folder for the call and goes back before it checks anything.
  ASSERT_EQ(::chdir(Folder().c_str()), 0);
  const int result = m_library.Run({"/opt/vorrel/zorb", "@" + Folder() + "/none.rsp", "-3"});
  ASSERT_EQ(::chdir(saved), 0);
  std::free(saved);
  EXPECT_EQ(result, 50);
  EXPECT_EQ(ReadFile("error.dat"),
            "Line Unknown, File: NO FILE SELECTED, AUTO\n"
            "ERROR # 50: Cannot find source file.\n"
            "List file is missing.\n");
}

TEST_F(LoadedMainproc, ResponseFileReplacesTheOptions) {
  const std::string dir = Folder();
  // Blanks around an option are ignored. The -4 behind the blank line and the -1 on the command
  // line leave no trace: the report names TREE CHART, the type chosen by -3.
  WriteFile("list.rsp", QByteArray::fromStdString("\n-*" + dir + "\n  -3  \n-u" + dir + "/missing\n\n-4\n"));
  EXPECT_EQ(m_library.Run({"prog", "@" + dir + "/list.rsp", "-1"}), 50);
  EXPECT_TRUE(ReadFile("error.dat")
                  .startsWith(QByteArray::fromStdString("Line Unknown, File: " + dir + "/missing, TREE CHART\n")));
}

// A run without a source still writes a diagram: its one box "EMPTY SCRIPT"
// comes with a warning.
TEST_F(LoadedMainproc, AtMostTwentyEntriesAreTaken) {
  const std::string dir = Folder();
  // The program name counts as an entry: with it, the folder option and eighteen -A the vector
  // holds twenty. A source in place 21 is not seen, and the run goes on as one without a source.
  std::vector<std::string> arguments{"prog", "-*" + dir};
  while (arguments.size() < 20) arguments.push_back("-A");
  arguments.push_back("-u" + dir + "/missing");  // the 21st entry
  EXPECT_EQ(m_library.Run(arguments), kWarningsOnlyResult);
  // Index 19 is the 20th entry, the last one taken, so now the missing source is reported as error
  // 50.
  arguments[19] = "-u" + dir + "/missing";  // the 20th
  EXPECT_EQ(m_library.Run(arguments), 50);
}

TEST_F(LoadedMainproc, SecondCallStartsFromTheStartValuesButKeepsPersistentSettings) {
  const std::string first = Folder() + "/first";
  const std::string second = Folder() + "/second";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(first)));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(second)));
  const char* oldVorrel = std::getenv("VORREL");
  // Copies the value, because the pointer from getenv may no longer be valid once setenv has
  // changed the environment.
  const std::string keptVorrel = oldVorrel != nullptr ? oldVorrel : "";

  ::setenv("VORREL", "Y", 1);
  CapturedOutput firstOutput(Path("first.out"));
  EXPECT_EQ(m_library.Run({"prog", "-3", "-Q<>", "-*" + first, "-u" + first + "/missing"}), 50);
  // Ends the first capture before the second begins; otherwise the second would save the first
  // file as the output to go back to.
  firstOutput.Restore();

  ::unsetenv("VORREL");
  CapturedOutput secondOutput(Path("second.out"));
  EXPECT_EQ(m_library.Run({"prog", "-*" + second, "-u" + second + "/missing"}), 50);
  // The message test prints "Page" without a line end, so the trace line follows it directly in
  // the expected text.
  EXPECT_EQ(m_library.Run({"prog", "-E250"}), 0);
  secondOutput.Restore();
  // A variable that was not set before the test simply stays unset.
  if (oldVorrel != nullptr) ::setenv("VORREL", keptVorrel.c_str(), 1);

  QFile secondErrors(QString::fromStdString(second + "/error.dat"));
  ASSERT_TRUE(secondErrors.open(QIODevice::ReadOnly));
  // The heading says AUTO although the first call chose a type with -3: the type went back to its
  // start value. The parser trace, switched on by VORREL in the first call, is what remains.
  EXPECT_EQ(secondErrors.readAll(), QByteArray::fromStdString("Line Unknown, File: " + second + "/missing, AUTO\n" +
                                                              "ERROR # 50: Cannot find source file.\n" + second +
                                                              "/missing, Unable to complete the current operation.\n"));
  EXPECT_EQ(ReadFile("first.out"), "yydebug @ end\n");
  EXPECT_EQ(ReadFile("second.out"), "yydebug @ end\nPageyydebug @ end\n");  // the parser trace stays on
}

TEST_F(LoadedMainproc, MessageTestInItsNumberRanges) {
  struct Case {
    const char* option;
    int result;
    const char* printed;
    const char* errors;
  } cases[] = {
      {"-E250", 0, "Page", ""},
      {"-E310", 0, "VORREL", ""},
      {"-E264", 0, " At Box 64, Join %d", ""},
      {"-E229", 0, "Bad ASCII character 29 at offset %ld.", ""},
      {"-E202", 0, "Check for proper pairing of %s [line 2] and %send in the script.", ""},
      {"-E5", 5, "",
       "Line 100, File: somefile, AUTO\nERROR # 5: Improper language construction.\nRecommendation Message Here\n"},
      {"-E-7", 7, "",
       "Line Unknown, File: somefile, AUTO\nERROR # 7: Diagram cannot be connected properly.\n"
       "Recommendation Message Here\n"},
  };
  for (const Case& c : cases) {
    // The file of the case before must go, since the cases from 200 on expect none to be written.
    QFile::remove(QString::fromStdString(Path("error.dat")));
    CapturedOutput output(Path("printed.out"));
    // The source named last does not exist, yet no case returns 50, because the message test ends
    // the run first.
    const int result = m_library.Run({"prog", "-*" + Folder(), c.option, "-u/nonexistent"});
    output.Restore();
    EXPECT_EQ(result, c.result) << c.option;
    EXPECT_EQ(ReadFile("printed.out"), c.printed) << c.option;
    EXPECT_EQ(ReadFile("error.dat"), c.errors) << c.option;
  }
}

TEST_F(LoadedMainproc, BadArgumentVectorsNeitherCrashNorOverrun) {
  const std::string dir = Folder();
  const std::string longValue(20000, 'x');
  // These options without a value are accepted, but a bare -u in the next call counts as a source
  // that cannot be found.
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-o", "-x", "-y", "-)", "-W", "-J", "-(", "-E"}), 0);
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-u"}), 50);
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-u" + longValue}), 50);
  // A name of 20000 characters is refused as a file that cannot be opened, which gives 60 for an
  // output where a source gives 50.
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-o" + longValue}), 60);
  EXPECT_EQ(m_library.Run({longValue, "-*" + dir, "-*" + longValue, "-q" + longValue}), 60);
  EXPECT_EQ(m_library.Run({}), kWarningsOnlyResult);
  auto mainproc = reinterpret_cast<MainProc>(dlsym(m_library.Handle(), "mainproc"));
  // A null vector is taken like an empty one, whatever the count says.
  EXPECT_EQ(mainproc(5, nullptr, nullptr), kWarningsOnlyResult);
  char program[] = "prog";
  char* shortVector[] = {program, nullptr};
  // The null entry ends the arguments before the count does; reading on to eight would go past the
  // end of the array.
  EXPECT_EQ(mainproc(8, shortVector, nullptr), kWarningsOnlyResult);  // the count is larger than the vector
}

TEST_F(LoadedMainproc, ResultFilesAreNotWrittenThroughLinks) {
  const std::string dir = Folder();
  WriteFile("target", "keep");
  // The name after -x is relative and is looked up in the folder given by -*, which is where this
  // link stands.
  ASSERT_TRUE(QFile::link(QString::fromStdString(Path("target")), QString::fromStdString(Path("VRL.2"))));
  // The link file is refused when the option is read and again when the
  // diagram is written, which ends the run as a disk problem.
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-xVRL.2"}), 65);
  EXPECT_EQ(ReadFile("target"), "keep");
}

}  // namespace scrib::test

namespace scrib::test {

TEST_F(LoadedMainproc, TraceFileIsWrittenOnlyWhenItExists) {
  const std::string dir = Folder();
  EXPECT_EQ(m_library.Run({dir + "/zorb", "-*" + dir, "-3"}), kWarningsOnlyResult);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("logfile.t"))));
  WriteFile("logfile.t", "old");
  EXPECT_EQ(m_library.Run({dir + "/zorb", "-*" + dir, "-3"}), kWarningsOnlyResult);
  // An existing trace file is replaced, not added to: "old" is gone. The count of 3 includes the
  // program name, which is not listed among the options.
  EXPECT_EQ(ReadFile("logfile.t"), QByteArray::fromStdString("Progpath: " + dir + "/ Args: 3\n-*" + dir + "\n-3\n"));
}

TEST_F(LoadedMainproc, SourceThatIsNotTextIsReportedAndTheRunGoesOn) {
  const std::string dir = Folder();
  // The first text is split after its hex escape because the c that follows is a hex digit. The
  // second needs an explicit length to keep its zero byte, which the reader reports as 256.
  struct Case {
    QByteArray bytes;
    const char* format;
    const char* line;
    const char* warning;
    const char* error;
  } cases[] = {
      // The reader reports a bad character first, at its line.
      {"ab\x01"
       "cd\n",
       "-F0", "Line 1", "Bad Character ASCII 1", "ERROR # 59: Source is not a text file."},
      {QByteArray("ab\0", 3), "-F0", "Line 1", "Bad Character ASCII 256", "ERROR # 59: Source is not a text file."},
      // Translated as other text, the converted source still holds no line end.
      {QByteArray(250, 'a'), "-F4", "Line Unknown", "Bad ASCII character 0 at offset 200.",
       "ERROR # 54: Converted source is not a text file."},
  };
  for (const Case& c : cases) {
    QFile::remove(QString::fromStdString(Path("error.dat")));
    WriteFile("source.bin", c.bytes);
    const std::string source = dir + "/source.bin";
    // Characters 8 and 9 of "ERROR # 59..." are the digits of the error number, which is also the
    // result of the run.
    const int expected = c.error[8] == '5' && c.error[9] == '9' ? 59 : 54;
    EXPECT_EQ(m_library.Run({"prog", "-*" + dir, c.format, "-u" + source}), expected) << c.warning;
    const std::string linePart = std::string(c.line) + ", File: " + source + ", AUTO\n";
    // With -F4 the text check looks at the converted work file, so the error names vrl.tmp, while
    // the heading still names the source.
    const std::string checked = std::string(c.format) == "-F4" ? dir + "/vrl.tmp" : source;
    EXPECT_EQ(ReadFile("error.dat"), QByteArray::fromStdString(linePart + "WARNING # 0: None\n" + c.warning + "\n\n" +
                                                               linePart + c.error + "\n" + checked + "\n"));
  }
  WriteFile("source.txt", "Plain text\twith a tab\fand a form feed\r\n");
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-F0", "-u" + dir + "/source.txt"}), 0);
  // source.bin still holds the 250 letters of the last case, without a line end; -T lets them
  // pass.
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-F0", "-T", "-u" + dir + "/source.bin"}), 0);  // no text check
}

TEST_F(LoadedMainproc, OutlineIsRewrittenAfterPassOneAlikeInEveryCall) {
  const std::string dir = Folder();
  WriteFile("outline.txt", "Orders\n\nTake.\n  Ship?\n    Now.\n  Bill.\n");
  const QByteArray expected =
      "{*HIDE ALL}{*PARAGRAPH OFF}Orders\n\n{*LINE 3} Take.\\\n{*LINE 4}   Ship?\\\n{*LINE 5}     Now.\n"
      "  \\end\n{*LINE 6}   Bill.\n\\end\n";
  for (int call = 0; call < 3; ++call) {
    // Without this, the file of the call before would satisfy the comparison even if a later call
    // wrote nothing.
    QFile::remove(QString::fromStdString(Path("pre.tmp")));
    EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-F0", "-3", "-u" + dir + "/outline.txt"}), 0) << call;
    EXPECT_EQ(ReadFile("pre.tmp"), expected) << call;
  }
  // An explicit script with its end markers is read as it stands.
  QFile::remove(QString::fromStdString(Path("pre.tmp")));
  WriteFile("script.txt", "Is it?\n(yes)\nGo.\n?end\n");
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-F0", "-1", "-u" + dir + "/script.txt"}), kWarningsOnlyResult);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("pre.tmp"))));
}

TEST_F(LoadedMainproc, ScriptPrintOfAScriptKeepsABackup) {
  const std::string dir = Folder();
  WriteFile("sales.vrl", "Start.\n");
  WriteFile("sales.bak", "older backup");
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-2", "-F0", "-u" + dir + "/sales.vrl"}), kWarningsOnlyResult);
  // The script itself becomes the backup and replaces the older one, so nothing is left under the
  // name sales.vrl. The warning about it sets the result of the run.
  EXPECT_EQ(ReadFile("sales.bak"), "Start.\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("sales.vrl"))));
  EXPECT_TRUE(ReadFile("error.dat").contains("WARNING # 69: Creating .BAK file."));
}

TEST_F(LoadedMainproc, TranslationModeEndsTheRunAfterTheSource) {
  const std::string dir = Folder();
  WriteFile("source.txt", "text\n");
  // The -E5 behind the source would give result 5 and an error file; neither appears, so the run
  // ended before it. The table named by -V does not exist, and the run still returns 0.
  EXPECT_EQ(m_library.Run({"prog", "-*" + dir, "-Vtable.cfg", "-oout.txt", "-u" + dir + "/source.txt", "-E5"}), 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("out.txt"))));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("error.dat"))));
}

}  // namespace scrib::test
