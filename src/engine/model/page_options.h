#pragma once

// The print options of a page layout: scaling and printing flags, the style
// of the page connectors, the page border, the header and the footer, and
// the header and footer records of older documents, which are converted.

#include "engine/model/header_footer.h"
#include "engine/platform/log_font.h"
#include "engine/util/palette.h"

#include <QString>

namespace vorrel {

class Archive;

// The header or footer of documents up to version 6325.
struct LegacyHeaderFooter {
  // Bits of the flag word.
  static constexpr qint32 kPositionMask = 0x07;
  static constexpr qint32 kUserName = 0x08;
  static constexpr qint32 kCompanyName = 0x10;
  static constexpr qint32 kPageNumber = 0x20;
  static constexpr qint32 kDocumentName = 0x40;
  static constexpr qint32 kDateAndTime = 0x80;
  static constexpr qint32 kPageMap = 0x200;
  static constexpr int kColourShift = 10;
  static constexpr qint32 kDefaultFlags = 0x23F9;

  qint32 flags = kDefaultFlags;
  quint16 fontIndex = 0;
  QString text;
  LogFont font;

  LegacyHeaderFooter();
  // Flag word, font, text length and the zero-ended 8-bit text.
  void Read(Archive& ar);
};

class PageOptions {
 public:
  // Bits of the flags.
  static constexpr qint32 kScaleToFit = 0x01;
  static constexpr qint32 kMaintainProportions = 0x02;
  static constexpr qint32 kPrintEmptyPages = 0x04;
  static constexpr qint32 kPrintInColour = 0x08;
  static constexpr qint32 kBackgroundColour = 0x10;
  static constexpr qint32 kPrintExtras = 0x20;
  static constexpr qint32 kPrintPathInfo = 0x40;
  static constexpr qint32 kDefaultFlags = 0x7E;
  // Connector style: bit 0 print connectors, bits 1-4 type, 5-8 size, 9-16
  // fill colour, 17-24 text colour (palette indexes).
  static constexpr qint32 kPrintConnectors = 0x01;
  static constexpr int kConnectorShapeShift = 1;
  static constexpr int kConnectorSizeShift = 5;
  static constexpr int kConnectorFillShift = 9;
  static constexpr int kConnectorTextShift = 17;
  // The connector colours when printing is not in colour.
  static constexpr int kDefaultConnectorFill = kPaletteWhite;
  static constexpr int kDefaultConnectorText = kPaletteBlack;
  static constexpr qint32 kDefaultConnectorStyle = kPrintConnectors | (kDefaultConnectorFill << kConnectorFillShift) |
                                                   (kDefaultConnectorText << kConnectorTextShift);
  // Border: bits 0-7 colour, 8-11 pen width plus one, 12-15 pen style.
  static constexpr qint32 kDefaultBorder = 40 | (1 << 8);

  qint32 flags = kDefaultFlags;
  qint32 connectorStyle = kDefaultConnectorStyle;
  quint16 connectorFont = 0;
  qint32 border = kDefaultBorder;
  LegacyHeaderFooter legacyHeader;
  LegacyHeaderFooter legacyFooter;
  HeaderFooter header;
  HeaderFooter footer;

  bool PrintsConnectors() const { return (connectorStyle & kPrintConnectors) != 0; }
  int GetConnectorShape() const { return (connectorStyle >> kConnectorShapeShift) & 0xF; }
  int GetConnectorSize() const { return (connectorStyle >> kConnectorSizeShift) & 0xF; }
  int GetConnectorFill() const { return (connectorStyle >> kConnectorFillShift) & 0xFF; }
  int GetConnectorTextColour() const { return (connectorStyle >> kConnectorTextShift) & 0xFF; }
  // The page border's fields: its palette colour, its width field (the
  // pen's width plus one) and its pen style.
  int GetBorderColour() const { return border & 0xFF; }
  int GetBorderWidthField() const { return (border >> 8) & 0xF; }
  int GetBorderStyle() const { return (border >> 12) & 0xF; }

  // Flags, connector style and font, border, header and footer; not the
  // legacy records.
  void CopyFrom(const PageOptions& other);

  // Turn the legacy flag word into header or footer texts.
  void ConvertLegacyHeader() { ConvertLegacy(legacyHeader, header); }
  void ConvertLegacyFooter() { ConvertLegacy(legacyFooter, footer); }

  void Store(Archive& ar) const;
  void Load(Archive& ar);

 private:
  static void ConvertLegacy(const LegacyHeaderFooter& legacy, HeaderFooter& target);
};

}  // namespace vorrel
