// Writes the template documents that ship beside zorb with the program's own
// document writer, so that they always have the current file format.
//   vorrel_template_writer <folder>
#include "engine/app/global_objects.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/shape_library.h"
#include "engine/platform/file_version.h"
#include "engine/script/default_box_texts.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

struct TemplateDocument {
  const char* fileName;
  // Empty for the blank page, which keeps the new document's own script.
  const char* script;
};

constexpr TemplateDocument kTemplates[] = {
    {"Blank.vrd", ""},
    {"Blank Flow Chart.vrd",
     "Flow Chart\r\n\r\n[FLOW]\r\nStart.\r\nFirst step.\r\nCheck the result?\r\n\tYes\r\n\t\tNext step.\r\n"
     "\tNo\r\n\t\tRepeat the first step.\r\nEnd.\r\n"},
    {"Blank Org Chart.vrd",
     "Organisation Chart\r\n\r\n[TREE]\r\nDirector\r\n\tManager One\r\n\t\tTeam member\r\n\tManager Two\r\n"
     "\t\tTeam member\r\n\tManager Three\r\n\t\tTeam member\r\n"},
};

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is constructed, so the variable must
  // be set before it. Offscreen needs no display; a value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // Tested after the application object exists, because Qt takes its own options out of argc and
  // argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorrel_template_writer <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  // Shapes and default box texts are loaded once, ahead of the first document, for all templates.
  vorrel::ConstructGlobalObjects();
  vorrel::SetFileVersion(vorrel::kCurrentFileVersion);
  vorrel::GetShapeLibrary().LoadBuiltIn();
  vorrel::DefaultBoxTexts::Global().Load();
  for (const TemplateDocument& entry : kTemplates) {
    // A fresh document each turn, so no script of one template is carried into the next.
    vorrel::CZorbDoc document;
    document.OnNewDocument();
    const QString script = QString::fromUtf8(entry.script);
    if (!script.isEmpty()) document.GetViewController().SetScriptAndApply(script);
    const QString path = folder + u'/' + QString::fromUtf8(entry.fileName);
    // The first failed save ends the run with 1; templates already saved stay in the folder.
    if (!document.OnSaveDocument(path)) {
      std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(document.GetLastMessage()));
      return 1;
    }
  }
  return 0;
}
