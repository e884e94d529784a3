#pragma once

// One lane of a deployment table: the far edge of the lane and the texts of
// its two header cells. The first band's rich text and text format are the
// object's own; the second band has its own.

#include "engine/model/diagram_object.h"

#include <array>

namespace vorrel {

class CDC;
class DeploymentHeaderList;

// The packed style of header lists and headers of documents before version
// 6314: bytes b0..b3 and the little-endian word w at bytes 4 and 5.
struct LegacyHeaderStyle {
  static constexpr int kSize = 8;

  std::array<quint8, kSize> bytes{};

  void Read(Archive& ar);
  quint16 Word() const { return static_cast<quint16>(bytes[4] | (bytes[5] << 8)); }
  // Fill colour, hatch, line colour, line style and line width.
  void ApplyTo(StyleAttributes& style) const;
  int GetTextSetting() const { return (Word() >> 14) & 3; }
  // Font index, colour and alignment of both band text formats.
  void ApplyTo(TextStyle& format) const;
};

class DeploymentHeader : public DiagramObject {
 public:
  // Values of the active band.
  enum Band : quint8 { kSecondBand = 0, kFirstBand = 1 };

  DeploymentHeader() = default;

  // Plain text, rich text and text format of the active band.
  QString GetText() const override;
  MemoryBlock* GetRichText() override;
  TextStyle* GetTextFormat() override;
  // Every style value that is not 32000, the fill record when the fill flag
  // is set, and the text settings for both bands.
  void ApplyFormat(const ObjectFormat& format) override;
  void ApplyDefaultFormat();
  // The default header format, then the style record and text format of a
  // previous-version cell.
  void CopyStyleFrom(const StyleAttributes& style, const TextStyle& format);

  const QString& GetFirstBandText() const { return m_firstText; }
  const QString& GetSecondBandText() const { return m_secondText; }
  void SetFirstBandText(const QString& text) { m_firstText = text; }
  void SetSecondBandText(const QString& text) { m_secondText = text; }
  void SwapBandTexts() { m_firstText.swap(m_secondText); }

  int GetLaneOffset() const { return m_laneOffset; }
  void SetLaneOffset(int offset) { m_laneOffset = offset; }
  quint8 GetActiveBand() const { return m_activeBand; }
  void SetActiveBand(quint8 band) { m_activeBand = band; }
  quint8 GetVerticalText() const { return m_verticalText; }
  void SetVerticalText(quint8 value) { m_verticalText = value; }
  MemoryBlock& GetSecondBandRichText() { return m_secondRichText; }
  TextStyle& GetSecondBandTextFormat() { return m_secondTextFormat; }
  const TextStyle& GetSecondBandTextFormat() const { return m_secondTextFormat; }

  DeploymentHeaderList* GetHeaderList() const;

  // --- Drawing: the cells of the bands the list shows, filled, with their
  // texts, inverted while the header is selected.
  using DiagramObject::Draw;
  void Draw(CDC* dc, const Rect& firstCell, const Rect& secondCell);
  void FillGradient(CDC* dc, const Rect& cell) const;
  // Outlines the shown cells with the pen selected.
  void DrawOutlines(CDC* dc, const Rect& firstCell, const Rect& secondCell) const;
  void DrawText(CDC* dc, const Rect& cell, quint8 band);
  // Lays out the texts of both bands; lines break only at line breaks.
  void LayoutText();
  const SubObjectList& GetSecondBandRuns() const { return m_secondRuns; }

  void Write(Archive& ar) const;
  void Read(Archive& ar);

 private:
  int m_laneOffset = 0;
  bool ShowsBand(quint8 band) const;

  MemoryBlock m_secondRichText;
  TextStyle m_secondTextFormat;
  SubObjectList m_secondRuns;
  QString m_firstText;
  QString m_secondText;
  quint8 m_activeBand = kSecondBand;
  quint8 m_verticalText = 0;
};

}  // namespace vorrel
