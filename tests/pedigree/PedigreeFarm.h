#pragma once
// A herd for the pedigree tests, its pedigree codes built as the rabbit window builds them: a
// parent of the herd is written as its code and its own pedigree code in parentheses, any other
// parent as a typed name.

#include <map>
#include <string>
#include <vector>

#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

class TPedigreeFarm {
 public:
  // A rabbit whose father and mother are codes of the herd, typed names, or empty.
  TPedigreeFarm& Add(const std::string& code, const std::string& father,
                     const std::string& mother) {
    const std::string pedigree = Part(father) + "&" + Part(mother);
    pedigrees_[code] = pedigree;
    herd.push_back({code, pedigree, "N" + code, "", ""});
    return *this;
  }
  const std::string& Pedigree(const std::string& code) { return pedigrees_[code]; }

  std::vector<THerdRabbit> herd;

 private:
  std::string Part(const std::string& parent) const {
    const auto found = pedigrees_.find(parent);
    return found == pedigrees_.end() ? parent : parent + "(" + found->second + ")";
  }

  std::map<std::string, std::string> pedigrees_;
};

}  // namespace qx::pedigree
