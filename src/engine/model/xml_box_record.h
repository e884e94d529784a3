#pragma once

// One box in the exchange form of the XML document: a box fills it before
// an export (Box::FillRecord) and takes its properties back from it after an
// import (Box::ApplyRecord). Numbers that are -1 and colours that are empty
// or "NULL" are not given. The XML folder writes and reads it as a "Box"
// element (xml/xml_box_element.h).

#include "engine/model/box_data_record.h"
#include "engine/model/xml_border.h"
#include "engine/model/xml_gradient_fields.h"
#include "engine/util/text_run.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

// One outgoing connection of a box: its target box, the line that joins
// them, the layer and, for GOTO lines, the label; LINK and LINKTO entries
// carry their markup in the link name.
struct XmlOptionItem {
  qint32 boxId = -1;
  qint32 lineId = -1;
  qint32 layerId = -1;
  QString linkName;

  friend bool operator==(const XmlOptionItem&, const XmlOptionItem&) = default;
};

struct XmlAttachmentItem {
  qint32 id = -1;
  qint32 reserved = -1;
  QString target;  // the file, program or address the attachment opens
  QString parameters;
  QString description;

  friend bool operator==(const XmlAttachmentItem&, const XmlAttachmentItem&) = default;
};

// A box's value of one data field of its layer.
struct XmlDataItem {
  qint32 id = -1;  // the field's position, from 0
  QString fieldName;
  qint32 formatKind = -1;
  QString value;
  QString formula;  // the XML form has no element for it: stays empty

  friend bool operator==(const XmlDataItem&, const XmlDataItem&) = default;
};

// What a box record holds beside the tabular row and the gradient numbers.
struct XmlBoxFields {
  qint32 boxId = -1;  // list position + 1; the box's external id on import
  // A single fill gives colour1 only; a gradient both.
  QString colour1;
  QString colour2;
  std::vector<XmlOptionItem> options;  // the Connects entries
  std::vector<XmlDataItem> dataItems;
  TextRunArray notes;
  std::vector<XmlAttachmentItem> attachments;
  qint32 boxType = -1;
  qint32 clusterLayout = -1;   // the shape number (format byte 3)
  qint32 boxOrientation = -1;  // format byte 7 bits 0-2
  QStringList processInfoNames;
  QStringList processInfoValues;
  XmlBorder border;
  qint32 parentId = -1;  // -1 for a top-level box
  qint32 shapeId = -1;   // the library shape code
  TextRunArray boxRuns;  // its text is the plain box text
  qint32 centreX = -1;
  qint32 centreY = -1;
  qint32 halfWidth = -1;
  qint32 halfHeight = -1;
  qint32 lockMode = -1;
};

// The gradient numbers come from XmlGradientFields; gamma is not reset.
// A copy starts without a box; a move keeps it.
struct XmlBoxRecord : BoxDataRecord, XmlGradientFields, XmlBoxFields {
  XmlBoxRecord() = default;
  XmlBoxRecord(const XmlBoxRecord& other) : BoxDataRecord(other), XmlGradientFields(other), XmlBoxFields(other) {
    box = nullptr;
  }
  // Without a throw, so that a growing table moves its records.
  XmlBoxRecord(XmlBoxRecord&&) noexcept = default;
  XmlBoxRecord& operator=(const XmlBoxRecord& other) {
    if (this == &other) return *this;
    BoxDataRecord::operator=(other);
    XmlGradientFields::operator=(other);
    XmlBoxFields::operator=(other);
    box = nullptr;
    return *this;
  }
  XmlBoxRecord& operator=(XmlBoxRecord&&) noexcept = default;

  // The list, not the tabular row's attachment text.
  using XmlBoxFields::attachments;

  const QString& GetText() const { return boxRuns.GetText(); }

  // Before a box fills the record and before each element is read. Gamma,
  // the box type, cluster layout, orientation and the process information
  // keep what they held.
  void Reset() {
    box = nullptr;
    boxId = -1;
    colour1.clear();
    colour2.clear();
    angle = blend = opacity = focusX = focusY = gradientType = -1;
    brushType = 1;
    options.clear();
    dataItems.clear();
    attachments.clear();
    notes.Reset();
    boxRuns.Reset();
    parentId = -1;
    shapeId = -1;
    border.Reset();
    centreX = centreY = halfWidth = halfHeight = lockMode = -1;
  }
  // The plain text joins the texts of the runs in order.
  void UpdatePlainText() {
    QString text;
    for (const TextRun& run : boxRuns) text += run.text;
    boxRuns.SetText(text);
  }

  // The first option that targets the other record's box; an empty item
  // when none does.
  XmlOptionItem FindOption(const XmlBoxRecord& other) const;
  std::vector<XmlOptionItem> CollectOptions(const XmlBoxRecord& other) const;
  // "()" when an option targets that box ID, else empty.
  QString OptionMarkFor(qint32 id) const;
};

}  // namespace vorrel
