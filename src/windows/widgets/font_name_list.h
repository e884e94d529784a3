#pragma once

// The list behind a font-name box: one description per face, owned here
// while its entry lives, the lookups by face and character set, and the
// drawing of an entry with its font-type glyph. The dialogs' name box and
// the tool bar's share it.

#include "windows/widgets/font_description.h"

#include <QImage>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorrel {

class FontComboBase;
struct LogFont;

class FontNameList {
 public:
  // The type an enumerated font is listed with, none to leave it out.
  using TypeRule = std::function<std::optional<quint32>(const AvailableFont&)>;

  explicit FontNameList(FontComboBase& combo);
  ~FontNameList();

  // Refills the box with the fonts of the character set (all of them for
  // the default set) that the rule takes, keeping the typed text.
  void Fill(quint8 charSet, const TypeRule& rule);
  // Leaves out Macintosh fonts, vertical faces and faces already taken.
  void AddFont(const AvailableFont& font, quint32 type);
  void SelectFont(const QString& face, quint8 charSet);
  // The entry for the text, copying its face and character set into the
  // font when there is one; -1 when none matches.
  int MatchText(const QString& text, bool prefix, LogFont* font) const;

  const FontDescription* DescriptionAt(int index) const;
  // Kept until the next fill.
  const std::vector<FontDescription*>& Enumerated() const { return m_enumerated; }
  void KeepEnumerated(bool keep) { m_keepEnumerated = keep; }

 private:
  FontComboBase& m_combo;
  std::vector<std::unique_ptr<FontDescription>> m_descriptions;
  std::vector<FontDescription*> m_enumerated;
  bool m_keepEnumerated = false;
};

// An entry: the glyph of its font type at the left, its face 22 pixels in.
class FontNameItemDelegate : public QStyledItemDelegate {
 public:
  FontNameItemDelegate(const FontNameList& list, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const FontNameList& m_list;
  QImage m_glyphs;
};

}  // namespace vorrel
