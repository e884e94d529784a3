#pragma once

// The header or the footer of a page layout: three lines of left, centre and
// right texts with field codes, their font and colour, and the values the
// field codes expand to.

#include "engine/platform/log_font.h"

#include <QString>
#include <QStringList>

namespace vorrel {

class Archive;

class HeaderFooter {
 public:
  // Line L has its left text at 3L, centre at 3L + 1, right at 3L + 2.
  static constexpr int kLineCount = 3;
  static constexpr int kTextCount = 9;
  // Where a header or footer is shown: on every page, or only on the first
  // or the last page of a layer.
  enum Location { kAllPages = 0, kFirstPage = 1, kLastPage = 2 };
  // The field codes, in the order they are expanded.
  static constexpr int kFieldCodeCount = 10;
  static const char16_t* const kFieldCodes[kFieldCodeCount];

  HeaderFooter() { SetDefaults(); }

  // Nine empty texts, font index 0, the default font with the face of the
  // default font table, text colour 40, location 0 and the preview values.
  void SetDefaults();

  // The lines (of 3) with a left, centre or right text.
  int GetLineCount() const;
  // Nothing happens for a line whose texts the array does not hold.
  void SetLineTexts(int line, const QString& left, const QString& centre, const QString& right);
  void GetLineTexts(int line, QString& left, QString& centre, QString& right) const;
  // The text with every occurrence of each field code replaced by its value,
  // the codes in their order; unknown codes stay as written.
  QString ExpandFieldCodes(const QString& text) const;
  // The value of one code ("&[Page]" and so on); empty for an unknown code.
  QString ExpandFieldCode(const QString& code) const;
  // The expanded left, centre and right texts of a line (0 to 2).
  QString GetLeftText(int line) const { return ExpandFieldCodes(GetText(3 * line)); }
  QString GetCentreText(int line) const { return ExpandFieldCodes(GetText(3 * line + 1)); }
  QString GetRightText(int line) const { return ExpandFieldCodes(GetText(3 * line + 2)); }

  // Texts, text colour, font index, location and font; not the preview values.
  void CopyFrom(const HeaderFooter& other);

  const QStringList& GetTexts() const { return m_texts; }
  // The text of a slot; empty for a slot the array does not hold.
  QString GetText(int slot) const { return slot >= 0 && slot < m_texts.size() ? m_texts[slot] : QString(); }
  // Grows the array to hold the slot.
  void SetText(int slot, const QString& text);

  int fontIndex = 0;
  int textColour = 0;
  int location = kAllPages;
  LogFont font;

  // What the field codes expand to; filled by the page layout before drawing.
  int pageNumber = 0;
  int pageCount = 0;
  QString documentName;
  QString pageMap;
  QString layerName;
  QString layerDescription;

  // Font index, text colour, location, the texts, the 92-byte font.
  void Store(Archive& ar) const;
  // The stored texts replace the array, whatever their number; the font is
  // read from version 6327 on.
  void Load(Archive& ar);

 private:
  QStringList m_texts;
};

}  // namespace vorrel
