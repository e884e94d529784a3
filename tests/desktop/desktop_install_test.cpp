// The install step into a temporary prefix: the program folder, the link on
// the program path, the desktop entry, the icon and the MIME types, checked
// with the desktop's own tools and with Qt's MIME database.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Runs a program to its end and returns its exit code, or -1 if it cannot start, crashes or takes
// longer than two minutes. Error output is merged into the normal output, so a failing check can
// print both. On a failed start or a timeout the output string is left as it was.
int RunProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) {
    // The second wait lets the killed process end before the QProcess object is destroyed.
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (output) *output = QString::fromLocal8Bit(process.readAll());
  // The exit code means something only after a normal exit, so a crash is mapped to -1.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure here ends only this helper,
// and the calling test goes on. The file is flushed and closed when the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Installs once for the whole suite and lets the tests share the result through static members. A
// failed install leaves installed false, and each test asserts it first, so none goes on to look
// at a half-filled prefix.
class DesktopInstall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix = new QTemporaryDir;
    ASSERT_TRUE(prefix->isValid());
    QString output;
    installed = RunProgram(QStringLiteral(VORREL_CMAKE),
                           {QStringLiteral("--install"), QStringLiteral(VORREL_BUILD_DIR), QStringLiteral("--prefix"),
                            prefix->path()},
                           &output) == 0;
    if (!installed) std::fprintf(stderr, "%s\n", qPrintable(output));
  }
  static void TearDownTestSuite() {
    // Deleting the QTemporaryDir also removes the installed tree from the disk.
    delete prefix;
    prefix = nullptr;
  }
  static QString Installed(const QString& relative) { return prefix->path() + u'/' + relative; }
  static QString ProgramFolder() { return Installed(QStringLiteral(VORREL_PROGRAM_FOLDER)); }

  static inline QTemporaryDir* prefix = nullptr;
  static inline bool installed = false;
};

TEST_F(DesktopInstall, PutsEveryFileInPlace) {
  ASSERT_TRUE(installed);
  for (const QString& relative :
       {QStringLiteral("zorb"), QStringLiteral("pell"), QStringLiteral("libscrib32.so"), QStringLiteral("libveskodbc.so"),
        QStringLiteral("libzorbocx.so"), QStringLiteral("vorrel_xls_reader"),
        QStringLiteral("Tips.tip"), QStringLiteral("TEMPLATES/Blank.vrd"),
        QStringLiteral("TEMPLATES/Blank Flow Chart.vrd"), QStringLiteral("TEMPLATES/Blank Org Chart.vrd"),
        QStringLiteral("help/Vorrel7/index.html"), QStringLiteral("help/Vorrel7/menu_file.html"),
        QStringLiteral("help/Vorrel7/pictures/flowchart.png"), QStringLiteral("help/V71QStart/index.html")})
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + u'/' + relative)) << relative.toStdString();
  for (const QString& relative : {QStringLiteral("share/applications/vorrel.desktop"),
                                  QStringLiteral("share/applications/vorrel-viewer.desktop"),
                                  QStringLiteral("share/icons/hicolor/scalable/apps/vorrel.svg"),
                                  QStringLiteral("share/mime/packages/vorrel.xml")})
    EXPECT_TRUE(QFileInfo::exists(Installed(relative))) << relative.toStdString();
  for (const QString& program : {QStringLiteral("zorb"), QStringLiteral("pell")}) {
    const QFileInfo link(Installed(QStringLiteral("bin/") + program));
    ASSERT_TRUE(link.isSymLink()) << program.toStdString();
    // Both sides are resolved to canonical paths, so a link that is relative, or a temporary
    // folder that is itself reached through a link, still compares equal.
    EXPECT_EQ(link.canonicalFilePath(), QFileInfo(ProgramFolder() + u'/' + program).canonicalFilePath());
  }
}

TEST_F(DesktopInstall, TheDesktopEntryIsValid) {
  ASSERT_TRUE(installed);
  QString output;
  // The message after the check is built only once the check has failed, so it prints the output
  // of the run just made.
  for (const QString& entry : {QStringLiteral("vorrel.desktop"), QStringLiteral("vorrel-viewer.desktop")})
    EXPECT_EQ(RunProgram(QStringLiteral("desktop-file-validate"),
                         {Installed(QStringLiteral("share/applications/") + entry)}, &output),
              0)
        << output.toStdString();
}

TEST_F(DesktopInstall, TheMimeTypesNameTheProgramsFiles) {
  ASSERT_TRUE(installed);
  QString output;
  ASSERT_EQ(RunProgram(QStringLiteral("update-mime-database"), {Installed(QStringLiteral("share/mime"))}, &output), 0)
      << output.toStdString();
  // Qt 6.4 lets the magic rules of a later mime folder override an earlier
  // folder's whatever their priorities, so the installed definitions are
  // read beside the system's in one database, as an install into the
  // system's own mime folder has them: there our content rule must outrank
  // the generic XML rule.
  QTemporaryDir merged;
  // update-mime-database is given the mime folder and reads its definitions from the packages
  // folder inside it, so that layout is rebuilt here.
  const QString packages = merged.filePath(QStringLiteral("mime/packages"));
  ASSERT_TRUE(QDir().mkpath(packages));
  ASSERT_TRUE(QFile::copy(Installed(QStringLiteral("share/mime/packages/vorrel.xml")),
                          packages + QStringLiteral("/vorrel.xml")));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                          packages + QStringLiteral("/freedesktop.org.xml")));
  ASSERT_EQ(RunProgram(QStringLiteral("update-mime-database"), {merged.filePath(QStringLiteral("mime"))}, &output), 0)
      << output.toStdString();
  // Only for this test's look-ups: the later tests start a window manager
  // that reads its themes from the system's folders.
  const bool hadDataDirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
  const QByteArray systemDataDirs = qgetenv("XDG_DATA_DIRS");
  // A guard and not a plain statement at the end, because a failing assertion returns early. An
  // unset variable is removed again and not left behind as an empty one.
  const auto restore = qScopeGuard([&] {
    if (hadDataDirs)
      qputenv("XDG_DATA_DIRS", systemDataDirs);
    else
      qunsetenv("XDG_DATA_DIRS");
  });
  // Must come before the first look-up below, since Qt searches the mime folder under each
  // directory named here.
  qputenv("XDG_DATA_DIRS", merged.path().toLocal8Bit());
  QTemporaryDir fixtures;
  const QByteArray xml = "<?xml version=\"1.0\"?>\n<VorrelDocument><Layers/></VorrelDocument>\n";
  // The .vrd and .vro files hold the same eight bytes, so only their extensions can tell the two
  // types apart.
  WriteFile(fixtures.filePath(QStringLiteral("a.vrd")), QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8));
  WriteFile(fixtures.filePath(QStringLiteral("b.vro")), QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8));
  WriteFile(fixtures.filePath(QStringLiteral("c.vrl")), "Title\r\n\r\nOne.\r\n");
  WriteFile(fixtures.filePath(QStringLiteral("d.vrx")), xml);
  // The same XML as in d.vrx under a name without an extension, which leaves the content as the
  // only clue.
  WriteFile(fixtures.filePath(QStringLiteral("plain name")), xml);
  const QMimeDatabase database;
  const struct {
    const char* file;
    const char* type;
  } cases[] = {
      {"a.vrd", "application/x-vorrel-document"},
      {"b.vro", "application/x-vorrel-orgchart"},
      {"c.vrl", "text/x-vorrel-script"},
      {"d.vrx", "application/x-vorrel-xml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(database.mimeTypeForFile(fixtures.filePath(QString::fromLatin1(c.file))).name(),
              QString::fromLatin1(c.type))
        << c.file;
  // Inheriting from the general types lets programs that handle plain text or XML accept these
  // files as well.
  EXPECT_TRUE(database.mimeTypeForName(QStringLiteral("text/x-vorrel-script")).inherits(QStringLiteral("text/plain")));
  EXPECT_TRUE(
      database.mimeTypeForName(QStringLiteral("application/x-vorrel-xml")).inherits(QStringLiteral("application/xml")));
  // MatchContent ignores the file name, so this passes only if the content rule wins over the one
  // for generic XML.
  EXPECT_EQ(
      database.mimeTypeForFile(fixtures.filePath(QStringLiteral("plain name")), QMimeDatabase::MatchContent).name(),
      QStringLiteral("application/x-vorrel-xml"));
}

TEST_F(DesktopInstall, TheLinkStartsTheProgram) {
  ASSERT_TRUE(installed);
  QTemporaryDir home;
  // Starts from the system environment and changes only what the run needs: no display, and
  // settings and data kept in a temporary home so that the user's own are neither read nor
  // changed.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  // In a build with AddressSanitizer, leaks reported at exit would turn the exit code non-zero and
  // fail the check although the printing worked.
  environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  // Printing a shipped template through the link: the program starts from
  // its own folder, prints without a window and ends.
  QString output;
  // The template path contains spaces but needs no quoting, because the arguments go to the
  // program as a list without a shell. A window left waiting for input would end in the timeout
  // and give -1.
  EXPECT_EQ(RunProgram(Installed(QStringLiteral("bin/zorb")),
                       {QStringLiteral("-p"), ProgramFolder() + QStringLiteral("/TEMPLATES/Blank Flow Chart.vrd")},
                       &output, environment),
            0)
      << output.toStdString();
}

}  // namespace
