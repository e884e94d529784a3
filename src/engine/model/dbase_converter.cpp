#include "engine/model/dbase_converter.h"

#include "engine/model/box.h"
#include "engine/model/script_writer.h"
#include "engine/platform/archive.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/shared_library.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/western_code_page.h"
#include "engine/platform/work_files.h"
#include "engine/script/script_language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <climits>
#include <numeric>

namespace vorrel {

namespace {

constexpr int kLibraryMissingId = 6550;
constexpr int kConversionFailedId = 6551;
constexpr int kWrongVersionId = 6552;
constexpr int kPathRefusedId = 93000;

// The library's entry point, which it is given its own handle.
using MainProc = int (*)(int, char**, void*);
constexpr int kArgumentCount = 8;

// The program path the library is handed: a fixed one that names no folder
// here, so it finds no trace file for it.
constexpr char kProgramArgument[] = "c:\\yarb\\YARB";
constexpr int kDiagramType = 9;
constexpr int kConversionMode = 3;
constexpr char kQuoteCharacters[] = "{}";

// The work files as the library names them; names are case-sensitive here,
// so both spellings of its scratch and error files are removed.
const char* const kBoxFileName = "VRL.1";
const char* const kLinkFileName = "VRL.2";
const char* const kScratchFileNames[] = {"VRL.TMP", "vrl.tmp"};
const char* const kErrorFileNames[] = {"ERROR.DAT", "error.dat"};

// The smallest records, for checking counts against the bytes left.
constexpr qint64 kMinBoxRecordBytes = 6 * 4;
constexpr qint64 kMinLinkRecordBytes = 4 * 4;

// Narrow texts of the work files are in the project's 8-bit code page; a
// text ends at its first zero byte.
QString Widen(QByteArray bytes) {
  if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes.truncate(nul);
  return DecodeWesternCodePage(bytes);
}

// The path as the file system's bytes; empty when it cannot be handed over
// whole.
QByteArray EncodePath(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  if (bytes.isEmpty() || QFile::decodeName(bytes) != path || bytes.size() >= PATH_MAX || bytes.contains('\0'))
    return {};
  return bytes;
}

// A counted text whose bytes are passed over.
void SkipCountedText(Archive& archive) {
  const qint32 count = archive.ReadInt32();
  if (count > 0) archive.Skip(count);
}

}  // namespace

DbaseConverter::DbaseConverter(const QString& sourcePath, UserNotice* notice)
    : m_sourcePath(sourcePath), m_notice(notice) {
  const QString parent = WorkFolderPath();
  if (parent.isEmpty()) return;
  // A folder of its own for each import: no file of an earlier run is ever
  // read, and nobody else can put one there.
  m_folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/dbase-XXXXXX"));
  if (!m_folder->isValid()) {
    m_folder.reset();
    return;
  }
  QFile::setPermissions(m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  m_workFolder = m_folder->path();
  m_boxFilePath = m_workFolder + u'/' + QLatin1StringView(kBoxFileName);
  m_linkFilePath = m_workFolder + u'/' + QLatin1StringView(kLinkFileName);
  m_scratchFilePath = m_workFolder + u'/' + QLatin1StringView(kScratchFileNames[0]);
}

DbaseConverter::~DbaseConverter() {
  m_boxes.clear();
  RemoveWorkFiles();
  // The folder goes with whatever else the library left in it.
}

void DbaseConverter::RemoveWorkFiles() const {
  if (m_workFolder.isEmpty()) return;
  QDir folder(m_workFolder);
  for (const char* name : {kBoxFileName, kLinkFileName}) folder.remove(QLatin1StringView(name));
  for (const char* name : kScratchFileNames) folder.remove(QLatin1StringView(name));
  for (const char* name : kErrorFileNames) folder.remove(QLatin1StringView(name));
}

void DbaseConverter::ShowMessage(int id, const QString& argument) const {
  if (!m_notice) return;
  const QString text = LoadResourceString(id);
  m_notice->ShowMessage(argument.isEmpty() ? text : text.arg(argument));
}

QList<QByteArray> DbaseConverter::BuildArguments() const {
  return {QByteArray(kProgramArgument),      "-" + QByteArray::number(kDiagramType),
          "-*" + EncodePath(m_workFolder),   "-o" + EncodePath(m_boxFilePath),
          "-x" + EncodePath(m_linkFilePath), "-(" + QByteArray::number(kConversionMode),
          "-u" + EncodePath(m_sourcePath),   "-q" + QByteArray(kQuoteCharacters)};
}

int DbaseConverter::Run() {
  if (m_workFolder.isEmpty()) {
    ShowMessage(kConversionFailedId);
    return kEmptyBoxFile;
  }
  for (const char* name : kErrorFileNames) QDir(m_workFolder).remove(QLatin1StringView(name));
  // A path is handed over whole or not at all.
  for (const QString& path : {m_workFolder, m_boxFilePath, m_linkFilePath, m_sourcePath}) {
    if (EncodePath(path).isEmpty()) {
      ShowMessage(kPathRefusedId, path);
      return kPathRefused;
    }
  }
  QList<QByteArray> arguments = BuildArguments();
  std::vector<char*> vector;
  for (QByteArray& argument : arguments) vector.push_back(argument.data());
  vector.push_back(nullptr);

  SharedLibrary library;
  if (!library.Load(GetProgramDirectory() + u'/' + QLatin1StringView(kLibraryName))) {
    ShowMessage(kLibraryMissingId);
    return kNoLibrary;
  }
  int result = kNoEntryPoint;
  const auto mainproc = reinterpret_cast<MainProc>(library.Resolve("mainproc"));
  if (mainproc) result = mainproc(kArgumentCount, vector.data(), library.GetHandle());
  library.Unload();

  if (!mainproc) {
    ShowMessage(kLibraryMissingId);
  } else if (!Succeeded(result)) {
    // The box file then holds the library's error line, no diagram.
    ShowMessage(kConversionFailedId);
  } else if (QFileInfo(m_boxFilePath).size() <= 0) {
    ShowMessage(kConversionFailedId);
    result = kEmptyBoxFile;
  }
  QDir(m_workFolder).remove(QLatin1StringView(kScratchFileNames[1]));
  QFile::remove(m_scratchFilePath);
  return result;
}

int DbaseConverter::ReadBytes(Archive& archive, QByteArray& buffer, qint64 count) {
  if (count < 0 || count > archive.Remaining()) return 0;
  buffer = archive.ReadBytes(count);
  return 1;
}

QByteArray DbaseConverter::ReadWorkFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || file.size() > kMaxWorkFileBytes || !file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void DbaseConverter::ReadBoxFile() {
  if (m_boxFilePath.isEmpty() || !QFileInfo(m_boxFilePath).isFile()) return;
  Archive archive(ReadWorkFile(m_boxFilePath));
  const QByteArray version(kVersionText);
  std::size_t read = 0;
  try {
    QByteArray text;
    const qint32 count = archive.ReadInt32();
    if (count != version.size() || !ReadBytes(archive, text, count) || text != version) {
      ShowMessage(kWrongVersionId);
      return;
    }
    archive.ReadInt32();
    SkipCountedText(archive);
    const qint32 boxes = archive.ReadInt32();
    if (boxes <= 0) return;
    archive.CheckCount(boxes, kMinBoxRecordBytes);
    m_boxes.reserve(static_cast<std::size_t>(boxes));
    for (qint32 i = 0; i < boxes; ++i) m_boxes.push_back(std::make_unique<Box>());
    for (; read < m_boxes.size(); ++read) {
      archive.ReadInt32();
      archive.ReadInt32();
      const qint32 length = archive.ReadInt32();
      if (length > 0 && !ReadBytes(archive, text, length)) throw ArchiveError("box text");
      if (length <= 0) text.clear();
      const qint32 depth = archive.ReadInt32();
      Box& box = *m_boxes[read];
      box.SetText(Widen(text) + u'\\');
      box.SetDepth(std::clamp(depth, 0, kMaxDepth));
      SkipCountedText(archive);
      const qint32 texts = archive.ReadInt32();
      if (texts > 0) archive.CheckCount(texts, 4);
      for (qint32 t = 0; t < texts; ++t) SkipCountedText(archive);
    }
  } catch (const ArchiveError&) {
    // A damaged record ends the reading: the boxes read before it stay.
    m_boxes.resize(read);
  }
}

void DbaseConverter::ReadLinkFile() {
  if (m_boxes.empty() || m_linkFilePath.isEmpty() || !QFileInfo(m_linkFilePath).isFile()) return;
  Archive archive(ReadWorkFile(m_linkFilePath));
  const int count = static_cast<int>(m_boxes.size());
  // The last child of each box, so that each append is one step, and the
  // root of each box's tree, so that a link that would close a cycle is
  // found without a walk up the tree.
  std::vector<Box*> lastChild(m_boxes.size(), nullptr);
  std::vector<int> root(m_boxes.size());
  std::iota(root.begin(), root.end(), 0);
  auto findRoot = [&root](int box) {
    while (root[static_cast<std::size_t>(box)] != box) {
      root[static_cast<std::size_t>(box)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(box)])];
      box = root[static_cast<std::size_t>(box)];
    }
    return box;
  };
  try {
    const qint32 links = archive.ReadInt32();
    if (links <= 0) return;
    archive.CheckCount(links, kMinLinkRecordBytes);
    for (qint32 i = 0; i < links; ++i) {
      const qint32 parent = archive.ReadInt32();
      const qint32 child = archive.ReadInt32();
      archive.ReadInt32();
      SkipCountedText(archive);
      // Links to boxes that do not exist, to a box that has its parent
      // already, or that would close a cycle are passed over.
      if (parent < 0 || parent >= count || child < 0 || child >= count || parent == child) continue;
      Box* childBox = m_boxes[static_cast<std::size_t>(child)].get();
      if (childBox->GetParent() || findRoot(parent) == child) continue;
      Box* parentBox = m_boxes[static_cast<std::size_t>(parent)].get();
      parentBox->AddChildAfter(lastChild[static_cast<std::size_t>(parent)], childBox);
      lastChild[static_cast<std::size_t>(parent)] = childBox;
      root[static_cast<std::size_t>(child)] = parent;
    }
  } catch (const ArchiveError&) {
    // A damaged record ends the reading: the links made before it stay.
  }
}

void DbaseConverter::CompleteTreeFromDepths() {
  // The boxes of the open levels, outermost first: the candidates for the
  // parent of the next box.
  std::vector<std::size_t> open;
  QHash<const Box*, std::size_t> position;
  position.reserve(static_cast<qsizetype>(m_boxes.size()));
  for (std::size_t i = 0; i < m_boxes.size(); ++i) position.insert(m_boxes[i].get(), i);
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    Box* box = m_boxes[i].get();
    const int depth = box->GetDepth();
    while (!open.empty() && m_boxes[open.back()]->GetDepth() >= depth) open.pop_back();
    open.push_back(i);
    if (box->GetParent() || depth == 0 || open.size() < 2) continue;
    Box* parent = m_boxes[open[open.size() - 2]].get();
    // A parent inside the box's own subtree would close a cycle.
    bool inside = false;
    for (const Box* up = parent; up && !inside; up = up->GetParent()) inside = up == box;
    if (inside) continue;
    Box* next = parent->GetFirstChild();
    while (next && position.value(next) < i) next = next->GetNextSibling();
    if (next)
      next->InsertBefore(box);
    else
      parent->AddChild(box);
  }
}

void DbaseConverter::DropEmptyScriptBox(int result) {
  if (result != kWarningsOnly || m_boxes.size() != 1) return;
  const Box& box = *m_boxes.front();
  if (!box.GetFirstChild() && box.GetText() == QLatin1StringView(kEmptyScriptText) + u'\\') m_boxes.clear();
}

QString DbaseConverter::BuildScript() const {
  const QString lineEnd = QStringLiteral("\r\n");
  QString script = QStringLiteral("Title") + lineEnd + lineEnd;
  script += FormatBracketKeyword(GetKeywordText(kKeywordByline)) + lineEnd;
  script += FormatBracketKeyword(GetKeywordText(kKeywordHead)) + lineEnd;
  if (m_boxes.empty()) return script;
  m_boxes.front()->AppendSubtreeText(script);
  // The tree that holds the first box is written with it.
  const Box* firstRoot = m_boxes.front().get();
  while (firstRoot->GetParent()) firstRoot = firstRoot->GetParent();
  for (std::size_t i = 1; i < m_boxes.size(); ++i)
    if (!m_boxes[i]->GetParent() && m_boxes[i].get() != firstRoot) m_boxes[i]->AppendSubtreeText(script);
  return script;
}

}  // namespace vorrel
