// Replays the seed corpus of the old-script fuzz target: every seed runs the
// reader, both scanner passes and the pre-pass to their end and leaves no
// file open and no memory behind.
#include "../../fuzz/old_script_fuzz_input.h"
#include "scriptlib/tracked_memory.h"
#include "seed_corpus.h"

TEST(OldScriptCorpus, RunsEverySeedScript) {
  scrib::test::ReplaySeedCorpus("old_script",
                                [](const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
                                  scrib::fuzz::RunScript(folder, data, size);
                                  EXPECT_EQ(scrib::g_files.source, nullptr);
                                  EXPECT_EQ(scrib::g_files.error, nullptr);
                                  EXPECT_EQ(scrib::TrackedBlockCount(), 0);
                                });
  scrib::g_settings = scrib::ConversionSettings{};
}
