// check: judges the structure of a database file from its raw bytes (the shared checker), read
// as the next program that takes the file would find it. Blocks reached by nothing (an
// interrupted write of an older program leaves them) are a warning; damage fails.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Output.h"
#include "qxbcheck/Checker.h"
#include "qxbcheck/Repair.h"

namespace qx::qxb {

// Reads the file under its lock, prints the loader's notes and the full check report to standard
// output, and counts only damage findings toward failure. Orphan blocks produce a warning while
// the exit status stays 0.
int Check(const Invocation& invocation) {
  using namespace qxbcheck;
  std::string path;
  // The path is converted before anything is read, so a name with no Windows-1251 form is refused
  // outright.
  if (!ToCp1251(invocation.file, path)) {
    return Fail(invocation.file + ": the path has a character that Windows-1251 cannot hold",
                kExitFailed);
  }
  RawDatabase db;
  std::string error;
  std::vector<std::string> notes;
  // Notes from loading are printed even when the file later fails the signature test.
  if (!db.LoadTaken(path, error, notes)) return Fail(error, kExitFailed);
  for (const std::string& note : notes) Note(note);
  if (!db.HasSignature()) return Fail(invocation.file + ": not a database file", kExitFailed);
  // The hold byte is read only when the header is complete; a nonzero hold is reported but is not
  // damage.
  if (db.HasHeader() && db.Hold() != kHoldFree) {
    Note("the hold byte is " + std::to_string(db.Hold()) +
         ": a program stopped without closing the file (qxb release)");
  }
  const CheckReport report = CheckDatabase(db, CheckLevel::kFull);
  std::cout << report.Notes() << report.Text(false);
  // Findings of any kind other than damage are shown in the report but do not fail the run.
  const auto damage = std::count_if(report.findings.begin(), report.findings.end(),
                                    [](const Finding& f) { return f.kind == Finding::kDamage; });
  if (damage > 0) {
    std::cout << "damaged: " << damage << (damage == 1 ? " problem" : " problems")
              << " (qxb repair FILE rebuilds it, keeping a copy)\n";
    return kExitFailed;
  }
  std::cout << "sound: " << report.records << " records, " << db.BlockCount() << " blocks, "
            << report.freeBlocks << " free\n";
  // Printed after the "sound" line; such blocks hold no card but take space.
  if (!report.orphans.empty()) {
    std::cout << "warning: " << report.orphans.size() << " blocks reached by nothing: "
              << DescribeBlocks(report.orphans, db.RecordSize())
              << " (space lost, no card; qxb repair reclaims them)\n";
  }
  return kExitOk;
}

// Delegates to the shared repair and only reports the result; any failure from it becomes exit 1
// with its message.
int Repair(const Invocation& invocation) {
  using namespace qxbcheck;
  std::string path;
  if (!ToCp1251(invocation.file, path)) {
    return Fail(invocation.file + ": the path has a character that Windows-1251 cannot hold",
                kExitFailed);
  }
  RepairReport report;
  std::string backup;
  std::string error;
  if (!RepairFile(path, report, backup, error)) return Fail(error, kExitFailed);
  // An empty backup path means no copy was made because nothing needed rebuilding.
  if (backup.empty()) {
    std::cout << "sound: " << report.cardsKept << " cards; nothing to repair\n";
    return kExitOk;
  }
  std::cout << "copy of the file as it was: " << backup << "\n" << report.Text();
  return kExitOk;
}

}  // namespace qx::qxb
