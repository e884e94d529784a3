// Replays the seed corpus of the whole-conversion fuzz target: every seed
// converts to files that keep the main program's reader contract and leaves
// no file open and no memory behind.
#include "../../fuzz/scrib32_script_fuzz_input.h"
#include "scriptlib/run_state.h"
#include "scriptlib/tracked_memory.h"
#include "seed_corpus.h"

TEST(Scrib32ScriptCorpus, EverySeedKeepsTheReaderContract) {
  scrib::test::ReplaySeedCorpus("scrib32_script",
                                [](const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
                                  EXPECT_EQ(scrib::fuzz::ConvertScript(folder, data, size), "");
                                  EXPECT_EQ(scrib::g_files.source, nullptr);
                                  EXPECT_EQ(scrib::g_files.description, nullptr);
                                  EXPECT_EQ(scrib::g_files.link, nullptr);
                                  EXPECT_EQ(scrib::TrackedBlockCount(), 0);
                                });
  scrib::g_settings = scrib::ConversionSettings{};
}
