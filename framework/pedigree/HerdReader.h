#pragma once
// The rabbits of a data folder as the pedigree graph takes them, read from the rabbit file.

#include <string>
#include <vector>

#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

// Reads every rabbit card of the rabbit file in the data folder (ending with "/"), in file
// order, values trimmed; false when the file does not exist or does not open (a file held by
// another program gets the storage engine's question first).
bool ReadHerd(const std::string& pathData, std::vector<THerdRabbit>& herd);

}  // namespace qx::pedigree
