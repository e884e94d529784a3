/*
 * Fills a combo box with the faces a caller's rule accepts, finds entries by face and character
 * set, and paints them with a font-type glyph. Fill passes the fonts that the rule takes to
 * AddFont, sorts a copy of the collected pointers and stores each description's address as the
 * data of its entry. DescriptionAt turns that data back into a pointer, and SelectFont, MatchText
 * and the delegate's paint all go through it. An entry is therefore usable only as long as its
 * description is kept, so box and descriptions are emptied together.
 */
#include "windows/widgets/font_name_list.h"

#include "engine/platform/log_font.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/font_combo_base.h"

#include <QCollator>
#include <QPainter>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kItemHeight = 15;
constexpr int kGlyphWidth = 16;
constexpr int kTextIndent = 22;

}  // namespace

FontNameList::FontNameList(FontComboBase& combo) : m_combo(combo) {}

FontNameList::~FontNameList() = default;

void FontNameList::Fill(quint8 charSet, const TypeRule& rule) {
  // Read before the box is cleared, because clearing also empties the edit field; SetTheText puts
  // the text back at the end.
  const QString typed = m_combo.GetTheText();
  m_enumerated.clear();
  // The entries hold raw addresses, so they go before the descriptions they point to are freed.
  m_combo.clear();
  m_descriptions.clear();
  for (const AvailableFont& font : ListAvailableFonts()) {
    if (charSet != kDefaultCharSet && font.charSet != charSet) continue;
    if (const std::optional<quint32> type = rule(font)) AddFont(font, *type);
  }
  // The box is sorted by the user's collation.
  QCollator collator;
  // Sorting a copy leaves m_enumerated in the order of enumeration for those who read it through
  // Enumerated().
  std::vector<FontDescription*> sorted = m_enumerated;
  std::stable_sort(sorted.begin(), sorted.end(), [&collator](const FontDescription* a, const FontDescription* b) {
    return collator.compare(a->faceName, b->faceName) < 0;
  });
  for (FontDescription* description : sorted) {
    m_combo.addItem(description->faceName, QVariant::fromValue(reinterpret_cast<quintptr>(description)));
  }
  m_combo.SetTheText(typed, false);
  // Only the pointers are dropped here; the descriptions stay in m_descriptions because the
  // entries still refer to them.
  if (!m_keepEnumerated) m_enumerated.clear();
}

void FontNameList::AddFont(const AvailableFont& font, quint32 type) {
  if (font.charSet == kMacCharSet || font.faceName.startsWith(u'@')) return;
  // The first font of a face wins: when the face comes again with another character set, the entry
  // keeps the first one's character set, pitch and type.
  const bool taken = std::any_of(m_enumerated.begin(), m_enumerated.end(),
                                 [&font](const FontDescription* d) { return d->faceName == font.faceName; });
  if (taken) return;
  auto description = std::make_unique<FontDescription>();
  description->faceName = font.faceName.left(LogFont::kMaxFaceNameLength);
  description->scriptName = font.scriptName;
  description->charSet = font.charSet;
  description->pitchAndFamily = font.pitchAndFamily;
  description->type = type;
  // The raw pointer is taken before the move, which leaves the local owner empty.
  m_enumerated.push_back(description.get());
  m_descriptions.push_back(std::move(description));
}

const FontDescription* FontNameList::DescriptionAt(int index) const {
  // The range check lets callers pass the -1 of a failed search straight in and get null back.
  if (index < 0 || index >= m_combo.count()) return nullptr;
  return reinterpret_cast<const FontDescription*>(m_combo.itemData(index).value<quintptr>());
}

void FontNameList::SelectFont(const QString& face, quint8 charSet) {
  const int first = m_combo.FindString(face);
  // Goes from hit to hit until both the whole face and the character set fit; the default set fits
  // any entry of the face. When none fits, the face is handed to SetTheText as plain text.
  for (int hit = first; hit >= 0;) {
    const FontDescription* description = DescriptionAt(hit);
    if (description && description->faceName == face &&
        (description->charSet == charSet || charSet == kDefaultCharSet)) {
      if (m_combo.GetCurSel() != hit) {
        m_combo.setCurrentIndex(hit);
        m_combo.setEditText(m_combo.itemText(hit));
      }
      return;
    }
    hit = m_combo.FindString(face, hit);
    // Being back at the first hit means the search has gone round; without this stop a face with
    // no fitting entry would loop for ever.
    if (hit == first) break;
  }
  m_combo.SetTheText(face, true);
}

int FontNameList::MatchText(const QString& text, bool prefix, LogFont* font) const {
  const int index = prefix ? m_combo.FindString(text) : m_combo.FindStringExact(text);
  const FontDescription* description = DescriptionAt(index);
  // Without a match the caller's font keeps its old face and character set.
  if (description && font) {
    font->SetFaceName(description->faceName);
    font->charSet = description->charSet;
  }
  return index;
}

FontNameItemDelegate::FontNameItemDelegate(const FontNameList& list, QObject* parent)
    : QStyledItemDelegate(parent), m_list(list), m_glyphs(LoadControlPicture(kFontTypeGlyphsId)) {}

void FontNameItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  painter->save();
  const QRect rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& palette = option.palette;
  painter->fillRect(rect, selected ? palette.highlight() : palette.base());
  const FontDescription* description = m_list.DescriptionAt(index.row());
  if (description && (description->type & (FontDescription::kTrueTypeFont | FontDescription::kDeviceFont))) {
    // The picture holds two cells side by side: the device glyph starts at x = 0, the TrueType
    // glyph at x = 16. TrueType wins when both bits are set.
    const int cell = (description->type & FontDescription::kTrueTypeFont) ? kGlyphWidth : 0;
    // The bitwise AND lets white parts of the glyph leave the background, highlighted or not, as
    // it is. The normal mode has to come back before the text is drawn.
    painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter->drawImage(rect.topLeft(), m_glyphs, QRect(cell, 0, kGlyphWidth, kItemHeight));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
  painter->setFont(option.font);
  painter->drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                    index.data(Qt::DisplayRole).toString());
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced to keep it inside the entry.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QSize FontNameItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // A row is never lower than the glyph: a font height of 12 gives 15, one of 19 gives 19.
  return QSize(option.rect.width(), std::max(kItemHeight, option.fontMetrics.height()));
}

}  // namespace vorrel
