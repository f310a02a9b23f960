/*
 * Runs one report from start to end. StartReport resets the lines and rules, UpdateListBox fills
 * the rules or the algorithm from the definition, one report function writes through PutLine, and
 * EndReport trims the lines to what this run wrote.
 */
#include "platform/Cp1251.h"
#include "report/ReportAlgorithms.h"
#include "services/Numbers.h"

namespace rabbit {

using namespace qx::literals;

const TGroupQuestion kAgeQuestion = {"Вопрос!"_cp, "Отчет формировать для"_cp, "Молодняка"_cp,
                                     "Взрослых"_cp};
const TGroupQuestion kPairsQuestion = {"Вопрос!"_cp, "Отчет формировать для"_cp, "Самцов"_cp,
                                       "Самочек"_cp};

void ProduceReport(TReportState& state, const std::string& pathData, const TAskGroup& ask) {
  state.StartReport();
  state.UpdateListBox(pathData);
  // An empty algorithm means an ordinary definition or none found, so the reminder list runs.
  if (state.ReportAlgorithm.empty()) {
    SpisokRabit(state, pathData);
  } else {
    // The algorithm is the code without its leading "!", so a code "!7" becomes "7", then 7, and
    // reaches the control matings.
    switch (qx::ParseIntLenient(state.ReportAlgorithm)) {
      case 6:
        VozRabit(state, pathData, ask(kAgeQuestion));
        break;
      case 7:
        SluRabit(state, pathData);
        break;
      case 8:
        ParRabit(state, pathData, ask(kPairsQuestion));
        break;
      default:
        break;
    }
  }
  state.EndReport();
}

}  // namespace rabbit
