#pragma once

// The page header or footer of an XML document: the nine section texts
// (three lines of left, centre and right parts) with their font, colour and
// location. Numbers that are -1 are not given.

#include "engine/util/text_run.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vorrel {

class HeaderFooter;
struct LogFont;

class XmlHeaderFooter {
 public:
  enum Kind { kNone = 0, kHeader = 1, kFooter = 2 };

  XmlHeaderFooter() { Reset(); }

  // Nine reset runs, the nine section names, every number -1 and empty
  // texts; the kind stays.
  void Reset();

  // The element name of section i (0 to 8): "UpperLeft" to "LowerRight".
  const QStringList& GetSectionNames() const { return m_sectionNames; }
  // The text of section i; empty outside 0 to 8.
  QString GetSectionText(int section) const;
  bool HasText() const;

  // From the header or footer of the page layout.
  void FillFrom(const HeaderFooter& source);
  // Section texts always; font, location where given; the colour always
  // (an empty colour gives black).
  void ApplyTo(HeaderFooter& target) const;

  TextRunArray runs;
  int kind = kNone;
  QString fontName;
  qint32 size = -1;  // points
  qint32 colourValue = -1;
  QString colour;  // "#RRGGBB"
  qint32 underlined = -1;
  qint32 italic = -1;
  qint32 bold = -1;
  qint32 location = -1;

 private:
  QStringList m_sectionNames;
};

}  // namespace vorrel
