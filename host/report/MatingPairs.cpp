// The mating pairs: for each rabbit of the chosen sex, every rabbit of the other sex that has a
// pedigree and no ancestor in common with it.

#include <vector>

#include "report/Ancestors.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportCards.h"
#include "schema/RabbitCard.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace rabbits = qx::schema::rabbit;

const std::string kPairIndent(18, ' ');

struct TBreeder {
  TBreeder(std::string cage, std::string nickname, const std::string& ancestorString,
           TAncestorIndex& index)
      : cageLine(CageLine(cage)),
        nicknameLine(NicknameLine(nickname)),
        pairCageLine(kPairIndent + cageLine),
        pairNicknameLine(kPairIndent + nicknameLine),
        hasAncestors(!ancestorString.empty()),
        ancestors(index.Pieces(ancestorString)) {}

  std::string cageLine;
  std::string nicknameLine;
  // The lines that propose it as a pair, made once for the many rabbits it is proposed to.
  std::string pairCageLine;
  std::string pairNicknameLine;
  bool hasAncestors;  // a non-empty ancestor string
  std::vector<int> ancestors;
};

}  // namespace

void ParRabit(TReportState& state, const std::string& pathData, TGroupAnswer group) {
  TCageMap cages;
  cages.Read(pathData);
  TAncestorIndex index;
  std::vector<TBreeder> males;
  std::vector<TBreeder> females;
  ForEachRabbit(pathData, [&](qx::TQXBase& card) {
    const std::string sex = RabbitField(card, rabbits::kFieldSex);
    std::vector<TBreeder>* list =
        sex == rabbits::kSexMale ? &males : sex == rabbits::kSexFemale ? &females : nullptr;
    if (list == nullptr) return;
    list->emplace_back(cages.Name(RabbitField(card, rabbits::kFieldCage)),
                       RabbitField(card, rabbits::kFieldNickname),
                       AncestorString(RabbitField(card, rabbits::kFieldPedigree)), index);
  });

  const bool overMales = group == TGroupAnswer::Left;
  const std::vector<TBreeder>& chosen = overMales ? males : females;
  const std::vector<TBreeder>& candidates = overMales ? females : males;
  TAncestorSet related(index.Count());
  const std::string pairLine = " Пара для случки "_cp;
  for (const TBreeder& rabbit : chosen) {
    state.PutLine(std::string(37, '*'));
    state.PutLine(rabbit.cageLine);
    state.PutLine(rabbit.nicknameLine);
    related.Assign(rabbit.ancestors);
    for (const TBreeder& candidate : candidates) {
      if (!candidate.hasAncestors || !related.Unrelated(candidate.ancestors)) continue;
      state.PutLine(pairLine);
      state.PutLine(candidate.pairCageLine);
      state.PutLine(candidate.pairNicknameLine);
    }
  }
}

}  // namespace rabbit
