/*
 * Reads an HTML bookmark file into a tree of folders and links. It works line by line on a few
 * tags instead of parsing HTML: first it looks for the title, then it walks the entries with a
 * stack of open folders. Each line yields at most one entry, whose caption and address are cut out
 * of that same line.
 */
#include "engine/dialogs/bookmark_file.h"

#include <QFile>

namespace vorrel {

namespace {
bool HasTag(const QString& line, QLatin1StringView tag) { return line.contains(tag, Qt::CaseInsensitive); }
}  // namespace

// Takes the tree apart with a list instead of recursion, so deep nesting cannot exhaust the stack.
// Each item hands its children to the list before it is destroyed, and its own destructor then
// finds none.
BookmarkItem::~BookmarkItem() {
  std::vector<BookmarkItem> pending = std::move(children);
  while (!pending.empty()) {
    BookmarkItem last = std::move(pending.back());
    pending.pop_back();
    for (BookmarkItem& child : last.children) pending.push_back(std::move(child));
    last.children.clear();
  }
}

// Takes the text between the first "> and the next <, so <A HREF="a.htm">Start</A> gives Start.
// Without that pair the whole trimmed line is the caption.
QString BookmarkCaptionOf(const QString& line) {
  const qsizetype pair = line.indexOf(QLatin1StringView("\">"));
  if (pair < 0) return line.trimmed();
  const qsizetype start = pair + 2;
  const qsizetype end = line.indexOf(u'<', start);
  return (end < 0 ? line.mid(start) : line.mid(start, end - start)).trimmed();
}

QString BookmarkAddressOf(const QString& line) {
  const QLatin1StringView href("HREF=\"");
  const qsizetype at = line.indexOf(href, 0, Qt::CaseInsensitive);
  if (at < 0) return line.trimmed();
  const qsizetype start = at + href.size();
  const qsizetype end = line.indexOf(u'"', start);
  return (end < 0 ? line.mid(start) : line.mid(start, end - start)).trimmed();
}

// Gives no value only when the file cannot be opened; an empty file gives a root without children.
std::optional<BookmarkItem> ReadBookmarkFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  const auto readLine = [&file] {
    QString line = QString::fromUtf8(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
    return line;
  };
  BookmarkItem root;
  root.caption = QStringLiteral("NO_TITLE");
  const QLatin1StringView title("<TITLE>");
  bool titled = false;
  while (!file.atEnd()) {
    const QString line = readLine();
    const qsizetype at = line.indexOf(title, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    const QString rest = line.mid(at + title.size());
    const qsizetype end = rest.indexOf(QLatin1StringView("</TITLE>"), 0, Qt::CaseInsensitive);
    root.caption = end < 0 ? rest : rest.left(end);
    titled = true;
    break;
  }
  // The search for a title has used up the file, so the entries need a fresh start. With a title,
  // reading goes on at the line after it.
  if (!titled) file.seek(0);
  // The open levels, innermost last. A folder is only ever added to the
  // innermost level, so the pointers to the outer ones stay valid; the walk
  // needs no recursion however deep a file nests its folders.
  std::vector<BookmarkItem*> levels{&root};
  while (!file.atEnd()) {
    const QString line = readLine();
    if (HasTag(line, QLatin1StringView("</DL>"))) {
      // The root is never popped, so surplus closing tags do no harm and levels.back() stays
      // valid.
      if (levels.size() > 1) levels.pop_back();
      continue;
    }
    if (!HasTag(line, QLatin1StringView("<DT>"))) continue;
    BookmarkItem* parent = levels.back();
    if (HasTag(line, QLatin1StringView("<DT><H3"))) {
      parent->children.emplace_back(BookmarkCaptionOf(line), QString(), true);
      // The folder opens at its heading, and the following entries go into it until </DL>. After
      // heading Work, link x, </DL> and link y, Work holds x and the root holds Work and y.
      levels.push_back(&parent->children.back());
    } else if (HasTag(line, QLatin1StringView("<DT><A "))) {
      parent->children.emplace_back(BookmarkCaptionOf(line), BookmarkAddressOf(line), false);
    }
  }
  return root;
}

}  // namespace vorrel
