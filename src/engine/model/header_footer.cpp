/*
 * Holds the nine texts of a header or footer, saves and loads them, and turns their field codes
 * into values on request. SetDefaults brings the object into a usable state with sample values for
 * the editors. The page layout replaces those values before drawing, and the per-line getters then
 * run a text through ExpandFieldCodes, which asks ExpandFieldCode for the value of each code it
 * finds. Store and Load follow the same field order and must change together.
 */
#include "engine/model/header_footer.h"

#include "engine/model/field_code_values.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/file_version.h"
#include "engine/platform/string_table.h"
#include "engine/util/font_table.h"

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
// "Page %d", the value of the page number code.
constexpr int kPageFieldTextId = 94210;
}  // namespace

const char16_t* const HeaderFooter::kFieldCodes[kFieldCodeCount] = {
    u"&[Page]", u"&[Pages]",   u"&[UserName]", u"&[CompanyName]", u"&[DocName]",
    u"&[Date]", u"&[Time]",    u"&[Map]",      u"&[LayerName]",   u"&[LayerDesc]"};

// The codes are replaced one after another in the same string, so a value put in by an earlier
// code is searched again for the later ones. The closing bracket is part of each code, which keeps
// "&[Page]" from matching inside "&[Pages]".
QString HeaderFooter::ExpandFieldCodes(const QString& text) const {
  QString expanded = text;
  for (const char16_t* code : kFieldCodes) {
    const QString name = QString::fromUtf16(code);
    // The value is asked for only when the code occurs: the clock and the
    // preferences are not read for texts without codes.
    if (expanded.contains(name)) expanded.replace(name, ExpandFieldCode(name));
  }
  return expanded;
}

QString HeaderFooter::ExpandFieldCode(const QString& code) const {
  const FieldCodeValues& values = FieldCodeValues::Current();
  const auto is = [&code](const char16_t* name) { return code == QString::fromUtf16(name); };
  if (is(u"&[Page]"))
    return LoadResourceString(kPageFieldTextId).replace(QLatin1String("%d"), QString::number(pageNumber));
  if (is(u"&[Pages]")) return QString::number(pageCount);
  if (is(u"&[UserName]")) return values.UserName();
  if (is(u"&[CompanyName]")) return values.CompanyName();
  if (is(u"&[DocName]")) {
    const QString title = values.ActiveDocumentTitle();
    // The stored name is used only while the active document gives an empty title.
    return title.isEmpty() ? documentName : title;
  }
  if (is(u"&[Date]")) return values.Locale().toString(values.Now().date(), QLocale::ShortFormat);
  if (is(u"&[Time]")) return values.Locale().toString(values.Now().time(), QLocale::ShortFormat);
  if (is(u"&[Map]")) return pageMap;
  if (is(u"&[LayerName]")) return layerName;
  if (is(u"&[LayerDesc]")) return layerDescription;
  return QString();
}

void HeaderFooter::SetDefaults() {
  m_texts.clear();
  for (int i = 0; i < kTextCount; ++i) m_texts.append(QString());
  fontIndex = 0;
  InitDefaultLogFont(font);
  font.SetFaceName(LoadResourceString(kDefaultFontFaceStringId));
  textColour = kDefaultTextColour;
  location = kAllPages;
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
  // The upper limit is the fixed nine slots, not the present size, so a short array left by Load
  // can grow again.
  if (slot < 0 || slot >= kTextCount) return;
  while (m_texts.size() <= slot) m_texts.append(QString());
  m_texts[slot] = text;
}

void HeaderFooter::Store(Archive& ar) const {
  ar.WriteInt32(fontIndex);
  ar.WriteInt32(textColour);
  ar.WriteInt32(location);
  ar.WriteInt32(static_cast<qint32>(m_texts.size()));
  for (const QString& text : m_texts) WriteArchiveString(ar, text);
  WriteLogFont(ar, font);
}

void HeaderFooter::Load(Archive& ar) {
  fontIndex = ar.ReadInt32();
  textColour = ar.ReadInt32();
  location = ar.ReadInt32();
  const qint32 count = ar.ReadInt32();
  // The count comes from the archive, so it is checked before the loop relies on it.
  ar.CheckCount(count, 4);
  m_texts.clear();
  for (qint32 i = 0; i < count; ++i) m_texts.append(ReadArchiveString(ar));
  // For an older file the font keeps what it had before the call, which is the default font in a
  // newly made object.
  if (GetFileVersion() >= kFirstVersionWithFont) ReadLogFont(ar, font);
}

}  // namespace vorrel
