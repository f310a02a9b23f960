#include "platform/Cp1251.h"
#include "report/ReportAlgorithms.h"

namespace rabbit {

using namespace qx::literals;

const TGroupQuestion kAgeQuestion = {"Вопрос!"_cp, "Отчет формировать для"_cp, "Молодняка"_cp,
                                     "Взрослых"_cp};
const TGroupQuestion kPairsQuestion = {"Вопрос!"_cp, "Отчет формировать для"_cp, "Самцов"_cp,
                                       "Самочек"_cp};

void ProduceReport(TReportState& state, const std::string& pathData, const TAskGroup& ask) {
  state.StartReport();
  state.UpdateListBox(pathData);
  // The report algorithms come next; until then a report is its first line.
  (void)ask;
  state.EndReport();
}

}  // namespace rabbit
