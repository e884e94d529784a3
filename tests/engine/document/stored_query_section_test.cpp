// Section 35 in a document: a layer's stored queries are written only when
// it holds one, come back with the document, are now read from documents
// that kept the section as bytes, and a damaged section refuses the load.

#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/section_registry.h"
#include "engine/model/stored_query.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"
#include "support/layer_stream_builder.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::DirectoryAt;
using test::RawSection;

// The four range values all differ and the 4 stands before the 3, so a check on range[2] also
// fails when elements are swapped or sorted.
StoredQuery MakeQuery(const QString& name) {
  StoredQuery query;
  query.range[0] = 1;
  query.range[1] = 2;
  query.range[2] = 4;
  query.range[3] = 3;
  query.connection = QStringLiteral("DSN=Sales");
  query.select = QStringLiteral("SELECT cost FROM items");
  query.name = name;
  return query;
}

// Streams the list through its own operator, so a RawSection can hand out the bytes without a
// layer that holds the queries.
QByteArray SectionBody(const QueryList& list) {
  Archive ar;
  ar << list;
  return ar.Data();
}

std::unique_ptr<LayerList> StoredQueryTwoLayers() {
  auto document = std::make_unique<LayerList>();
  document->AddLayer();
  document->AddLayer();
  return document;
}

TEST(StoredQuerySection, OnlyALayerWithQueriesWritesItAndTheQueriesComeBack) {
  auto document = StoredQueryTwoLayers();
  for (const char* name : {"first", "second"}) {
    const StoredQuery query = MakeQuery(QString::fromLatin1(name));
    // The query is a local of the loop body and gone before the document is written, so the test
    // relies on AddCopy keeping a copy of its own.
    document->GetAt(1)->GetQueries().AddCopy(&query);
  }
  const DocumentWriteResult written = WriteDocumentStream(*document);
  ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
  // Layers lie one after the other in the stream: the first directory is at offset 0, and its
  // GetLayerEnd() is where the directory of the second layer is looked up.
  const FileSectionDirectory first = DirectoryAt(written.contents, 0);
  EXPECT_FALSE(first.IsPresent(kQuerySection));
  EXPECT_TRUE(DirectoryAt(written.contents, first.GetLayerEnd()).IsPresent(kQuerySection));

  DocumentReadResult read = ReadDocumentStream(written.contents);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document->GetAt(0)->GetQueries().GetCount(), 0);
  const QueryList& queries = read.document->GetAt(1)->GetQueries();
  ASSERT_EQ(queries.GetCount(), 2);
  EXPECT_EQ(queries.GetAt(0)->name, QStringLiteral("first"));
  EXPECT_EQ(queries.GetAt(1)->name, QStringLiteral("second"));
  EXPECT_EQ(queries.GetAt(1)->range[2], 4);
  // An empty list shows that the section was read into queries and not also carried along as raw
  // bytes.
  EXPECT_TRUE(read.document->GetAt(1)->GetKeptSections().empty());
}

TEST(StoredQuerySection, ADocumentThatKeptTheSectionAsBytesOpensWithItsQueriesAndSavesTheSame) {
  QueryList list;
  const StoredQuery query = MakeQuery(QStringLiteral("kept"));
  list.AddCopy(&query);
  // The earlier program wrote the section's bytes back as it had read them.
  SectionRegistry earlier;
  RegisterStandardSections(earlier);
  // Registered after the standard sections so that this body is what goes out under kQuerySection.
  // The document itself holds no query, so the one read back can only come from these bytes.
  earlier.Register(kQuerySection, std::make_unique<RawSection>(SectionBody(list)));
  auto document = StoredQueryTwoLayers();
  const DocumentWriteResult written = WriteDocumentStream(*document, earlier);
  ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);

  DocumentReadResult read = ReadDocumentStream(written.contents);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  ASSERT_EQ(read.document->GetAt(0)->GetQueries().GetCount(), 1);
  EXPECT_EQ(read.document->GetAt(0)->GetQueries().GetAt(0)->name, QStringLiteral("kept"));
  // Written with the default sections this time: the whole stream must match byte for byte, so a
  // different encoding or a section lost from a layer would fail here.
  EXPECT_EQ(WriteDocumentStream(*read.document).contents, written.contents);
}

TEST(StoredQuerySection, ADamagedSectionRefusesTheDocument) {
  Archive bad;
  // The whole body is these two integers, eight bytes, with nothing after them.
  bad.WriteInt32(3);
  bad.WriteInt32(1);
  SectionRegistry damaged;
  RegisterStandardSections(damaged);
  damaged.Register(kQuerySection, std::make_unique<RawSection>(bad.Data()));
  auto document = StoredQueryTwoLayers();
  const DocumentWriteResult written = WriteDocumentStream(*document, damaged);
  // The write has to succeed, or the refusal below would not be the reader's.
  ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
  const DocumentReadResult read = ReadDocumentStream(written.contents);
  // Leaves open which failure is reported, but a refused load must not hand over a partly read
  // document.
  EXPECT_NE(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document, nullptr);
}

}  // namespace
}  // namespace vorrel
