// rabbit-report: produces a farm report from the card files of a data folder without a screen,
// as the report window does, and prints its lines; for a daily reminder from a script.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CardFileReader.h"
#include "RunnerCommandLine.h"
#include "headless/Headless.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportCsv.h"
#include "report/ReportState.h"
#include "report/RtfWriter.h"
#include "schema/CardFiles.h"
#include "schema/ReportCard.h"
#include "services/QXMsg.h"

namespace {

using namespace rabbit::runner;

// Put in front of every failure message and handed to the handler that answers questions.
constexpr const char* kProgram = "rabbit-report";

int Fail(const std::string& message, int status) {
  qx::headless::PrintFailure(kProgram, message);
  return status;
}

// The name of the report definition with the code, from the report definitions of the folder;
// false when there is none.
bool FindReportName(const std::string& pathData, const std::string& code, std::string& name) {
  namespace report = qx::schema::report;
  // The found flag makes the first card with the code win; later cards with the same code are
  // skipped.
  bool found = false;
  rabbit::ForEachCard(pathData + qx::schema::kReportFile.FileName(), [&](qx::TQXBase& card) {
    // The code is compared byte for byte in Windows-1251, as the command line converted it.
    if (found || card.GetField(report::kFieldCode) != code) return;
    name = card.GetField(report::kFieldReportName);
    found = true;
  });
  // False whenever no visited card had the code.
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  Invocation invocation;
  std::string error;
  int status = kExitOk;
  if (!ParseCommandLine(args, invocation, error, status)) {
    return Fail(status == kExitUsage ? error + " (see rabbit-report --help)" : error, status);
  }
  if (invocation.help) {
    std::cout << Usage();
    return kExitOk;
  }
  qx::headless::TNoAnswers noAnswers(kProgram);
  qx::SetMessageHandler(&noAnswers);

  const std::string pathData =
      invocation.data.empty() ? qx::headless::DefaultDataFolder() : invocation.data;
  if (pathData.empty() || qx::ProbeFolder(pathData) != 0) {
    return Fail("no data folder " + qx::Cp1251ToUtf8(pathData), kExitFailed);
  }
  std::string name;
  if (!FindReportName(pathData, invocation.code, name)) {
    return Fail("no report with the code " + qx::Cp1251ToUtf8(invocation.code) + " in " +
                    qx::Cp1251ToUtf8(pathData + qx::schema::kReportFile.FileName()),
                kExitFailed);
  }

  rabbit::TReportState state;
  // The report is opened with the list line built from the name and code, the way the report
  // window gets it.
  state.Open(rabbit::ReportListLine(name, invocation.code), invocation.date);
  // Every group question gets the same answer from the command line, whichever report asks it.
  rabbit::ProduceReport(state, pathData,
                        [&invocation](const rabbit::TGroupQuestion&) { return invocation.answer; });
  std::string out;
  // Each line is converted to UTF-8 and ends with a newline, and everything goes out in one
  // fwrite.
  for (const std::string& line : state.Lines()) out.append(qx::Cp1251ToUtf8(line)).push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("the report could not be printed", kExitFailed);

  // The document and the CSV file are written only after the lines have been printed; if the
  // document fails, the CSV file is not attempted.
  if (!invocation.rtf.empty() &&
      !rabbit::WriteReportRtf(invocation.rtf, state.Caption(), state.Lines())) {
    return Fail("the document " + qx::Cp1251ToUtf8(invocation.rtf) + " could not be written",
                kExitFailed);
  }
  if (!invocation.csv.empty() && !rabbit::WriteReportCsv(invocation.csv, state.Lines())) {
    return Fail("the file " + qx::Cp1251ToUtf8(invocation.csv) + " could not be written",
                kExitFailed);
  }
  // Checked last, so the lines and files are all produced even when a question came up; only the
  // exit status becomes 1.
  if (noAnswers.asked) return Fail("a card file could not be read", kExitFailed);
  return kExitOk;
}
