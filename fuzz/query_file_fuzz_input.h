#pragma once

// One fuzz input as a query file: the whole file is read into a fresh
// connection, field list and join set, and the grid blocks it holds are
// read as the grids would read them. Archive errors are the expected
// refusals; nothing may crash, hang or allocate beyond what the bytes hold.
// Shared by the fuzz target and the test that replays its seeds.

#include "engine/platform/archive.h"
#include "querywizard/grid_cell_archive.h"
#include "querywizard/join_set.h"
#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_file.h"

#include <cstddef>
#include <cstdint>

namespace vorrel::fuzz {

inline void RunQueryFileInput(const std::uint8_t* data, std::size_t size) {
  CODBCSession session;
  CSQLFields selected;
  CJoinSet joins;
  joins.SetJoinSession(&session);
  QueryStepRecords steps;
  try {
    Archive in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QueryArchive ar(in);
    SerializeQueryFile(ar, session, selected, joins, steps);
  } catch (const ArchiveError&) {
  }
  for (const QByteArray& cells : {steps.criteriaCells, steps.variableCells}) {
    try {
      if (!cells.isEmpty()) ReadGridCellBlock(cells);
    } catch (const ArchiveError&) {
    }
  }
  ReleaseQueryModel(selected, session.GetTables());
}

}  // namespace vorrel::fuzz
