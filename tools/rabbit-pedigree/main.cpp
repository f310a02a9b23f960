// rabbit-pedigree: a rabbit's pedigree and coefficient of inbreeding, or the coefficient a
// litter of a planned pair would have, from the rabbit file of a data folder without a screen.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "PedigreeCommandLine.h"
#include "PedigreeLines.h"
#include "headless/Headless.h"
#include "pedigree/HerdReader.h"
#include "pedigree/Inbreeding.h"
#include "pedigree/PedigreeGraph.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "services/QXMsg.h"

namespace {

using namespace rabbit::pedigree_tool;
namespace pedigree = qx::pedigree;

// Put in front of every failure message and handed to the handler that answers questions.
constexpr const char* kProgram = "rabbit-pedigree";

int Fail(const std::string& message, int status) {
  qx::headless::PrintFailure(kProgram, message);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program path, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  Invocation invocation;
  std::string error;
  int status = kExitOk;
  if (!ParseCommandLine(args, invocation, error, status)) {
    // The "see --help" hint is added only for a wrong command line, not for text that could not be
    // encoded.
    return Fail(status == kExitUsage ? error + " (see rabbit-pedigree --help)" : error, status);
  }
  if (invocation.help) {
    std::cout << Usage();
    return kExitOk;
  }
  // Installed before any card file is opened, so every question of the storage engine goes to
  // noAnswers; its asked flag is read later.
  qx::headless::TNoAnswers noAnswers(kProgram);
  qx::SetMessageHandler(&noAnswers);

  const std::string pathData = invocation.data.empty() ? qx::headless::DefaultDataFolder() : invocation.data;
  if (pathData.empty() || qx::ProbeFolder(pathData) != 0) {
    return Fail("no data folder " + qx::Cp1251ToUtf8(pathData), kExitFailed);
  }
  const std::string rabbitFile = pathData + qx::schema::kRabbitFile.FileName();
  std::vector<pedigree::THerdRabbit> herd;
  // The asked flag tells a rabbit file that exists but could not be read from one that is missing.
  if (!pedigree::ReadHerd(pathData, herd)) {
    return Fail((noAnswers.asked ? "the rabbit file could not be read: " : "no rabbit file ") +
                    qx::Cp1251ToUtf8(rabbitFile),
                kExitFailed);
  }
  const pedigree::TPedigreeGraph graph(herd);
  std::vector<int> rabbits;
  for (const std::string& code : invocation.codes) {
    // A negative result means no card has the code; codes are checked in order, so the first
    // missing one is reported.
    const int rabbit = graph.Find(code);
    if (rabbit < 0) {
      return Fail("no rabbit with the code " + qx::Cp1251ToUtf8(code) + " in " +
                      qx::Cp1251ToUtf8(rabbitFile),
                  kExitFailed);
    }
    rabbits.push_back(rabbit);
  }
  if (invocation.pair) {
    namespace card = qx::schema::rabbit;
    // Only a contradicting sex is refused, so a rabbit whose sex is neither female nor male passes
    // in either slot.
    if (graph.Rabbit(rabbits[0]).sex == card::kSexFemale) {
      return Fail("the buck " + qx::Cp1251ToUtf8(invocation.codes[0]) + " is a doe", kExitFailed);
    }
    if (graph.Rabbit(rabbits[1]).sex == card::kSexMale) {
      return Fail("the doe " + qx::Cp1251ToUtf8(invocation.codes[1]) + " is a buck", kExitFailed);
    }
  }

  // Built only after every check has passed; the line builders take it non-const.
  pedigree::TInbreeding inbreeding(graph);
  const std::vector<std::string> lines = invocation.pair
                                             ? PairLines(graph, inbreeding, rabbits[0], rabbits[1])
                                             : RabbitLines(graph, inbreeding, rabbits[0]);
  std::string out;
  // Each line is converted to UTF-8 and ends with a newline, and everything goes out in one
  // fwrite.
  for (const std::string& line : lines) out.append(qx::Cp1251ToUtf8(line)).push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  // A failed write to standard output shows up here.
  if (std::fflush(stdout) != 0) return Fail("the pedigree could not be printed", kExitFailed);
  // The lines have already been printed when a question came up; only the exit status shows that
  // something could not be read.
  if (noAnswers.asked) return Fail("a card file could not be read", kExitFailed);
  return kExitOk;
}
