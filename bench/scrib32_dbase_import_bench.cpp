// The library side of the main program's dBase import: a keyed table of
// 2,000 records (the converter's record limit, three key levels) converted
// by one call with the main program's eight arguments: the table into old
// script, both passes, the checks and the writers of VRL.1 and VRL.2. The
// whole import is measured in tabular_import_bench.
#include "keyed_dbase_table.h"
#include "scrib32_bench_run.h"

#include <string>
#include <vector>

namespace {

void BM_ImportKeyedTable(benchmark::State& state) {
  scrib::bench::BenchmarkConversion(
      state, "table.dbf", vorrel::bench::KeyedDbaseTable(), [](const std::string& dir, const std::string& source) {
        return std::vector<std::string>{"c:\\yarb\\YARB",      "-9",  "-*" + dir,    "-o" + dir + "/VRL.1",
                                        "-x" + dir + "/VRL.2", "-(3", "-u" + source, "-q{}"};
      });
}

BENCHMARK(BM_ImportKeyedTable)->Unit(benchmark::kMillisecond);

}  // namespace
