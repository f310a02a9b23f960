// The commands that write: create, add, set, delete, new-code and release. They work through the
// engine as the program does: the file is opened for one operation, held while it runs, and a
// card's code is found and used within that one open period. A file that is not a database is
// refused before anything is opened for writing.

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Output.h"
#include "qxbcheck/RawDatabase.h"
#include "platform/Cp1251.h"
#include "platform/SystemError.h"
#include "storage/QXBJournal.h"
#include "storage/QXBFormat.h"
#include "storage/QXBUseIt.h"
#include "storage/QXIndx.h"
#include "storage/RecordStream.h"

namespace qx::qxb {
namespace {

using namespace qxbcheck;

constexpr int kKind = 0;  // every card of this system

// The file's path as the engine takes it (Windows-1251) after making sure that it names a
// database file; false with the exit status of the refusal.
bool DatabasePath(const Invocation& invocation, std::string& path, int& status) {
  status = kExitFailed;
  if (!ToCp1251(invocation.file, path)) {
    Note(invocation.file + ": the path has a character that Windows-1251 cannot hold");
    return false;
  }
  RawDatabase header;
  std::string error;
  if (!header.Load(invocation.file, error, kHeaderSize)) {
    Note(error);
    return false;
  }
  if (!header.HasSignature() || !header.HasHeader()) {
    Note(invocation.file + ": not a database file; nothing was written");
    return false;
  }
  return true;
}

bool ParseAssignments(const std::vector<std::string>& operands, std::size_t from,
                      std::vector<Assignment>& assignments, int& status) {
  for (std::size_t i = from; i < operands.size(); ++i) {
    Assignment assignment;
    std::string error;
    if (!ParseAssignment(operands[i], assignment, error)) {
      status = Fail(error, kExitUsage);
      return false;
    }
    assignments.push_back(assignment);
  }
  return true;
}

// The code given for the card key ("К=..."), empty when none; false, with a message, when it is
// given twice or empty: a card without a code could not be found again.
bool GivenCode(const std::vector<Assignment>& assignments, std::string& code, int& status) {
  code.clear();
  int given = 0;
  for (const auto& [field, value] : assignments) {
    if (field != kFieldCode) continue;
    code = value;
    if (++given > 1 || value.empty()) {
      status = Fail("the card code К must be given at most once, and not empty", kExitUsage);
      return false;
    }
  }
  return true;
}

// Why the engine could not open the file: the system's reason, or the hold byte.
int OpenFailed(const Invocation& invocation, const TQXBase& base) {
  const int reason = base.SystemError();
  std::string why;
  if (base.Error().Bits() == 0 || reason == 0) {
    why = "it is marked held: a program has it open, or one stopped without closing it (qxb "
          "release)";
  } else if (reason == EWOULDBLOCK) {
    why = "another program has it open";
  } else {
    why = Cp1251ToUtf8(SystemErrorText(reason));
  }
  return Fail(invocation.file + ": the database could not be opened: " + why, kExitFailed);
}

// One open period of the file: the engine's base and the use item that knows the key field.
class Session {
 public:
  // The base closes the file when it goes, on every way out.
  explicit Session(const std::string& path) {
    use.SetFileName(path);
    base.SetFileName(path);
  }

  bool Open() { return base.BaseOpen(); }
  // Positions the base on the card with that code.
  bool Find(const std::string& code) {
    TQXIndx index;
    return use.FindForChange(base, index, code, kFieldCode);
  }
  // Cards are added after the system records; a file without them would take a card for one.
  bool HasSystemRecords() { return base.GoRecord(use.SystemCount()); }
  // True when the close wrote the file back as it should.
  bool Close() { return base.BaseClose(); }

  TQXBUseIt use;
  TQXBase base;
};

// The use counters of a 0-separated list that are set on the card the base stands on, as
// text; empty when none is set. The base keeps its position; the card's fields are replaced.
std::string CountersSet(TQXBase& card, const std::string& codes) {
  const std::pair<const char*, const char*> counters[] = {
      {kFieldClaim, "referred to by other data"},
      {kFieldEdit, "being edited"},
      {kFieldBusy, "in use"},
  };
  if (!card.LoadCardFields(codes)) return {};
  std::string set;
  for (const auto& [code, meaning] : counters) {
    if (card.CounterIsSet(code)) {
      set += (set.empty() ? "" : ", ") + Cp1251ToUtf8(code) + "=" +
             Cp1251ToUtf8(card.GetField(code)) + " (" + meaning + ")";
    }
  }
  return set;
}

}  // namespace

int Create(const Invocation& invocation) {
  std::string path;
  if (!ToCp1251(invocation.file, path)) {
    return Fail(invocation.file + ": the path has a character that Windows-1251 cannot hold",
                kExitFailed);
  }
  switch (KindOf(invocation.file)) {
    case PathKind::kRegular:
      return Fail(invocation.file + ": exists already; create makes only new files", kExitFailed);
    case PathKind::kOther:
      return Fail(invocation.file + ": " + NotRegularFile(), kExitFailed);
    case PathKind::kMissing:
      break;
  }
  // A missing file is made with its field dictionary, as a module makes its file.
  TQXBUseIt use;
  use.SetFileName(path);
  if (!use.PrepareDatabaseFully()) {
    return Fail(invocation.file + ": the database could not be created", kExitFailed);
  }
  return kExitOk;
}

int Add(const Invocation& invocation) {
  int status = kExitOk;
  std::string path;
  std::vector<Assignment> fields;
  std::string code;
  if (!ParseAssignments(invocation.operands, 0, fields, status) ||
      !GivenCode(fields, code, status) || !DatabasePath(invocation, path, status)) {
    return status;
  }
  const bool codeGiven = !code.empty();
  Session session(path);
  if (!session.Open()) return OpenFailed(invocation, session.base);
  std::string refusal;
  if (!session.HasSystemRecords()) {
    refusal = "the file has no field dictionary record; cards are added after it";
  } else if (codeGiven && session.Find(code)) {
    refusal = "a card with the code " + Cp1251ToUtf8(code) + " exists already";
  } else if (!codeGiven && (code = session.use.NewCode(kKind, session.base)).empty()) {
    refusal = "no free code could be found";
  }
  if (!refusal.empty()) return Fail(invocation.file + ": " + refusal, kExitFailed);
  TQXBase& card = session.base;
  card.ClearFields();
  card.AddField(kFieldCode, code);
  for (const auto& [field, value] : fields) {
    // An empty value is no field, as everywhere in the system.
    if (field != kFieldCode && !value.empty()) card.AddField(field, value);
  }
  card.GroupCodes();
  const bool added = card.AddCard();
  if (!session.Close() || !added) {
    return Fail(invocation.file + ": the card could not be written", kExitFailed);
  }
  std::cout << Cp1251ToUtf8(code) << "\n";
  return kExitOk;
}

int Set(const Invocation& invocation) {
  int status = kExitOk;
  std::string path;
  std::string code;
  std::vector<Assignment> fields;
  if (invocation.operands.size() < 2) {
    return Fail("set needs a card code and at least one FIELD=VALUE", kExitUsage);
  }
  if (!ToCp1251(invocation.operands[0], code)) {
    return Fail("the card code has no Windows-1251 form", kExitUsage);
  }
  std::string newCode;
  if (!ParseAssignments(invocation.operands, 1, fields, status) ||
      !GivenCode(fields, newCode, status) || !DatabasePath(invocation, path, status)) {
    return status;
  }
  Session session(path);
  if (!session.Open()) return OpenFailed(invocation, session.base);
  if (!newCode.empty() && newCode != code && session.Find(newCode)) {
    return Fail(
        invocation.file + ": a card with the code " + Cp1251ToUtf8(newCode) + " exists already",
        kExitFailed);
  }
  if (!session.Find(code)) {
    return Fail(invocation.file + ": no card with the code " + invocation.operands[0], kExitFailed);
  }
  TQXBase& card = session.base;
  // The program that has the card in its card window would write its own copy over the change;
  // only the edit counter itself may be set, to clear a lock a crash left.
  const bool onlyTheLock = std::all_of(fields.begin(), fields.end(),
                                       [](const Assignment& field) { return field.first == kFieldEdit; });
  const std::string inUse = onlyTheLock ? "" : CountersSet(card, MakeCodeList({kFieldEdit}));
  if (!inUse.empty()) {
    return Fail(invocation.file + ": the card cannot be changed while it is in use: " + inUse,
                kExitFailed);
  }
  bool stored = card.BeginEdit();
  if (stored) {
    for (const auto& [field, value] : fields) card.SetField(field, value);
    stored = card.StoreCard();
  }
  if (!session.Close() || !stored) {
    return Fail(invocation.file + ": the card could not be written", kExitFailed);
  }
  return kExitOk;
}

int Delete(const Invocation& invocation) {
  int status = kExitOk;
  std::string path;
  std::string code;
  if (invocation.operands.size() != 1) return Fail("delete needs one card code", kExitUsage);
  if (!ToCp1251(invocation.operands[0], code)) {
    return Fail("the card code has no Windows-1251 form", kExitUsage);
  }
  if (!DatabasePath(invocation, path, status)) return status;
  Session session(path);
  if (!session.Open()) return OpenFailed(invocation, session.base);
  if (!session.Find(code)) {
    return Fail(invocation.file + ": no card with the code " + invocation.operands[0], kExitFailed);
  }
  TQXBase& card = session.base;
  const std::string inUse =
      CountersSet(card, MakeCodeList({kFieldClaim, kFieldEdit, kFieldBusy}));
  if (!inUse.empty()) {
    return Fail(invocation.file + ": the card cannot be deleted while it is in use: " + inUse,
                kExitFailed);
  }
  bool deleted = card.BeginEdit();
  if (deleted) {
    card.ClearFields();
    deleted = card.StoreCard();
  }
  if (!session.Close() || !deleted) {
    return Fail(invocation.file + ": the card could not be deleted", kExitFailed);
  }
  return kExitOk;
}

int NewCode(const Invocation& invocation) {
  int status = kExitOk;
  std::string path;
  if (!invocation.operands.empty()) return Fail("new-code takes only the file", kExitUsage);
  if (!DatabasePath(invocation, path, status)) return status;
  Session session(path);
  if (!session.Open()) return OpenFailed(invocation, session.base);
  if (!session.HasSystemRecords()) {
    return Fail(invocation.file + ": the file has no field dictionary record", kExitFailed);
  }
  const std::string code = session.use.NewCode(kKind, session.base);
  if (!session.Close() || code.empty()) {
    return Fail(invocation.file + ": no free code could be found", kExitFailed);
  }
  std::cout << Cp1251ToUtf8(code) << "\n";
  return kExitOk;
}

int Release(const Invocation& invocation) {
  int status = kExitOk;
  std::string path;
  if (!invocation.operands.empty()) return Fail("release takes only the file", kExitUsage);
  if (!DatabasePath(invocation, path, status)) return status;
  TQXBase base;
  base.SetFileName(path);
  // A change a program left unfinished is undone by the release, whatever the hold byte says.
  const bool unfinished = CurrentFileSystem().Exists(JournalFileName(path));
  if (!base.BaseHoldCheck() && !unfinished) {
    if (base.Error().Failed()) return OpenFailed(invocation, base);
    std::cout << "not held\n";
    return kExitOk;
  }
  if (!base.BaseHoldFree()) return OpenFailed(invocation, base);
  std::cout << (unfinished ? "released; the unfinished change was undone\n" : "released\n");
  return kExitOk;
}

}  // namespace qx::qxb
