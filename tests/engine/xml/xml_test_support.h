#pragma once
// What the XML tests share: a notice that records what the user would see,
// the element tree of a written text, the check that an independent parser
// reads a file, and a named layer for an import to fill.

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_node.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vorrel::test {

// The light tree of a DOM node, as the element readers take it.
inline XmlTree LightTree(const QDomNode& node) {
  XmlTree tree;
  XmlTreeFromDom(node, tree);
  return tree;
}

class RecordingNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { events.push_back("message: " + text.toStdString()); }
  void Beep() override { events.push_back("beep"); }
  std::vector<std::string> events;
};

// The texts an element holds itself; numbers with a fraction compared as
// numbers.
inline QString OwnText(const QDomElement& element) {
  QString text;
  for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling())
    if (n.isText()) text += n.nodeValue();
  bool isNumber = false;
  const double number = text.toDouble(&isNumber);
  if (isNumber && (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))))
    return QString::number(number, 'g', 6);
  return text;
}

// The text with every box's lock mode blanked: a document read from its XML
// form has each placed box locked where the file put it, so a second
// export names other modes than the first.
inline QString WithoutLockModes(QString text) {
  return text.replace(QRegularExpression(QStringLiteral("<Fixed>-?\\d+</Fixed>")), QStringLiteral("<Fixed/>"));
}

// Every element as its path of names from the root, with its attributes
// (sorted by name) and its own text, one line each, in document order.
inline QStringList ElementPaths(const QString& text) {
  QStringList out;
  QDomDocument document;
  document.setContent(text);
  QDomElement element = document.documentElement();
  QStringList path;
  // Depth first without recursion.
  while (!element.isNull()) {
    path.append(element.tagName());
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
      attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
    attributes.sort();
    out.append(path.join(QLatin1Char('/')) + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')) +
               QStringLiteral(" : ") + OwnText(element));
    QDomElement child = element.firstChildElement();
    if (!child.isNull()) {
      element = child;
      continue;
    }
    while (!element.isNull()) {
      path.removeLast();
      QDomElement next = element.nextSiblingElement();
      if (!next.isNull()) {
        element = next;
        break;
      }
      element = element.parentNode().toElement();
    }
  }
  return out;
}

// Debian's own interpreter and its XML module read the file without error.
inline bool IndependentParserReads(const QString& path) {
  QProcess python;
  python.start(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"), QStringLiteral("import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])"), path});
  return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

// A new layer of that name, made current, as the import asks for one.
inline DiagramModel* AddNamedLayer(ViewController& controller, const QString& name) {
  LayerList& layers = controller.GetLayerList();
  layers.AddLayer();
  controller.SwitchToLayer(layers.GetLayerCount() - 1);
  DiagramModel* model = controller.GetModel();
  if (model) model->SetName(name);
  return model;
}

}  // namespace vorrel::test
