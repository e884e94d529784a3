#pragma once

// The part of a box that is not about the tree: its texts (property values,
// text, notes, description), attachments, packed format, data values and
// formatted notes, with the "(label)" text prefix, the marker places beside
// the box and the property exchange of the automation interface. Box is its
// only subclass.

#include "engine/model/box_extras.h"
#include "engine/model/box_format.h"
#include "engine/model/rect_object.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vorrel {

class CDC;
struct PropertyRecord;

// Places of the small markers drawn beside a box.
enum BoxMarker : int {
  kNoMarker = 0,
  kAttachmentMarker = 1,
  kLinkToMarker = 2,
  kLinkLabelMarker = 3,
  kNotesMarker = 4,
  kLockIconMarker = 5,
};

class BoxBase : public RectObject {
 public:
  static constexpr int kMarkerSize = 12;

  // Kind 1 (a box), empty texts.
  BoxBase();
  ~BoxBase() override;

  QString GetText() const override { return m_text; }
  BoxFormat* GetBoxFormat() override { return &m_format; }
  bool IsVisible() const final { return m_format.IsVisible(); }
  // A box's geometry is the stored one. Final, so that the many passes over
  // a layer's boxes read it without a call.
  Rect GetRect() const final { return StoredRect(); }
  Point GetCenter() const final { return StoredCenter(); }
  Size GetHalfSize() const final { return StoredHalfSize(); }
  // Box part, style, fill, text format and half size of the snapshot, each
  // value that is not 32000.
  void ApplyFormat(const ObjectFormat& format) override;
  void SetText(const QString& text) override;

  // The cached text layout is stale; a box in a box list makes the list lay
  // out its texts again.
  void OnTextChanged();

  const BoxFormat& GetFormat() const { return m_format; }
  BoxFormat& GetFormat() { return m_format; }
  const QString& GetNotes() const { return ReadExtras().notes; }
  void SetNotes(const QString& notes) { SetExtra(&BoxExtras::notes, notes); }
  const QString& GetDescription() const { return ReadExtras().description; }
  void SetDescription(const QString& description) { SetExtra(&BoxExtras::description, description); }
  AttachmentList& GetAttachments() { return Extras().attachments; }
  const AttachmentList& GetAttachments() const { return ReadExtras().attachments; }
  void SetAttachments(const AttachmentList& attachments) { SetExtra(&BoxExtras::attachments, attachments); }
  DataValueList& GetDataValues() { return Extras().dataValues; }
  const DataValueList& GetDataValues() const { return ReadExtras().dataValues; }
  // One value per entry of the layer's process field names. Boxes made
  // together share one list of blanks until a value is set.
  QStringList& GetProcessStrings() { return m_processStrings; }
  const QStringList& GetProcessStrings() const { return m_processStrings; }
  void SetProcessStrings(const QStringList& values) { m_processStrings = values; }
  MemoryBlock& GetFormattedNotes() { return Extras().formattedNotes; }
  const MemoryBlock& GetFormattedNotes() const { return ReadExtras().formattedNotes; }
  // The number shown with the box; the box list's numbering writes it.
  int GetNumber() const { return m_number; }
  void SetNumber(int number) { m_number = number; }

  // The text without a leading "(label)", trimmed: "(A) Start " gives
  // "Start", "Start (A)" stays as it is, "(A" too.
  QString GetTextWithoutPrefix() const;
  // The label between a leading "(" and the first ")"; empty for "()".
  QString GetTextPrefix() const;
  // The same questions as whether those two are empty, without making
  // either: the layout asks them of every box.
  bool HasTextBesidePrefix() const;
  bool HasTextPrefix() const;
  // Replaces the text after the "(label)" prefix, keeping the prefix.
  void SetTextKeepPrefix(const QString& text);
  // "(label)" followed by the text without its old prefix.
  void SetTextPrefix(const QString& label);

  // The 12 x 12 rectangle of a marker beside r, or beside the box's own
  // rectangle when r is empty. Of the lock icon's rectangle only the top and
  // the right edge count: they are the icon's top-left corner.
  Rect GetMarkerRect(int position, const Rect& r = {}) const;
  Rect GetAttachmentMarkerRect() const { return GetMarkerRect(kAttachmentMarker); }
  // A red dot when the box has attachments.
  void DrawAttachmentMarker(CDC* dc) const;
  // A blue triangle when the box has notes.
  void DrawNotesMarker(CDC* dc) const;
  // Green squares for a LINKTO reference and a LINK label, each with the
  // first letter of its label.
  void DrawLinkMarkers(CDC* dc) const;

  // Font index, text colour, horizontal alignment, half size and the box's
  // own font, for the automation interface.
  void GetProperties(PropertyRecord& record) const;
  // Font index, text colour and horizontal alignment where the record does
  // not hold 32000; returns 1.
  int ApplyProperties(const PropertyRecord& record);

  // --- Lock icon.
  // The padlock at the right edge of a box with a Locked Position mode,
  // when the layer shows lock icons.
  void DrawLockIcon(CDC* dc) const;

 protected:
  const BoxExtras& ReadExtras() const { return m_extras ? *m_extras : BoxExtras::None(); }
  // The box's record, made when it has none.
  BoxExtras& Extras() {
    if (!m_extras) m_extras = std::make_unique<BoxExtras>();
    return *m_extras;
  }
  // A default value into a box without a record leaves it without one.
  template <typename T>
  void SetExtra(T BoxExtras::*member, const T& value) {
    if (m_extras || !(value == BoxExtras::None().*member)) Extras().*member = value;
  }

  // The format first, in the cache line after the object's geometry, with
  // the number, the extras and the text: the walks over every box of a
  // layer read these, and the tree links and state of the box's own
  // members follow on the next line.
  BoxFormat m_format;
  int m_number = 0;

 private:
  std::unique_ptr<BoxExtras> m_extras;

 protected:
  QString m_text;
  QStringList m_processStrings;
};

}  // namespace vorrel
