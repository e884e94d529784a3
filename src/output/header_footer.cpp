/*
 * Holds the texts of a header or footer as one flat list, three slots to a line for left, centre
 * and right, together with their font, colour and location. Store and Load must handle the same
 * values in the same order. The page numbers and names used for the preview are neither stored nor
 * copied.
 */
#include "output/header_footer.h"

#include "platform/archive.h"
#include "platform/archive_string.h"
#include "platform/file_version.h"
#include "platform/string_table.h"
#include "util/font_table.h"

namespace vorrel {

namespace {
constexpr int kFirstVersionWithFont = 6327;
constexpr int kDefaultTextColour = 40;
// The preview values of the header and footer editors.
constexpr int kPreviewPageNumber = 1;
constexpr int kPreviewPageCount = 10;
constexpr char16_t kPreviewDocumentName[] = u"DOCUMENT.VRD";
constexpr char16_t kPreviewPageMap[] = u"R1B2";
constexpr char16_t kPreviewLayerName[] = u"Layer1";
constexpr char16_t kPreviewLayerDescription[] = u"Layer Description";
}  // namespace

void HeaderFooter::SetDefaults() {
  m_texts.clear();
  for (int i = 0; i < kTextCount; ++i) m_texts.append(QString());
  fontIndex = 0;
  InitDefaultLogFont(font);
  font.SetFaceName(LoadResourceString(kDefaultFontFaceStringId));
  textColour = kDefaultTextColour;
  location = kAllPages;
  // From here on the values are samples for the preview, which stand until a caller sets others.
  pageNumber = kPreviewPageNumber;
  pageCount = kPreviewPageCount;
  documentName = QString::fromUtf16(kPreviewDocumentName);
  pageMap = QString::fromUtf16(kPreviewPageMap);
  layerName = QString::fromUtf16(kPreviewLayerName);
  layerDescription = QString::fromUtf16(kPreviewLayerDescription);
}

int HeaderFooter::GetLineCount() const {
  int lines = 0;
  for (int line = 0; line < kLineCount; ++line) {
    for (int column = 0; column < 3; ++column) {
      if (!GetText(3 * line + column).isEmpty()) {
        ++lines;
        // One filled column is enough, so a line counts once however many of its three texts are
        // set.
        break;
      }
    }
  }
  return lines;
}

void HeaderFooter::SetLineTexts(int line, const QString& left, const QString& centre, const QString& right) {
  if (line < 0 || 3 * line + 2 >= m_texts.size()) return;
  m_texts[3 * line] = left;
  m_texts[3 * line + 1] = centre;
  m_texts[3 * line + 2] = right;
}

void HeaderFooter::GetLineTexts(int line, QString& left, QString& centre, QString& right) const {
  // For a line out of range the three strings keep what the caller had in them.
  if (line < 0 || 3 * line + 2 >= m_texts.size()) return;
  left = m_texts[3 * line];
  centre = m_texts[3 * line + 1];
  right = m_texts[3 * line + 2];
}

void HeaderFooter::CopyFrom(const HeaderFooter& other) {
  m_texts = other.m_texts;
  textColour = other.textColour;
  fontIndex = other.fontIndex;
  location = other.location;
  font = other.font;
}

void HeaderFooter::SetText(int slot, const QString& text) {
  // A slot outside the fixed range is ignored; a list that is too short is first filled up with
  // empty texts as far as the slot.
  if (slot < 0 || slot >= kTextCount) return;
  while (m_texts.size() <= slot) m_texts.append(QString());
  m_texts[slot] = text;
}

void HeaderFooter::Store(Archive& ar) const {
  ar.WriteInt32(fontIndex);
  ar.WriteInt32(textColour);
  ar.WriteInt32(location);
  // The count goes ahead of the texts because Load needs it to know how many to read.
  ar.WriteInt32(static_cast<qint32>(m_texts.size()));
  for (const QString& text : m_texts) WriteArchiveString(ar, text);
  WriteLogFont(ar, font);
}

void HeaderFooter::Load(Archive& ar) {
  fontIndex = ar.ReadInt32();
  textColour = ar.ReadInt32();
  location = ar.ReadInt32();
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, 4);
  m_texts.clear();
  // The list takes the length given in the archive, which need not be kTextCount; hence the line
  // methods test against m_texts.size().
  for (qint32 i = 0; i < count; ++i) m_texts.append(ReadArchiveString(ar));
  // Files before version 6327 have no font here, so the present one is left alone; reading it
  // anyway would consume the data that follows.
  if (GetFileVersion() >= kFirstVersionWithFont) ReadLogFont(ar, font);
}

}  // namespace vorrel
