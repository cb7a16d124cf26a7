#pragma once
// What every fuzz target defines, for libFuzzer or for the replay driver that runs the corpus
// and the saved crash cases as a regression test. A target aborts on a fault it finds itself;
// the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A fresh, private data directory for this process, set as the game's; quiet logging.
std::string PrepareDataDirectory();
// Stops the run with `what` when `holds` is false.
void Check(bool holds, const char* what);

}  // namespace fuzz
