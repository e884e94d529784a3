#pragma once

// Reads a style file of the previous major version (".sty") into a layer
// after that version's document was opened. So far it reads nothing; the
// readers of the previous version's records fill it.

#include <QString>

namespace vorrel {

class DiagramModel;

class StyleFileImporter {
 public:
  StyleFileImporter(QString path, DiagramModel* model) : m_path(std::move(path)), m_model(model) {}

  // 0 while sound; -1 once a file could not be opened or read.
  int GetStatus() const { return m_status; }
  void Import() {}

  const QString& GetPath() const { return m_path; }
  DiagramModel* GetModel() const { return m_model; }

 private:
  QString m_path;
  DiagramModel* m_model;
  int m_status = 0;
};

}  // namespace vorrel
