#pragma once

// A browser bookmark file in the classic HTML outline ("<DT><H3 ...>" for a
// folder, "<DT><A HREF=...>" for a link, "<DL>" and "</DL>" around each
// level), read line by line into a tree that the bookmark picker shows.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace vorrel {

struct BookmarkItem {
  BookmarkItem() = default;
  BookmarkItem(QString caption, QString address, bool folder)
      : caption(std::move(caption)), address(std::move(address)), folder(folder) {}
  BookmarkItem(const BookmarkItem&) = default;
  BookmarkItem(BookmarkItem&&) noexcept = default;
  BookmarkItem& operator=(const BookmarkItem&) = default;
  BookmarkItem& operator=(BookmarkItem&&) noexcept = default;
  // Takes the levels apart one by one: a file may nest thousands deep.
  ~BookmarkItem();

  QString caption;
  // The web address of a link; empty for a folder and the root.
  QString address;
  bool folder = false;
  std::vector<BookmarkItem> children;
};

// The root (captioned with the file's title, "NO_TITLE" without one) and
// everything under it; none when the file cannot be opened.
std::optional<BookmarkItem> ReadBookmarkFile(const QString& path);

// The caption of a folder or link line: the text after the first quotation
// mark directly followed by ">", up to the next "<"; the whole line without
// such a pair; without the spaces around it.
QString BookmarkCaptionOf(const QString& line);
// The text after HREF and its quotation mark, up to the next quotation mark;
// the whole line without one.
QString BookmarkAddressOf(const QString& line);

}  // namespace vorrel
