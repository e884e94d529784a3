// Replays the conversion library's fuzzing seed corpus: every seed runs to its
// end and leaves no file open and no memory behind.
#include "../../fuzz/scrib32_fuzz_input.h"
#include "scriptlib/run_state.h"
#include "scriptlib/tracked_memory.h"
#include "seed_corpus.h"

TEST(Scrib32Corpus, RunsEverySeedResponseFile) {
  scrib::test::ReplaySeedCorpus("scrib32",
                                [](const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
                                  EXPECT_GE(scrib::fuzz::RunInput(folder, data, size), 0);
                                  EXPECT_EQ(scrib::g_files.source, nullptr);
                                  EXPECT_EQ(scrib::g_files.description, nullptr);
                                  EXPECT_EQ(scrib::g_files.error, nullptr);
                                  EXPECT_EQ(scrib::TrackedBlockCount(), 0);
                                });
  scrib::g_settings = scrib::ConversionSettings{};
}
