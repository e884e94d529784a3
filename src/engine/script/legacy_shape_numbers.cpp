/*
 * Translates shape numbers and box types of older files through tables fixed at compile time. The
 * compact list of runs is expanded into one entry per legacy number, so a lookup is a range check
 * and an index. An old release number takes two steps, MapOldShapeNumber first and
 * MapLegacyShapeNumber on its result; the second step alone would read it in the wrong numbering.
 */
#include "engine/script/legacy_shape_numbers.h"

#include <array>

namespace vorrel {

namespace {

constexpr int kLegacyShapeCount = 410;
constexpr int kUnknownLegacyShape = 1;

// A run of old numbers first..last that maps onto consecutive new numbers
// from newFirst on, or all onto newFirst when the run is one of the retired
// shapes.
struct ShapeRun {
  // Both ends belong to the run.
  int first;
  int last;
  int newFirst;
  bool retired = false;
};

// Together the runs cover 0 to 409 with no gap and no overlap. A number left out would keep the
// table's initial 0 instead of becoming shape 1.
constexpr ShapeRun kLegacyShapeRuns[] = {
    {0, 33, 1},      {34, 34, 86},    {35, 37, 400},   {38, 38, 92},    {39, 39, 91},    {40, 45, 93},
    {46, 46, 241},   {47, 47, 88},    {48, 49, 37},    {50, 50, 36},    {51, 51, 35},    {52, 52, 87},
    {53, 53, 240},   {54, 54, 121},   {55, 57, 99},    {58, 59, 411},   {60, 60, 62},    {61, 64, 69},
    {65, 73, 104},   {74, 82, 112},   {83, 83, 413},   {84, 87, 122},   {88, 92, 403},   {93, 93, 410},
    {94, 94, 409},   {95, 95, 408},   {96, 101, 126},  {102, 102, 2},   {103, 103, 106}, {104, 119, 132},
    {120, 120, 146}, {121, 123, 148}, {124, 124, 3},   {125, 126, 151}, {127, 127, 40},  {128, 129, 73},
    {130, 132, 154}, {133, 133, 89},  {134, 137, 157}, {138, 138, 1},   {139, 139, 20},  {140, 141, 51},
    {142, 150, 161}, {151, 151, 399}, {152, 152, 89},  {153, 153, 22},  {154, 154, 398}, {155, 155, 3},
    {156, 156, 391}, {157, 157, 390}, {158, 159, 392}, {160, 160, 414}, {161, 170, 170}, {171, 171, 395},
    {172, 179, 180}, {180, 180, 189}, {181, 181, 279}, {182, 182, 387}, {183, 183, 188}, {184, 185, 388},
    {186, 186, 386}, {187, 187, 397}, {188, 190, 191}, {191, 191, 190}, {192, 192, 396}, {193, 209, 194},
    {210, 211, 210}, {212, 212, 213}, {213, 213, 215}, {214, 214, 217}, {215, 216, 219}, {217, 221, 222},
    {222, 222, 66},  {223, 230, 227}, {231, 235, 236}, {236, 243, 242}, {244, 303, 251}, {304, 304, 330},
    {305, 330, 311}, {331, 366, 336}, {367, 377, 374}, {378, 378, 38},  {379, 379, 385}, {380, 409, 1, true},
};

// Expands the runs: legacy number 36 lies in the run 35 to 37 that starts at 400, so it becomes
// 400 + 36 - 35 = 401. In the retired run 380 to 409 each number becomes 1.
constexpr std::array<short, kLegacyShapeCount> BuildLegacyShapeTable() {
  std::array<short, kLegacyShapeCount> table{};
  for (const ShapeRun& run : kLegacyShapeRuns) {
    for (int old = run.first; old <= run.last; ++old)
      table[old] = static_cast<short>(run.retired ? run.newFirst : run.newFirst + old - run.first);
  }
  return table;
}

// Evaluated by the compiler, so a run that reaches past the last entry stops the build.
constexpr std::array<short, kLegacyShapeCount> kLegacyShapeTable = BuildLegacyShapeTable();

// Old release numbers 0..209; any later number n maps to n + 1.
constexpr short kOldShapeTable[] = {
    0,   1,   2,   3,   4,   5,   6,   35,  36,  16,  17,  22,  23,  18,  21,  19,  20,  13,  14,  34,  138,
    47,  139, 143, 38,  37,  39,  42,  40,  41,  43,  44,  45,  56,  55,  3,   80,  84,  29,  30,  85,  82,
    83,  86,  87,  133, 237, 28,  28,  152, 26,  83,  87,  60,  59,  111, 142, 145, 148, 147, 150, 10,  115,
    114, 116, 122, 123, 121, 119, 118, 117, 27,  53,  124, 155, 54,  54,  7,   8,   9,   11,  125, 127, 126,
    112, 112, 65,  67,  66,  102, 103, 154, 110, 108, 109, 113, 52,  50,  51,  48,  49,  58,  57,  104, 106,
    107, 105, 134, 136, 137, 135, 77,  78,  24,  25,  75,  76,  128, 129, 79,  79,  32,  31,  141, 140, 68,
    69,  70,  71,  245, 247, 246, 248, 252, 251, 249, 250, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170,
    131, 130, 132, 12,  12,  33,  33,  61,  62,  63,  64,  88,  90,  89,  91,  92,  94,  95,  93,  242, 240,
    241, 239, 96,  97,  156, 157, 175, 176, 177, 178, 179, 183, 100, 98,  99,  101, 174, 237, 232, 236, 180,
    31,  231, 232, 233, 234, 159, 160, 158, 151, 181, 46,  72,  73,  235, 236, 74,  169, 172, 173, 252, 236,
};
static_assert(sizeof(kOldShapeTable) / sizeof(kOldShapeTable[0]) == 210, "one entry per old release shape");

constexpr unsigned char kLegacyBoxTypeShift = 4;
constexpr unsigned char kLastUnshiftedBoxType = 2;

}  // namespace

// The range check must come first, since the number is used as an index; negative numbers and
// those from 410 on give 1.
int MapLegacyShapeNumber(int shape) {
  if (shape < 0 || shape >= kLegacyShapeCount) return kUnknownLegacyShape;
  return kLegacyShapeTable[shape];
}

// Old number 7 becomes 35 here, which MapLegacyShapeNumber turns into 400. Number 210, the first
// past the table, becomes 211.
int MapOldShapeNumber(int shape) {
  if (shape >= 0 && shape < static_cast<int>(std::size(kOldShapeTable))) return kOldShapeTable[shape];
  return shape + 1;
}

// Type 2 stays 2, while 7 becomes 3 and 11 becomes 7.
unsigned char MapLegacyBoxType(unsigned char type) {
  return type <= kLastUnshiftedBoxType ? type : static_cast<unsigned char>(type - kLegacyBoxTypeShift);
}

}  // namespace vorrel
