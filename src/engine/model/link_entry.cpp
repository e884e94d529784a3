/*
 * Converts a link entry from and to its script text and its archive record. The box pointer is not
 * part of the record, so after Read it has to be found again through ResolveBox, once the box list
 * is filled.
 */
#include "engine/model/link_entry.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/platform/archive.h"
#include "engine/util/string_tokenizer.h"

namespace vorrel {

namespace {
const QString kLinkLayerSeparator = QStringLiteral(":");
}  // namespace

// Position and box are reset too, so a caller has to set them after this call.
void LinkEntry::Parse(const QString& text) {
  *this = LinkEntry();
  StringTokenizer tokens;
  const QString label = tokens.FirstToken(text, kLinkLayerSeparator);
  if (label.isEmpty()) return;
  m_label = label.trimmed();
  const QString layer = tokens.NextToken().trimmed();
  if (!layer.isEmpty()) m_layer = layer;
}

QString LinkEntry::GetText() const { return m_layer.isEmpty() ? m_label : m_label + kLinkLayerSeparator + m_layer; }

bool LinkEntry::Equals(const LinkEntry& other) const {
  return m_label.compare(other.m_label, Qt::CaseInsensitive) == 0 &&
         m_layer.compare(other.m_layer, Qt::CaseInsensitive) == 0 && m_box == other.m_box;
}

void LinkEntry::ResolveBox(BoxList& list) {
  if (m_position >= 0 && m_position < list.GetCount()) m_box = list.GetAt(m_position);
}

void LinkEntry::Write(Archive& ar) const {
  ar.WriteInt32(m_position);
  ar.WriteCountedString(m_label);
  ar.WriteCountedString(m_layer);
  ar.WriteUInt8(m_probability);
  ar.WriteUInt8(m_group);
}

void LinkEntry::Read(Archive& ar) {
  m_position = ar.ReadInt32();
  m_label = ar.ReadCountedString();
  m_layer = ar.ReadCountedString();
  // Older records end after the layer. The entry then keeps the probability and group it had,
  // which are 100 and 0 for a fresh one.
  if (Box::GetFileVersion() >= kProbabilityVersion) {
    m_probability = ar.ReadUInt8();
    m_group = ar.ReadUInt8();
  }
}

}  // namespace vorrel
