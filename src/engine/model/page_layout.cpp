/*
 * Stores the paper fields and options as one untagged run of values, so Write and Read must handle
 * the same fields in the same order, and a change to one needs the same change in the other. Read
 * also links the fonts of old documents to the layer's font table, which works only if SetLayer
 * was called first.
 */
#include "engine/model/page_layout.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/stored_geometry.h"
#include "engine/util/font_table.h"

namespace vorrel {

namespace {
constexpr int kLastLegacyHeaderVersion = 6325;
}  // namespace

PageLayout::~PageLayout() { RemoveAll(); }

void PageLayout::SetLayer(DiagramModel* model) { m_layer = model; }

ViewController* PageLayout::GetController() const { return GetOwner() ? GetOwner()->GetController() : nullptr; }

void PageLayout::Write(Archive& ar) const {
  ar.WritePoint(pageOrigin);
  ar.WriteSize(paperSize);
  ar.WriteSize(printableSize);
  ar.WriteRect(margins);
  ar.WriteRect(minimumMargins);
  ar.WriteInt32(orientation);
  ar.WriteInt32(paperCode);
  ar.WriteInt32(units);
  options.Store(ar);
}

void PageLayout::Read(Archive& ar) {
  pageOrigin = ReadBoundedPoint(ar);
  paperSize = ReadBoundedSize(ar);
  printableSize = ReadBoundedSize(ar);
  margins = ReadBoundedRect(ar);
  minimumMargins = ReadBoundedRect(ar);
  orientation = ar.ReadInt32();
  paperCode = ar.ReadInt32();
  units = ar.ReadInt32();
  options.Load(ar);
  // Stands after options.Load so that these indices replace whatever it left in them; without a
  // layer they stay as loaded.
  if (GetFileVersion() <= kLastLegacyHeaderVersion && m_layer) {
    FontTable& fonts = m_layer->GetFontTable();
    options.header.fontIndex = fonts.FindOrAdd(options.legacyHeader.font);
    options.footer.fontIndex = fonts.FindOrAdd(options.legacyFooter.font);
  }
}

}  // namespace vorrel
