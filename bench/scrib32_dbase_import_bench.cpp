// The library side of the main program's dBase import: a keyed table of
// 2,000 records (the converter's record limit, three key levels) converted
// by one call with the main program's eight arguments: the table into old
// script, both passes, the checks and the writers of VRL.1 and VRL.2.
// Goal for the whole import: under 1 s.
#include "scrib32_bench_run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

void PutU16(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void AddField(std::string& bytes, const char* name, int length) {
  std::string descriptor(32, '\0');
  descriptor.replace(0, std::string(name).size(), name);
  descriptor[11] = 'C';
  descriptor[16] = static_cast<char>(length);
  bytes += descriptor;
}

// Twenty top keys, each with nine children of ten children: 2,000 records.
std::string KeyedTable() {
  std::vector<std::string> records;
  for (char top = 'A'; top < 'A' + 20; ++top) {
    records.push_back(std::string(" ") + top + "  " + "Area " + top + std::string(26, ' '));
    for (char mid = '1'; mid <= '9'; ++mid) {
      records.push_back(std::string(" ") + top + mid + " " + "Group " + top + mid + std::string(24, ' '));
      for (char leaf = '0'; leaf <= '9'; ++leaf)
        records.push_back(std::string(" ") + top + mid + leaf + "Step " + top + mid + leaf + std::string(24, ' '));
    }
  }
  const int recordLength = 1 + 3 + 30;
  std::string bytes("\x03\x7e\x01\x01", 4);
  const auto count = static_cast<std::uint32_t>(records.size());
  PutU16(bytes, static_cast<int>(count & 0xFFFF));
  PutU16(bytes, static_cast<int>(count >> 16));
  PutU16(bytes, 32 + 2 * 32 + 1);
  PutU16(bytes, recordLength);
  bytes += std::string(20, '\0');
  AddField(bytes, "VORREL", 3);
  AddField(bytes, "NAME", 30);
  bytes += '\r';
  for (const std::string& record : records) bytes += record.substr(0, recordLength);
  return bytes;
}

void BM_ImportKeyedTable(benchmark::State& state) {
  scrib::bench::BenchmarkConversion(
      state, "table.dbf", KeyedTable(), [](const std::string& dir, const std::string& source) {
        return std::vector<std::string>{"c:\\yarb\\YARB",      "-9",  "-*" + dir,    "-o" + dir + "/VRL.1",
                                        "-x" + dir + "/VRL.2", "-(3", "-u" + source, "-q{}"};
      });
}

BENCHMARK(BM_ImportKeyedTable)->Unit(benchmark::kMillisecond);

}  // namespace
