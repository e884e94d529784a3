/*
 * Builds the bytes of a dBase table in memory: a 32-byte header, two field descriptors, a closing
 * carriage return and then records of fixed width. The records are collected first, because the
 * header in front of them holds their count.
 */
#pragma once

// The keyed dBase table of the dBase import benchmarks: twenty top keys, each
// with nine children of ten children, 2,000 records (the converter's record
// limit) on three key levels.

#include <cstdint>
#include <string>
#include <vector>

namespace vorrel::bench {

inline void PutDbaseU16(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

// The name must stay within 10 characters, or the type letter at offset 11 follows it without a
// zero byte between. The length has to fit one byte.
inline void AddDbaseField(std::string& bytes, const char* name, int length) {
  std::string descriptor(32, '\0');
  descriptor.replace(0, std::string(name).size(), name);
  descriptor[11] = 'C';
  descriptor[16] = static_cast<char>(length);
  bytes += descriptor;
}

inline std::string KeyedDbaseTable() {
  std::vector<std::string> records;
  for (char top = 'A'; top < 'A' + 20; ++top) {
    // Each record starts with a blank flag byte and a key padded to three characters.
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
  PutDbaseU16(bytes, static_cast<int>(count & 0xFFFF));
  PutDbaseU16(bytes, static_cast<int>(count >> 16));
  // Header length: 32 + 64 + 1 = 97 bytes.
  PutDbaseU16(bytes, 32 + 2 * 32 + 1);
  PutDbaseU16(bytes, recordLength);
  bytes += std::string(20, '\0');
  AddDbaseField(bytes, "VORREL", 3);
  AddDbaseField(bytes, "NAME", 30);
  bytes += '\r';
  // The padded rows are 36 characters long and are cut to 34 here.
  for (const std::string& record : records) bytes += record.substr(0, recordLength);
  return bytes;
}

}  // namespace vorrel::bench
