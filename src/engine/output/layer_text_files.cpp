#include "engine/output/layer_text_files.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/whole_file_write.h"
#include "engine/script/script_line_list.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"

#include <algorithm>

namespace vorrel {

namespace {

const QString kLayerNamePattern = QStringLiteral("layer00");

QString ScriptForExport(ViewController& controller) {
  controller.SetNeedsRebuild();
  controller.RefreshModel();
  DiagramModel* model = controller.GetModel();
  if (!model) return {};
  ScriptLineList lines;
  lines.SetText(model->GetScriptText());
  if (BoxList* boxes = model->GetBoxList()) boxes->MergeBranchStatements(lines);
  return lines.BuildExportText();
}

}  // namespace

int WriteScriptTextFile(ViewController& controller, const QString& path, int fileType, QString* failure) {
  QString text;
  if (fileType == kFileTypeText) {
    // The Editor keeps its text in the layer as it is typed.
    if (const DiagramModel* model = controller.GetModel()) text = model->GetScriptText();
  } else if (fileType == kFileTypeOldRelease) {
    text = ScriptForExport(controller);
  }
  // A bare CR ends a line as well as LF and CR LF do.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(u'\n', QStringLiteral("\r\n"));
  const FileWriteResult written = WriteWholeFile(path, text.toUtf8());
  if (written.Written()) return 0;
  if (failure) *failure = DescribeWriteFailure(written, path);
  return -1;
}

QString MakeLayerFileName(int layerNumber) {
  const QString number = QString::number(layerNumber);
  QString name = kLayerNamePattern;
  // Numbers longer than the pattern take the whole of it.
  name.replace(std::max<qsizetype>(0, name.size() - number.size()), number.size(), number);
  return name;
}

QString MakeLayerHtmlFileName(const QString& path, int layerNumber) {
  const QString base = ReplaceFileExtension(GetFileNamePart(path), QString());
  return QStringLiteral("%1_%2.HTML").arg(base, MakeLayerFileName(layerNumber));
}

}  // namespace vorrel
