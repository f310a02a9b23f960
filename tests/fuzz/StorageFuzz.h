#pragma once
// One input of the storage engine's fuzz target, shared by the libFuzzer program and by the test
// that replays the seeds and the kept corpus in the normal test run.
//
// An input is one choice byte followed by the bytes of a database file. The file is written to a
// folder of its own, then taken by the engine three times: a reading period (walk the record
// list both ways, load every card, search), a writing period (one add, store or delete, picked
// by the choice byte), and a reading period again. Checked on the way:
//  - every walk ends (within the number of blocks the file can hold);
//  - a reading period leaves the file's bytes as they were (the stamp aside);
//  - a write the engine refuses leaves the file's bytes as they were (the stamp aside);
//  - no journal is left behind;
//  - on a file the structure checker calls sound, a write the engine answers true with leaves a
//    sound file holding exactly the cards expected (the others unchanged).

#include <string>
#include <string_view>

namespace qx::fuzz {

// What went wrong with the input, one line per fault; empty when nothing did.
std::string RunStorageInput(std::string_view input);

// The whole file (Windows-1251 path), read past the engine; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// The folder the fuzz files are written in (made once per process, ending with '/').
const std::string& FuzzFolder();

}  // namespace qx::fuzz
