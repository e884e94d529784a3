#pragma once

// One dBase import: the conversion library turns the table into a box file
// and a link file in a private folder made for this import alone; they are
// read back into temporary boxes linked as a tree, and the tree is written
// as script text. The folder and all in it go with the converter.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class Box;
class UserNotice;

class DbaseConverter {
 public:
  // The results of Run besides the library's own.
  static constexpr int kConverted = 0;
  static constexpr int kWarningsOnly = 1024;  // converted, with warnings in the error file
  static constexpr int kNoLibrary = 999;
  static constexpr int kNoEntryPoint = 1;
  static constexpr int kEmptyBoxFile = -1;
  static constexpr int kPathRefused = -2;  // a path the library could not be given whole
  // The version text the box file must begin with.
  static constexpr char kVersionText[] = "Version 4.0.1";
  // The library's file name in the program folder.
  static constexpr char kLibraryName[] = "libscrib32.so";
  // Work files larger than this are no conversion of a dBase table.
  static constexpr qint64 kMaxWorkFileBytes = qint64(256) << 20;
  // The text of the one box the library makes of a script without
  // statements.
  static constexpr char kEmptyScriptText[] = "EMPTY SCRIPT";
  // Deeper boxes are written at this depth.
  static constexpr int kMaxDepth = 1024;

  explicit DbaseConverter(const QString& sourcePath, UserNotice* notice = nullptr);
  ~DbaseConverter();
  DbaseConverter(const DbaseConverter&) = delete;
  DbaseConverter& operator=(const DbaseConverter&) = delete;

  // Loads the library from the program folder, lets it convert the table
  // and unloads it. A failure is shown to the user.
  int Run();
  // True for the results whose work files hold a diagram.
  static bool Succeeded(int result) { return result == kConverted || result == kWarningsOnly; }
  // The next count bytes of the archive; 0 when they are not all there.
  static int ReadBytes(Archive& archive, QByteArray& buffer, qint64 count);
  // Fill and link the box array; a damaged file ends the reading, and what
  // was read stays.
  void ReadBoxFile();
  void ReadLinkFile();
  // The library links a tree chart's boxes only where its diagram has
  // lines, so a nested tree head or a further top-level record may have no
  // link. Each box left without a parent after the link file (other than a
  // top-level one) goes under the nearest box before it in the file that
  // lies a level higher, among that box's children in file order, as the
  // records' order and key levels give it.
  void CompleteTreeFromDepths();
  // A table without records comes back as the library's placeholder box
  // alone, with the warnings result: that box is no record and goes.
  void DropEmptyScriptBox(int result);
  // The heading lines, then the subtree of the first box and of every
  // further box without a parent, in file order, one line a box.
  QString BuildScript() const;

  // The eight argument strings handed to the library.
  QList<QByteArray> BuildArguments() const;
  const QString& GetWorkFolder() const { return m_workFolder; }
  const QString& GetBoxFilePath() const { return m_boxFilePath; }
  const QString& GetLinkFilePath() const { return m_linkFilePath; }
  int GetBoxCount() const { return static_cast<int>(m_boxes.size()); }

 private:
  void ShowMessage(int id, const QString& argument = {}) const;
  void RemoveWorkFiles() const;
  // The file's bytes; empty when it is missing or too large.
  static QByteArray ReadWorkFile(const QString& path);

  QString m_sourcePath;
  std::unique_ptr<QTemporaryDir> m_folder;
  QString m_workFolder;
  QString m_boxFilePath;
  QString m_linkFilePath;
  QString m_scratchFilePath;
  std::vector<std::unique_ptr<Box>> m_boxes;
  UserNotice* m_notice;
};

}  // namespace vorrel
