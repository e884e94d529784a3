#pragma once

// The readers and writers of the sections of a layer, by directory entry.
// The layer writer and reader take what is registered here; a section that
// has no reader is kept as bytes and written back unchanged, so that parts
// of the program that are not there yet lose nothing of a document.

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class DiagramModel;
class FileSectionDirectory;
class LayerList;

// What reading a document collects for its end.
struct DocumentReadState {
  // The layer number counter as the document stored it; 0 when it did not.
  qint32 storedLastLayerNumber = 0;
  // The custom colours and the user shapes belong to the program, which
  // takes them over only once the whole document was read: the bytes of
  // their sections.
  QByteArray customColours;
  QByteArray userShapes;
};

// The layer being written or read and the document it belongs to.
struct LayerContext {
  DiagramModel& model;
  LayerList& document;
  bool firstLayer = false;
  // Set while reading.
  DocumentReadState* reading = nullptr;
  // Who writes the layer (directory entry 31): the program, or the
  // embeddable control (4), whose documents carry no OLE items.
  qint32 writerKind = 1;
};

class SectionCodec {
 public:
  virtual ~SectionCodec() = default;

  // Whether the layer has something to store in this section; sections the
  // layer writer gives the first layer only are asked only there.
  virtual bool HasContent(const LayerContext& layer) const = 0;
  virtual void Write(Archive& ar, LayerContext& layer) const = 0;
  // The archive holds the section's bytes only, from its start.
  virtual void Read(Archive& ar, LayerContext& layer) const = 0;
  // Sections whose contents this one refers to. When one of them was kept
  // unread, this one is kept unread too.
  virtual std::vector<int> GetPrerequisites() const { return {}; }
};

class SectionRegistry {
 public:
  // Reads a layer of a previous-version document from its directory; false
  // when it cannot read that version, and nothing was read.
  using PreviousVersionReader =
      std::function<bool(Archive& ar, const FileSectionDirectory& directory, LayerContext& layer)>;

  SectionRegistry();
  ~SectionRegistry();
  SectionRegistry(const SectionRegistry&) = delete;
  SectionRegistry& operator=(const SectionRegistry&) = delete;

  // Replaces what was registered for the entry.
  void Register(int entry, std::unique_ptr<SectionCodec> codec);
  const SectionCodec* Find(int entry) const;

  void SetPreviousVersionReader(PreviousVersionReader reader) { m_previousVersionReader = std::move(reader); }
  const PreviousVersionReader& GetPreviousVersionReader() const { return m_previousVersionReader; }

 private:
  std::map<int, std::unique_ptr<SectionCodec>> m_codecs;
  PreviousVersionReader m_previousVersionReader;
};

// The registry that Fill fills on first use; it lasts for the program's run.
template <void (*Fill)(SectionRegistry&)>
const SectionRegistry& GetFilledRegistry() {
  static SectionRegistry registry;
  static const bool filled = (Fill(registry), true);
  (void)filled;
  return registry;
}

}  // namespace vorrel
