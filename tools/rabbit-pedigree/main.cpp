// rabbit-pedigree: a rabbit's pedigree and coefficient of inbreeding, or the coefficient a
// litter of a planned pair would have, from the rabbit file of a data folder without a screen.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "PedigreeCommandLine.h"
#include "PedigreeLines.h"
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

int Fail(const std::string& message, int status) {
  std::cerr << "rabbit-pedigree: " << message << "\n";
  return status;
}

// Nobody can answer here: every question the storage engine puts (a card file held by another
// program, a file that cannot be read) is printed on one line and gets its negative answer; the
// run then ends with a failure.
class TNoAnswers : public qx::MessageHandler {
 public:
  int Ask(const qx::MessageRequest& request) override {
    asked = true;
    std::string text = qx::Cp1251ToUtf8(request.caption + ": " + request.text);
    for (char& ch : text) {
      if (ch == '\r' || ch == '\n') ch = ' ';
    }
    Fail(text, kExitFailed);
    switch (request.kind) {
      case qx::MessageKind::YesNo:
        return qx::kAnswerNo;
      case qx::MessageKind::RetryAbort:
      case qx::MessageKind::RetryAbortTimed:
        return qx::kAnswerAbort;
      default:
        return qx::kAnswerCancel;
    }
  }
  void ShowInfo(const std::string& caption, const std::string& /*closeText*/,
                const std::vector<std::string>& /*lines*/) override {
    Fail(qx::Cp1251ToUtf8(caption), kExitFailed);
  }

  bool asked = false;
};

// The data folder the program Rabbit beside this one uses without options: "Rabbit/Data/" in the
// parent of the folder that holds the program. Empty when the program's own path is unknown.
std::string DefaultDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return qx::Utf8ToCp1251((program.parent_path().parent_path() / "Rabbit" / "Data").string() + "/");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  Invocation invocation;
  std::string error;
  int status = kExitOk;
  if (!ParseCommandLine(args, invocation, error, status)) {
    return Fail(status == kExitUsage ? error + " (see rabbit-pedigree --help)" : error, status);
  }
  if (invocation.help) {
    std::cout << Usage();
    return kExitOk;
  }
  TNoAnswers noAnswers;
  qx::SetMessageHandler(&noAnswers);

  const std::string pathData = invocation.data.empty() ? DefaultDataFolder() : invocation.data;
  if (pathData.empty() || qx::ProbeFolder(pathData) != 0) {
    return Fail("no data folder " + qx::Cp1251ToUtf8(pathData), kExitFailed);
  }
  const std::string rabbitFile = pathData + qx::schema::kRabbitFile.FileName();
  std::vector<pedigree::THerdRabbit> herd;
  if (!pedigree::ReadHerd(pathData, herd)) {
    return Fail((noAnswers.asked ? "the rabbit file could not be read: " : "no rabbit file ") +
                    qx::Cp1251ToUtf8(rabbitFile),
                kExitFailed);
  }
  const pedigree::TPedigreeGraph graph(herd);
  std::vector<int> rabbits;
  for (const std::string& code : invocation.codes) {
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
    if (graph.Rabbit(rabbits[0]).sex == card::kSexFemale) {
      return Fail("the buck " + qx::Cp1251ToUtf8(invocation.codes[0]) + " is a doe", kExitFailed);
    }
    if (graph.Rabbit(rabbits[1]).sex == card::kSexMale) {
      return Fail("the doe " + qx::Cp1251ToUtf8(invocation.codes[1]) + " is a buck", kExitFailed);
    }
  }

  pedigree::TInbreeding inbreeding(graph);
  const std::vector<std::string> lines = invocation.pair
                                             ? PairLines(graph, inbreeding, rabbits[0], rabbits[1])
                                             : RabbitLines(graph, inbreeding, rabbits[0]);
  std::string out;
  for (const std::string& line : lines) out.append(qx::Cp1251ToUtf8(line)).push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("the pedigree could not be printed", kExitFailed);
  if (noAnswers.asked) return Fail("a card file could not be read", kExitFailed);
  return kExitOk;
}
