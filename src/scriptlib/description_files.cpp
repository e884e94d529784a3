/*
 * Writes the finished diagram model to disk: box records to the description file, links to the
 * link file, and side files for the combined list, the rows and columns, and the attachments.
 * OpenDiagramFiles creates the two main files in g_files; WriteDiagramFiles later starts the
 * description afresh, runs the writers in order and shares one index of links by box among those
 * that need it. Binary numbers take four bytes, and texts follow their length. A side file that
 * cannot be opened is skipped silently, while a failed write to a main file is reported as a disk
 * problem.
 */
#include "scriptlib/description_files.h"

#include "scriptlib/diagram_checks.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace scrib {

namespace {

constexpr std::size_t kVersionBufferSize = 32;
constexpr char kRowColumnExtension[] = ".RC";
constexpr char kAttachmentExtension[] = ".atc";
constexpr int kColumnCountClamp = 49;
constexpr int kClampedColumnCount = 50;
constexpr int kRowCountClamp = 50;
constexpr int kClampedRowCount = 49;
// Parts a box text from its data text on a line of the combined list.
constexpr char kDataSeparator[] = "\x01";

// Link types of the link file.
enum LinkType : std::int32_t { kOtherLink = 0, kYesLink = 1, kNoLink = 2, kGotoLink = 3 };

// The low byte goes first whatever the machine's own order: 258 is written as 2, 1, 0, 0. A null
// file counts as a failed write, which is how a main file that did not open comes to be reported.
bool WriteNumber(std::FILE* file, std::int32_t value) {
  unsigned char bytes[4];
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  return file != nullptr && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

bool WriteBytes(std::FILE* file, const char* text, std::size_t length) {
  return file != nullptr && (length == 0 || std::fwrite(text, 1, length, file) == length);
}

// n = length + 1 with the zero byte; an empty or missing text is n = 0.
bool WriteTextWithTerminator(std::FILE* file, const char* text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0) return WriteNumber(file, 0);
  // The text AB is written as the number 3, then A, B and a zero byte.
  return WriteNumber(file, static_cast<std::int32_t>(length + 1)) && WriteBytes(file, text, length + 1);
}

// Here the number leaves out the zero byte, unlike above: prefix "-" and name TOP give 4 and
// "-TOP". Readers must know which form a field has.
bool WriteTextWithoutTerminator(std::FILE* file, const char* prefix, const char* name) {
  char text[kStatementTextSize];
  FormatInto(text, sizeof text, "%s%s", prefix, name);
  const std::size_t length = std::strlen(text);
  return WriteNumber(file, static_cast<std::int32_t>(length)) && WriteBytes(file, text, length);
}

void ReportDiskProblem(const char* path) { ReportMessage(kMsgDiskProblem, -1, path, kFatal); }

// Closing comes before opening, as the path may be that of the very file still open; "wb" then
// empties it. An empty path leaves the pointer null.
void Reopen(std::FILE*& file, const char* path) {
  if (file != nullptr) std::fclose(file);
  file = path[0] != '\0' ? OpenRunFile(path, "wb") : nullptr;
}

bool SidePath(char* path, const char* extension) {
  // Side files are named after the description file, so without its path there are none.
  if (g_settings.descriptionPath[0] == '\0' || !CopyPath(path, g_settings.descriptionPath)) return false;
  return ReplaceExtension(path, kPathLimit, extension);
}

// The links leaving each box, in the final link order.
class LinksByBox {
 public:
  // Groups the links in two passes: count per box, turn the counts into start places, then fill.
  // For three boxes and links from 0, 2 and 0, m_first becomes 0, 2, 2, 3: box 0 has places 0 and
  // 1, box 1 none, box 2 place 2. Links of one box keep their model order.
  LinksByBox() : m_first(static_cast<std::size_t>(g_model.boxCount) + 1, 0) {
    for (int i = 0; i < g_model.linkCount; ++i) {
      // Links from no valid box are left out. The second pass must apply the same test, or it
      // would write past the places counted here.
      const int from = g_model.links[i]->from;
      if (from >= 0 && from < g_model.boxCount) ++m_first[static_cast<std::size_t>(from) + 1];
    }
    for (std::size_t b = 1; b < m_first.size(); ++b) m_first[b] += m_first[b - 1];
    m_links.resize(m_first.back());
    // A working copy advances during the filling, so that m_first keeps the starts. Its last entry
    // is left off, being an end and no box's start.
    std::vector<int> next(m_first.begin(), m_first.end() - 1);
    for (int i = 0; i < g_model.linkCount; ++i) {
      const int from = g_model.links[i]->from;
      if (from >= 0 && from < g_model.boxCount)
        m_links[static_cast<std::size_t>(next[static_cast<std::size_t>(from)]++)] = g_model.links[i];
    }
  }
  // The box number must be in range, and the model's links must outlive this index, which holds
  // only pointers to them.
  const DiagramLink* const* begin(int box) const { return m_links.data() + m_first[static_cast<std::size_t>(box)]; }
  const DiagramLink* const* end(int box) const { return m_links.data() + m_first[static_cast<std::size_t>(box) + 1]; }

 private:
  std::vector<int> m_first;
  std::vector<const DiagramLink*> m_links;
};

const char* Title() { return g_buffers.title != nullptr ? g_buffers.title : ""; }

char ListLetter(int kind) {
  if (kind == kKindIf) return 'F';
  if (kind == kKindCase || kind == kKindTree) return 'C';
  if (kind == kKindLoop) return 'W';
  return 'I';
}

void WriteCombinedList(const LinksByBox& links) {
  const char* setting = g_settings.combineExtension;
  // No extension set means that no combined list is wanted.
  if (setting[0] == '\0') return;
  // One byte more than the setting, for the dot that may be put in front: "lst" and ".lst" both
  // give ".lst".
  char extension[sizeof g_settings.combineExtension + 1];
  FormatInto(extension, sizeof extension, "%s%s", setting[0] == '.' ? "" : ".", setting);
  char path[kPathLimit];
  if (!SidePath(path, extension)) return;
  std::FILE* file = OpenRunFile(path, "wt");
  if (file == nullptr) return;
  std::fprintf(file, "T%4d %s\n", g_model.boxCount, Title());
  for (int b = 0; b < g_model.boxCount; ++b) {
    const DiagramBox& box = *g_model.boxes[b];
    const bool data = box.dataText != nullptr;
    // An if box 3 is listed as "F   3 Ready?", and its link to box 5 as "J   5 Y" when the link
    // has no text of its own. Data text follows the box text only where the box has some.
    std::fprintf(file, "%c%4d %s%s%s\n", ListLetter(box.kind), b, box.text, data ? kDataSeparator : "",
                 data ? box.dataText : "");
    for (auto it = links.begin(b); it != links.end(b); ++it) {
      const DiagramLink& link = **it;
      if (link.text != nullptr && link.text[0] != '\0')
        std::fprintf(file, "J%4d %s\n", link.to, link.text);
      else
        std::fprintf(file, "J%4d %c\n", link.to, link.letter);
    }
  }
  std::fclose(file);
}

// A place without a name gets its number, counted from 1: the names A and null with a count of 3
// give A, 2 and 3.
void WriteNames(std::FILE* file, char** names, int nameCount, int count) {
  for (int i = 0; i < count; ++i) {
    if (names != nullptr && i < nameCount && names[i] != nullptr)
      std::fprintf(file, "%s\n", names[i]);
    else
      std::fprintf(file, "%d\n", i + 1);
  }
}

void WriteRowsAndColumns() {
  // Diagrams that use neither positions nor names get no file.
  if (!g_commands.rowsAndColumnsUsed && g_buffers.rowNameCount == 0 && g_buffers.columnNameCount == 0) return;
  int rows = g_buffers.rowNameCount;
  int columns = g_buffers.columnNameCount;
  // Boxes may lie beyond the named rows and columns, so the size grows to the largest position in
  // use.
  for (int b = 0; b < g_model.boxCount; ++b) {
    if (g_model.boxes[b]->row > rows) rows = g_model.boxes[b]->row;
    if (g_model.boxes[b]->column > columns) columns = g_model.boxes[b]->column;
  }
  if (columns >= kColumnCountClamp) columns = kClampedColumnCount;
  if (rows >= kRowCountClamp) rows = kClampedRowCount;
  char path[kPathLimit];
  if (!SidePath(path, kRowColumnExtension)) return;
  std::FILE* file = OpenRunFile(path, "wt");
  if (file == nullptr) return;
  std::fprintf(file, "%d %d\n", rows, columns);
  std::fprintf(file, "#ROWS\n");
  WriteNames(file, g_buffers.rowNames, g_buffers.rowNameCount, rows);
  std::fprintf(file, "#COLS\n");
  WriteNames(file, g_buffers.columnNames, g_buffers.columnNameCount, columns);
  // On any other result the file ends after the names, with no box positions.
  if (FindDuplicatePosition(rows, columns) < 0) {
    std::fprintf(file, "#BOXES\n");
    for (int b = 0; b < g_model.boxCount; ++b)
      std::fprintf(file, "%d %d\n", g_model.boxes[b]->row, g_model.boxes[b]->column);
  }
  std::fclose(file);
}

// The kind word of a box record: its override when it has one.
int RecordKind(DiagramBox& box) {
  // Both rules change the box itself, and the second has the last word: an inline box with two
  // gotos gets kManyGotosOverride whatever it had before. A negative override means none.
  if (box.kindOverride == kMarkedBoxOverride && box.branchCount >= 1) box.kindOverride = box.kind;
  if (box.gotoOutCount > 1 && box.kind == kKindInline) box.kindOverride = kManyGotosOverride;
  return box.kindOverride >= 0 ? box.kindOverride : box.kind;
}

// With several labels on a box, the first in the table is the one returned; a null result makes
// the caller write a zero length.
const char* BoxLabel(int box) {
  for (int i = 0; i < g_model.labelCount; ++i) {
    if (g_model.labels[i].box == box) return g_model.labels[i].name;
  }
  return nullptr;
}

bool WriteBoxRecord(std::FILE* file, DiagramBox& box, const LinksByBox& links) {
  // Text form adds readable lines to the same file, ahead of the binary record, and leaves out
  // links that lead to no box.
  if (g_settings.textForm) {
    std::fprintf(file, "%d %s\n", box.depth, box.text);
    for (auto it = links.begin(box.index); it != links.end(box.index); ++it) {
      if ((*it)->to >= 0) std::fprintf(file, "-%d %s\n", (*it)->to, (*it)->text != nullptr ? (*it)->text : "");
    }
  }
  // The order of the fields is the file format: kind, shape, text, depth, label, number of gotos,
  // goto names. The && chain stops at the first failure, so nothing is written after a gap.
  bool written = WriteNumber(file, RecordKind(box)) && WriteNumber(file, box.shape) &&
                 WriteTextWithTerminator(file, box.text) && WriteNumber(file, box.depth);
  const char* label = BoxLabel(box.index);
  written = written && (label != nullptr ? WriteTextWithoutTerminator(file, "-", label) : WriteNumber(file, 0));
  // Names are gathered first because their number stands before them in the record.
  std::vector<const char*> gotos;
  for (auto it = links.begin(box.index); it != links.end(box.index); ++it) {
    const DiagramLink& link = **it;
    if (link.gotoMark >= 0 && link.label >= 0 && link.label < g_model.labelCount)
      gotos.push_back(g_model.labels[link.label].name);
  }
  written = written && WriteNumber(file, static_cast<std::int32_t>(gotos.size()));
  for (const char* name : gotos) written = written && WriteTextWithoutTerminator(file, ">", name);
  return written;
}

bool WriteAttachmentLine(const DiagramBox& box) {
  if (box.attachmentText == nullptr) return true;
  // The file is opened at the first attachment, so a diagram without any creates none. A path from
  // the settings goes before one derived from the description file.
  if (g_files.attachment == nullptr) {
    char path[kPathLimit];
    if (g_settings.attachmentPath[0] != '\0')
      CopyPath(path, g_settings.attachmentPath);
    else if (!SidePath(path, kAttachmentExtension))
      return true;
    g_files.attachment = OpenRunFile(path, "wt");
    if (g_files.attachment == nullptr) return true;  // a side file that cannot be made is skipped
  }
  return std::fprintf(g_files.attachment, "%d %s\n", box.index, box.attachmentText) >= 0;
}

void CloseFile(std::FILE*& file) {
  if (file != nullptr) std::fclose(file);
  // The null pointer makes a second call harmless and tells WriteAttachmentLine to open the file
  // anew.
  file = nullptr;
}

void WriteDescriptionFile(const LinksByBox& links) {
  if (g_settings.descriptionPath[0] == '\0') return;  // no description file was asked for
  std::FILE* file = g_files.description;
  if (g_settings.textForm && file != nullptr) std::fprintf(file, "%s\n", Title());
  char version[kVersionBufferSize];
  LoadString(kTextVersion, version, sizeof version);
  const std::size_t versionLength = std::strlen(version);
  // A style number of 0 means none was chosen, and the diagram type stands in for it.
  const int style = g_settings.styleNumber != 0 ? g_settings.styleNumber : g_settings.diagramType;
  // The head holds the version text without a zero byte, the style, the title with one, and the
  // box count, which tells how many records follow.
  const bool head = WriteNumber(file, static_cast<std::int32_t>(versionLength)) &&
                    WriteBytes(file, version, versionLength) && WriteNumber(file, style) &&
                    WriteTextWithTerminator(file, Title()) && WriteNumber(file, g_model.boxCount);
  if (!head) {
    ReportDiskProblem(g_settings.descriptionPath);
    return;
  }
  // The attachment file is made afresh at the first box that has an attachment.
  CloseFile(g_files.attachment);
  for (int b = 0; b < g_model.boxCount; ++b) {
    DiagramBox& box = *g_model.boxes[b];
    if (!WriteBoxRecord(file, box, links)) {
      ReportDiskProblem(g_settings.descriptionPath);
      return;
    }
    if (!WriteAttachmentLine(box)) {
      ReportDiskProblem(g_settings.attachmentPath);
      return;
    }
  }
}

void WriteLinkFile() {
  std::FILE* file = g_files.link;
  if (g_settings.textForm || g_settings.linkPath[0] == '\0') return;
  if (!WriteNumber(file, g_model.linkCount)) ReportDiskProblem(g_settings.linkPath);
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    LinkType type = kOtherLink;
    // The goto test comes first, so a link with a goto mark is written as a goto even if its
    // letter is Y or N.
    if (link.gotoMark >= 0 || link.letter == 'G')
      type = kGotoLink;
    else if (link.letter == 'N')
      type = kNoLink;
    else if (link.letter == 'Y')
      type = kYesLink;
    // Each link record is from, to, type and text, in the order of the model's links.
    const bool written = WriteNumber(file, link.from) && WriteNumber(file, link.to) && WriteNumber(file, type) &&
                         WriteTextWithTerminator(file, link.text);
    if (!written) ReportDiskProblem(g_settings.linkPath);
  }
}

}  // namespace

void OpenDiagramFiles() {
  Reopen(g_files.description, g_settings.descriptionPath);
  Reopen(g_files.link, g_settings.linkPath);
}

void WriteDiagramFiles() {
  // An error reported during the checks may have left its line in the
  // description file; a diagram that is written starts the file afresh.
  Reopen(g_files.description, g_settings.descriptionPath);
  // Built once from the model as it stands now; the writers below must not add, drop or reorder
  // links while they use it.
  const LinksByBox links;
  WriteCombinedList(links);
  WriteRowsAndColumns();
  WriteDescriptionFile(links);
  CloseFile(g_files.description);
  CloseFile(g_files.attachment);
  // Unlike the description, the link file is not reopened here: it is the one OpenDiagramFiles
  // made, so that call must come before this one.
  WriteLinkFile();
  CloseFile(g_files.link);
}

}  // namespace scrib
