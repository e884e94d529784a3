// The text import of old release and plain text files: the lines of a file
// merged with those of the files its include lines name, and the merged
// lines turned into script text.
#include "engine/data/record_table.h"

#include "engine/script/script_language.h"

#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {

const QChar kIncludeMark = u'#';

struct QueuedFile {
  QString name;  // as the include line writes it
  QString path;  // resolved against the folder of the including file
  int depth = 0;
};

QString ResolveInclude(const QString& name, const QString& includingPath) {
  if (QFileInfo(name).isAbsolute()) return name;
  return QFileInfo(includingPath).absoluteDir().filePath(name);
}

bool ContainsIgnoringCase(const QStringList& list, const QString& text) {
  return list.contains(text, Qt::CaseInsensitive);
}

QString TabIndent(int level) { return QString(std::max(level, 0), u'\t'); }

}  // namespace

int RecordTable::ReadTextWithIncludes(const QString& path) {
  m_fileQueue.clear();
  m_filesRead = {path};
  std::vector<QueuedFile> queue{{path, path, 0}};
  qint64 totalBytes = 0;
  int filesRead = 0;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const QueuedFile file = queue[next];
    const QString text = ReadFileText(file.path);
    totalBytes += text.size();
    ++filesRead;
    if (totalBytes > kMaxTextBytes) break;
    if (text.isEmpty()) continue;
    ScriptLineList lines;
    lines.SetKeepBraces(true);
    lines.Split(text);
    QStringList includes;
    for (int i = 0; i < lines.GetCount(); ++i) {
      const QString trimmed = lines.GetAt(i)->GetText().trimmed();
      if (trimmed.startsWith(kIncludeMark)) includes.append(trimmed.mid(1).trimmed());
    }
    if (IsEmpty()) {
      for (int i = 0; i < lines.GetCount(); ++i) Append(ScriptLineItem(lines.GetAt(i)->GetText()));
    } else {
      const QString includeLine = kIncludeMark + file.name;
      for (int at = 0; at < GetCount(); ++at) {
        if (GetAt(at)->GetText().trimmed().compare(includeLine, Qt::CaseInsensitive) != 0) continue;
        for (int i = 0; i < lines.GetCount(); ++i) InsertAt(at + 1 + i, ScriptLineItem(lines.GetAt(i)->GetText()));
        RemoveAt(at);
        break;
      }
    }
    if (file.depth >= kMaxIncludeDepth) continue;
    for (const QString& name : includes) {
      if (name.isEmpty() || ContainsIgnoringCase(m_fileQueue, name) || ContainsIgnoringCase(m_filesRead, name))
        continue;
      if (static_cast<int>(queue.size()) >= kMaxIncludedFiles) break;
      m_fileQueue.append(name);
      m_filesRead.append(name);
      queue.push_back({name, ResolveInclude(name, file.path), file.depth + 1});
    }
  }
  m_fileQueue.clear();

  // Includes whose file was missing or empty, or was met a second time.
  QString merged;
  for (int i = 0; i < GetCount(); ++i) {
    ScriptLineItem* item = GetAt(i);
    if (item->GetText().trimmed().startsWith(kIncludeMark)) item->SetText(QString());
    if (i > 0) merged += kScriptLineEnd;
    merged += item->GetText();
  }
  m_mergedText = merged;
  for (int i = 0; i < GetCount(); ++i) {
    ScriptLine& line = GetAt(i)->Line();
    const int tabs = CountLeadingTabs(line.GetText());
    const int before = line.Level();
    line.Classify();
    line.SetLevel(std::max({before, tabs, line.Level()}));
  }
  return 1;
}

QString RecordTable::ToScriptText() {
  QString title;
  GetTitleText(title);
  const int bodyStart = GetPosition();
  for (int i = GetCount() - 1; i >= bodyStart; --i)
    if (GetAt(i)->GetText().trimmed().isEmpty()) RemoveAt(i);

  bool hasQuestionOrCase = false;
  for (int i = bodyStart; i < GetCount(); ++i) {
    ScriptLine& line = GetAt(i)->Line();
    const int level = line.Level();
    line.Classify();
    line.SetLevel(std::max(level, line.Level()));
    if (line.EndCode() == kEndIf || line.EndCode() == kEndCase) hasQuestionOrCase = true;
    // A label or directive of the next box written between a choice label
    // and its text goes in front of the label, so the two stay one box.
    if (i - 1 > bodyStart && line.IsJoinLine() && GetAt(i - 1)->Line().StartCode() == kStartBranch) {
      ScriptLineItem moved = *GetAt(i);
      moved.Line() = line;
      RemoveAt(i);
      InsertAt(i - 1, moved);
    }
  }
  // A text without questions or cases is read line by line: its top-level
  // sentences without an end mark continue as tree heads.
  if (!hasQuestionOrCase) {
    for (int i = bodyStart; i < GetCount(); ++i) {
      ScriptLine& line = GetAt(i)->Line();
      if (!line.GetText().isEmpty() && line.IsBoxLine() && line.EndCode() == kEndNone && line.Level() == 0 &&
          line.GetClosingKind() == kEndNone)
        line.SetText(line.GetText() + u'\\');
    }
  }

  QString out;
  for (int i = 0; i < bodyStart && i < GetCount(); ++i) {
    const ScriptLine& line = GetAt(i)->Line();
    out += TabIndent(line.Level()) + line.GetText() + kScriptLineEnd;
  }

  // The closing lines of the older scripts ("?end" and the like) end the
  // nearest open head of their kind: the lines between go one level deeper
  // and the closing line goes. A closing line that closes nothing goes too.
  for (int i = bodyStart; i < GetCount(); ++i) {
    const int closing = GetAt(i)->Line().GetClosingKind();
    if (closing == kEndNone) continue;
    for (int head = i - 1; head >= bodyStart; --head) {
      ScriptLine& line = GetAt(head)->Line();
      if (line.EndCode() != closing) continue;
      line.SetEndCode(kEndNone);
      for (int between = head + 1; between < i; ++between) {
        ScriptLine& inner = GetAt(between)->Line();
        inner.SetLevel(inner.Level() + 1);
      }
      break;
    }
    RemoveAt(i--);
  }

  out += kScriptLineEnd;
  if (!hasQuestionOrCase) out += u'[' + GetKeywordText(kKeywordByline) + u']' + kScriptLineEnd;
  for (int i = bodyStart; i < GetCount(); ++i) {
    const ScriptLine& line = GetAt(i)->Line();
    if (line.GetText().trimmed().isEmpty()) continue;
    out += TabIndent(line.Level()) + line.GetText() + kScriptLineEnd;
  }
  return out;
}

}  // namespace vorrel
