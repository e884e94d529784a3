// Replays the fuzzing seed corpus of the clipboard reader: every seed is a
// block the copy writes, and pastes whole into a small layer, below a
// selected box as well. The disabled test writes the seeds again from the
// copy (run it with --gtest_also_run_disabled_tests after a format change).

#include "engine/document/rich_document.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/platform/memory_block.h"
#include "engine/view/diagram_clipboard.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Both tests use this one path, so the seeds the disabled test writes are the ones the replay
// reads.
const QString kCorpus = vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/clipboard_paste"));

// The layer the fuzz target pastes into.
void MakeLayer(DiagramModel& model, const QString& script) {
  model.SetScriptText(script);
  model.CompileScript();
}

// Boxes are counted through the layer's own box list, other kinds through the list of that kind. A
// null list counts as 0, so the count can be taken before a list exists.
int CountOfKind(DiagramModel& model, int kind) {
  ObjectList* list = kind == kBoxKind ? model.GetBoxList() : model.GetListOfKind(kind);
  return list ? list->CountObjects() : 0;
}

TEST(ClipboardCorpus, EverySeedPastesWhole) {
  test::ProgramRecordsScope records;
  const QDir corpus(kCorpus);
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // Guards against a loop that passes because it found nothing to replay. Four is the number of
  // seeds the disabled test writes; further files in the folder are replayed too.
  ASSERT_GE(files.size(), 4) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray block = file.readAll();
    const int kind = GetClipboardBlockKind(block);
    // The expected growth comes from the seed itself, as a little-endian 32-bit count in bytes 4
    // to 7, so a new seed needs no entry in this test.
    const int count = qFromLittleEndian<qint32>(block.constData() + 4);
    for (bool below : {false, true}) {
      // A fresh model for each pass keeps the objects of one paste out of the next count.
      DiagramModel model;
      MakeLayer(model, QStringLiteral("Title\r\n\r\nOne.\r\n\tTwo.\r\nThree.\r\n"));
      if (below) model.GetBoxList()->GetBoxes().front()->SetSelected(1);
      // Taken before the paste because the script has already made boxes, so a box seed does not
      // start from 0.
      const int before = CountOfKind(model, kind);
      ASSERT_EQ(PasteFromClipboard(model, block), kind);
      EXPECT_EQ(CountOfKind(model, kind), before + count);
    }
  }
}

TEST(ClipboardCorpus, DISABLED_WriteSeedsFromTheCopy) {
  test::ProgramRecordsScope records;
  DiagramModel model;
  MakeLayer(model, QStringLiteral("Title\r\n\r\nTop.\r\n\tA\r\n\t\tB\r\n\tC\r\nOther.\r\n"));
  // Each block is copied as soon as its selection is set, and the files are written at the end.
  // The order matters for the boxes: the first copy must run while only the front box is selected.
  std::vector<std::pair<QString, QByteArray>> seeds;
  BoxList& boxes = *model.GetBoxList();
  boxes.GetBoxes().front()->SetSelected(1);
  seeds.emplace_back(QStringLiteral("01_one_box"), boxes.CopySelectedToClipboard()->Bytes());
  for (Box* box : boxes.GetBoxes()) box->SetSelected(1);
  seeds.emplace_back(QStringLiteral("02_box_tree"), boxes.CopySelectedToClipboard()->Bytes());
  FreeShapeList& shapes = *GetFreeShapes(&model);
  FreeShape* shape = shapes.AddShape(new FreeShape(Rect(10, 20, 110, 70)));
  shape->SetText(QStringLiteral("note"));
  shape->SetSelected(1);
  FreeShape* picture = shapes.AddShape(new FreeShape(Rect(0, 0, 40, 40)));
  picture->SetShapeType(FreeShapeType::Picture);
  // The picture's bits go into the model's picture list, and the shape refers to them by index.
  // The bits here are plain text, not an image that could be decoded.
  picture->SetPictureIndex(model.GetPictureList().AddFromBits("picture bytes", kImageFilePicture));
  picture->SetSelected(1);
  seeds.emplace_back(QStringLiteral("03_free_shapes"), shapes.CopySelectedToClipboard()->Bytes());
  FreeLineList& lines = *GetFreeLines(&model);
  FreeLine* line = lines.AddLine(new FreeLine);
  line->SetPoints({{0, 0}, {50, 80}, {90, 10}});
  line->SetSelected(1);
  seeds.emplace_back(QStringLiteral("04_free_line"), lines.CopySelectedToClipboard()->Bytes());
  QDir().mkpath(kCorpus);
  for (const auto& [name, bytes] : seeds) {
    QFile file(QDir(kCorpus).filePath(name + QStringLiteral(".blk")));
    // Opening for writing truncates, so a second run replaces a seed of the same name and leaves
    // other files alone.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
}

}  // namespace
}  // namespace vorrel
