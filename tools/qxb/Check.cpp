// check: judges the structure of a database file from its raw bytes (the shared checker).

#include <algorithm>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Output.h"
#include "qxbcheck/Checker.h"

namespace qx::qxb {

int Check(const Invocation& invocation) {
  using namespace qxbcheck;
  RawDatabase db;
  std::string error;
  if (!db.Load(invocation.file, error)) return Fail(error, kExitFailed);
  if (!db.HasSignature()) return Fail(invocation.file + ": not a database file", kExitFailed);
  if (db.HasHeader() && db.Hold() != kHoldFree) {
    Note("the hold byte is " + std::to_string(db.Hold()) +
         ": a program has the file open, or stopped without closing it (qxb release)");
  }
  const CheckReport report = CheckDatabase(db, CheckLevel::kFull);
  std::cout << report.Notes() << report.Text(true);
  const std::size_t count = std::count_if(
      report.findings.begin(), report.findings.end(),
      [](const Finding& finding) { return finding.kind != Finding::kNote; });
  if (count > 0) {
    std::cout << "damaged: " << count << (count == 1 ? " problem" : " problems") << "\n";
    return kExitFailed;
  }
  std::cout << "sound: " << report.records << " records, " << db.BlockCount() << " blocks, "
            << report.freeBlocks << " free\n";
  return kExitOk;
}

}  // namespace qx::qxb
