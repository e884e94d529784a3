/*
 * Turns an analyzer path between two forms: box pointers while the program runs, and box and layer
 * numbers in the file. Write takes the numbers from the boxes. Read brings them back into
 * m_storedPairs and leaves m_steps empty, so ResolvePairs has to follow once the layers hold their
 * boxes. Visit counts belong to steps by index, not by box. The naming and copying code tries to
 * reuse buffers, so that paths made one after another in the same place need few allocations.
 */
#include "engine/model/analysis_path.h"

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/object_list.h"
#include "engine/model/path_group.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/string_table.h"

#include <algorithm>
#include <array>

namespace vorrel {

namespace {
constexpr int kBytesPerStoredPair = 8;
constexpr int kBytesPerTotal = 8;
constexpr int kBytesPerVisitCount = 4;
// A list refilled with fewer items than its room by more than this factor
// gives the room up: a path made in place of a longer one keeps no more.
constexpr std::size_t kMostRoomPerItem = 2;

// Empties the list, with room for exactly the items to come unless the
// room it has already fits them.
template <typename T>
void MakeRoom(std::vector<T>& list, std::size_t items) {
  // Swapping with an empty vector frees the buffer, which clear() alone would not do. With room
  // for 100, 40 items free it (100 > 80) and 50 keep it (100 is not more than 100); with 0 items,
  // whatever room there is goes.
  if (list.capacity() > kMostRoomPerItem * items) std::vector<T>().swap(list);
  list.clear();
  list.reserve(items);
}
}  // namespace

QString AnalyzerText(int id) { return LoadResourceString(id); }

bool AnalysisPath::Contains(const Box* box) const {
  return std::find(m_steps.begin(), m_steps.end(), box) != m_steps.end();
}

bool AnalysisPath::HasStepInLayer(const DiagramModel* layer) const {
  // The null test matters: without it a null layer would match a box whose GetModel() is null.
  return layer && std::any_of(m_steps.begin(), m_steps.end(), [layer](const Box* box) { return box->GetModel() == layer; });
}

void AnalysisPath::AddBox(Box* box) {
  if (!box) return;
  m_steps.push_back(box);
  box->SetState(Box::kPathHighlight, true);
  m_stepAdded = 1;
}

int AnalysisPath::GetStepLayer(int step) const {
  if (step < 0 || step >= GetStepCount()) return -1;
  const DiagramModel* layer = m_steps[static_cast<std::size_t>(step)]->GetModel();
  const LayerList* layers = layer ? layer->GetLayerList() : nullptr;
  return layers ? layers->PositionOf(layer) : -1;
}

// Goes by the first occurrence: in a path A, B, A, C the step after A is B, never C, and
// GetPreviousStep gives null for A.
Box* AnalysisPath::GetNextStep(const Box* box) const {
  const auto first = std::find(m_steps.begin(), m_steps.end(), box);
  return first != m_steps.end() && first + 1 != m_steps.end() ? *(first + 1) : nullptr;
}

Box* AnalysisPath::GetPreviousStep(const Box* box) const {
  const auto first = std::find(m_steps.begin(), m_steps.end(), box);
  return first != m_steps.end() && first != m_steps.begin() ? *(first - 1) : nullptr;
}

void AnalysisPath::InitNew() {
  m_steps.clear();
  m_name = AnalyzerText(kNewPathTextId);
  m_recording = 1;
  m_stepAdded = 0;
  m_kind = kManualKind;
  m_termination = kNotTerminated;
}

// Name, kind and id stay the target's own. The source is not const because its recording flag is
// switched off.
void AnalysisPath::CopyFrom(AnalysisPath& source) {
  MakeRoom(m_steps, source.m_steps.size());
  m_steps.assign(source.m_steps.begin(), source.m_steps.end());
  // The old counts were matched by index to the steps just replaced.
  m_visitCounts.clear();
  m_termination = source.m_termination;
  source.m_recording = 0;
}

void AnalysisPath::ClearSteps() {
  m_steps.clear();
  m_storedPairs.clear();
  m_visitCounts.clear();
}

void AnalysisPath::ClearForReuse() {
  // The two lists are moved out before the assignment, which would otherwise take their buffers
  // with it, and come back emptied: clear() keeps the capacity.
  std::vector<Box*> steps = std::move(m_steps);
  std::vector<qint32> visits = std::move(m_visitCounts);
  *this = AnalysisPath();
  steps.clear();
  visits.clear();
  m_steps = std::move(steps);
  m_visitCounts = std::move(visits);
}

// Pushes one count per step in step order, so that ComputeTotals can look up a step's weight by
// its index. A box that occurs twice in the path is counted twice in the sum.
qint64 AnalysisPath::TakeVisitCountsFromBoxes() {
  MakeRoom(m_visitCounts, m_steps.size());
  qint64 sum = 0;
  for (const Box* box : m_steps) {
    m_visitCounts.push_back(box->GetVisitCounter());
    sum += box->GetVisitCounter();
  }
  return sum;
}

void AnalysisPath::SetNumberedName(const QString& pattern, int number) {
  // Anything but one bare "%1" (no other "%", no digit after it) is left to
  // QString::arg, which knows every form.
  const qsizetype marker = pattern.indexOf(u'%');
  // "%12" fails the test because of the digit after the marker, and "%L1" because no 1 follows the
  // percent sign. Negative numbers go to arg too, since the digit loop below handles no sign.
  const bool bare = number >= 0 && marker >= 0 && marker + 1 < pattern.size() && pattern[marker + 1] == u'1' &&
                    pattern.indexOf(u'%', marker + 1) < 0 &&
                    (marker + 2 == pattern.size() || !pattern[marker + 2].isDigit());
  if (!bare) {
    m_name = pattern.arg(number);
    return;
  }
  // Ten digits hold the largest 32-bit int, 2147483647.
  std::array<char16_t, 10> digits{};
  std::size_t count = 0;
  // Yields the digits last first, so they are copied out backwards below. The do loop gives 0 its
  // one digit. "Path %1" with 12 has its marker at 5, stores '2' then '1', and comes to 5 + 2 + 0
  // = 7 characters.
  do {
    digits[count++] = static_cast<char16_t>(u'0' + number % 10);
    number /= 10;
  } while (number > 0);
  const QStringView prefix = QStringView(pattern).left(marker);
  const QStringView suffix = QStringView(pattern).sliced(marker + 2);
  const qsizetype length = prefix.size() + static_cast<qsizetype>(count) + suffix.size();
  // Writing in place needs a buffer no other QString shares; otherwise a new string of the exact
  // length is made and filled below.
  if (m_name.isDetached() && m_name.capacity() >= length)
    m_name.resize(length);
  else
    m_name = QString(length, Qt::Uninitialized);
  QChar* out = std::copy(prefix.begin(), prefix.end(), m_name.data());
  while (count > 0) *out++ = QChar(digits[--count]);
  std::copy(suffix.begin(), suffix.end(), out);
}

QString AnalysisPath::DescribeSteps(int termination, int steps) {
  QString text;
  // The three texts have consecutive ids in the order of the enum: termination 2 gives 93746 + 2 -
  // 1 = 93747. Other values add no text, but the line break still follows.
  if (termination >= kTerminatedOnStop && termination <= kTerminatedOnConditions)
    text = AnalyzerText(kTerminatedOnStopTextId + termination - kTerminatedOnStop);
  text += QStringLiteral("\r\n");
  if (steps > 0) text += AnalyzerText(kNumberOfStepsTextId) + QStringLiteral(" %1\r\n").arg(steps);
  text.squeeze();
  return text;
}

// The step must be in range, as it is not checked here. A box outside a layer gets layer number
// -1, which ResolvePairs later refuses.
BoxLayerPair AnalysisPath::GetStepPair(int step) const {
  Box* box = m_steps[static_cast<std::size_t>(step)];
  // Box numbers are list positions, good only once the list has numbered
  // its boxes since the last change.
  if (ObjectList* list = box->GetOwnerList()) list->RebuildIndex(0);
  return {box->GetPosition(), GetStepLayer(step)};
}

void AnalysisPath::FillStoredPairs() {
  m_storedPairs.clear();
  m_storedPairs.reserve(m_steps.size());
  for (int step = 0; step < GetStepCount(); ++step) m_storedPairs.push_back(GetStepPair(step));
}

// Field order and widths must match Read exactly, as the record carries no tags. The visit counts
// are written only when there are steps, and Read skips them under the same condition; the totals
// follow in either case.
void AnalysisPath::Write(Archive& ar) const {
  ar.WriteInt32(GetStepCount());
  WriteArchiveString(ar, m_name);
  WriteArchiveString(ar, m_description);
  ar.WriteInt32(m_id);
  ar.WriteInt32(m_stepAdded);
  ar.WriteInt32(m_kind);
  ar.WriteInt32(m_termination);
  ar.WriteInt32(m_seed);
  ar.WriteInt32(m_stepAdded);
  ar.WriteInt32(m_cycles);
  if (!m_steps.empty()) {
    for (int step = 0; step < GetStepCount(); ++step) {
      const BoxLayerPair pair = GetStepPair(step);
      ar.WriteInt32(pair.first);
      ar.WriteInt32(pair.second);
    }
    ar.WriteInt32(static_cast<qint32>(m_visitCounts.size()));
    for (qint32 count : m_visitCounts) ar.WriteInt32(count);
  }
  ar.WriteInt32(static_cast<qint32>(m_totals.size()));
  for (double total : m_totals) ar.WriteDouble(total);
}

void AnalysisPath::Read(Archive& ar) {
  const qint32 steps = ar.ReadInt32();
  if (steps < 0) throw ArchiveError("analysis path with a negative step count");
  m_name = ReadArchiveString(ar);
  m_description = ReadArchiveString(ar);
  m_id = ar.ReadInt32();
  ar.ReadInt32();  // the step-added word, stored again after the seed
  m_kind = ar.ReadInt32();
  if (m_kind < kAnalysisKind || m_kind > kManualKind) throw ArchiveError("analysis path of an unknown kind");
  m_termination = ar.ReadInt32();
  m_seed = ar.ReadInt32();
  m_stepAdded = ar.ReadInt32();
  m_cycles = ar.ReadInt32();
  m_steps.clear();
  m_storedPairs.clear();
  m_visitCounts.clear();
  if (steps > 0) {
    // Checked before reserving, so a damaged count cannot ask for huge memory. The product is
    // 64-bit because 300 million steps times 8 bytes would overflow an int.
    if (qint64(steps) * kBytesPerStoredPair > ar.Remaining()) throw ArchiveError("analysis path past the block");
    m_storedPairs.reserve(static_cast<std::size_t>(steps));
    for (qint32 i = 0; i < steps; ++i) {
      // Read into a local first: C++ leaves the order of two reads within one argument list open,
      // and the box number comes first in the stream.
      const qint32 box = ar.ReadInt32();
      m_storedPairs.emplace_back(box, ar.ReadInt32());
    }
    const qint32 visits = ReadAnalysisCount(ar, kBytesPerVisitCount);
    m_visitCounts.reserve(static_cast<std::size_t>(visits));
    for (qint32 i = 0; i < visits; ++i) m_visitCounts.push_back(ar.ReadInt32());
  }
  const qint32 totals = ReadAnalysisCount(ar, kBytesPerTotal);
  m_totals.clear();
  m_totals.reserve(static_cast<std::size_t>(totals));
  for (qint32 i = 0; i < totals; ++i) m_totals.push_back(ar.ReadDouble());
}

bool AnalysisPath::ResolvePairs(const LayerList& layers) {
  // Swapping the pairs out empties m_storedPairs whatever the outcome. Without pairs the present
  // steps stay and the result is true.
  std::vector<BoxLayerPair> pairs;
  pairs.swap(m_storedPairs);
  if (pairs.empty()) return true;
  m_steps.clear();
  m_steps.reserve(pairs.size());
  for (const auto& [boxNumber, layerNumber] : pairs) {
    Box* box = layerNumber >= 0 && layerNumber < layers.GetLayerCount() ? layers.GetBoxAt(boxNumber, layerNumber)
                                                                         : nullptr;
    // One unresolved pair drops the whole path, so that no path is left with a gap in its walk.
    if (!box) {
      m_steps.clear();
      return false;
    }
    m_steps.push_back(box);
  }
  return true;
}

}  // namespace vorrel
