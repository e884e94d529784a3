#pragma once

// The layer's Text Placer: it composes an object's displayed text (for a
// box the items of its display list, for other objects their rich or plain
// text) in its editor and turns it into formatted runs that the text
// layouts of boxes, lines and free shapes measure and place. One per layer
// model, used by the layouts of its objects and owned by none of them; the
// callers take turns on the user-interface thread.

#include "engine/model/text_style.h"
#include "engine/script/rich_text_editor.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorrel {

class BoxDisplaySource;
class DiagramModel;
class DiagramObject;
class LayoutRun;
class ObjectListBase;

// What display codes 4 to 6 place in a box's text, and the run kinds they
// become.
inline constexpr char kSolidSeparatorText[] = "@@_@@";
inline constexpr char kDottedSeparatorText[] = "@@.@@";
inline constexpr char kDashedSeparatorText[] = "@@-@@";

class TEXT_PLACER_DLG {
 public:
  // The model's font table receives the fonts the runs name; without a
  // model, the bound object's.
  explicit TEXT_PLACER_DLG(DiagramModel* model = nullptr);
  ~TEXT_PLACER_DLG();
  TEXT_PLACER_DLG(const TEXT_PLACER_DLG&) = delete;
  TEXT_PLACER_DLG& operator=(const TEXT_PLACER_DLG&) = delete;

  // Clears the placer and, for an object, loads its displayed text.
  void SetObject(DiagramObject* object);
  DiagramObject* GetObject() const { return m_object; }
  // The bound object's plain text.
  QString GetObjectText() const;

  // Builds the runs from the editor's text; with splitAtBlanks every word is
  // a run of its own and the blanks are dropped.
  void BuildRuns(int splitAtBlanks);
  // Moves every run, first to last, to the end of the list.
  void MoveRunsTo(ObjectListBase& list);
  const std::vector<std::unique_ptr<LayoutRun>>& GetRuns() const { return m_runs; }

  // The editor, for the clean-ups box text layout applies before runs are
  // built.
  RichTextEditor& GetEditor() { return m_editor; }
  const TextStyle& GetAlignments() const { return m_alignments; }

 private:
  void Clear();
  void LoadObjectText();
  void LoadBoxDisplay(const BoxDisplaySource& box);
  int FontIndexOf(const QTextCharFormat& format) const;

  DiagramModel* m_model;
  DiagramObject* m_object = nullptr;
  std::vector<std::unique_ptr<LayoutRun>> m_runs;
  TextStyle m_alignments;
  RichTextEditor m_editor;
};

}  // namespace vorrel
