#pragma once

// A document file opened for reading as structured storage, for every
// reader of documents (previews, templates, layer import). Opening never
// converts, creates or rewrites the file: a plain file that holds a
// document stream, as the control writes it, is read as that stream.

#include "engine/platform/compound_file_reader.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace vorrel {

class CompoundStorage {
 public:
  // The stream every document keeps its contents in.
  static const QString& ContentsStreamName();

  explicit CompoundStorage(CompoundFileReader reader) : m_reader(std::move(reader)) {}
  // A plain document stream, seen as the storage's contents stream.
  explicit CompoundStorage(QByteArray plainContents) : m_plainContents(std::move(plainContents)) {}

  bool HasStream(const QString& name) const;
  // The stream's bytes; throws CompoundFileError when it is missing or
  // damaged.
  QByteArray ReadStream(const QString& name) const;

 private:
  std::optional<CompoundFileReader> m_reader;
  QByteArray m_plainContents;
};

// The file opened read-only; null for a missing or unreadable file, a
// damaged compound file, or a file that is neither a compound file nor a
// plain document stream.
std::unique_ptr<CompoundStorage> OpenCompoundFile(const QString& path);

}  // namespace vorrel
