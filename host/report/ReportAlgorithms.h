#pragma once
// The four farm reports and the run of a report as the report window's "Отчет" makes it. Each
// report reads the cages ("Klet.QXB") and then the rabbits ("Rabbit.QXB") of the data folder,
// each file opened, read whole and closed before the next, and puts its lines into the state.
// The question of the age and mating-pairs reports is put by the caller, so a window can ask the
// user and a program without a screen can take its answer from its command line.

#include <functional>
#include <string>

#include "report/ReportState.h"

namespace rabbit {

// The two buttons of a report's question, from left to right.
enum class TGroupAnswer { Left, Right };

struct TGroupQuestion {
  const char* caption;
  const char* text;
  const char* left;
  const char* right;
};

// Left: the young (sex "0"); right, or the question closed: the adults.
extern const TGroupQuestion kAgeQuestion;
// Left: the males, each with the females it may be mated with; right, or the question closed:
// the females with the males.
extern const TGroupQuestion kPairsQuestion;

using TAskGroup = std::function<TGroupAnswer(const TGroupQuestion&)>;

// The reminder list of the definition's rules (day counts after birth, after the last
// vaccination and after events; events that cancel earlier reminders).
void SpisokRabit(TReportState& state, const std::string& pathData);
// The age of each young or adult rabbit on the report date.
void VozRabit(TReportState& state, const std::string& pathData, TGroupAnswer group);
// The check dates 10 and 20 days after each mating of a doe that a control mating confirms.
void SluRabit(TReportState& state, const std::string& pathData);
// For each rabbit of one sex, the rabbits of the other sex without a common ancestor.
void ParRabit(TReportState& state, const std::string& pathData, TGroupAnswer group);

// "Отчет": the first line, the definition of ReportCode, then its report: the reminder list
// for an ordinary definition, algorithm 6, 7 or 8 for a built-in one, nothing more for any other
// number. Lines a previous run left beyond this run's are dropped.
void ProduceReport(TReportState& state, const std::string& pathData, const TAskGroup& ask);

}  // namespace rabbit
