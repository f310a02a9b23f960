#include "storage/QXBUse.h"

#include <array>

#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "storage/QXIndUs.h"

// Making the database ready for use and writing its system and initial records.

namespace qx {
namespace {

// The failure texts of PrepareDatabase by the state it had reached.
enum State { kOpening = 0, kCreating = 1, kCheckingHeader = 2, kReleasing = 3, kRefreshing = 4 };

constexpr std::array<const char*, 5> kStateTexts = {
    "\rОшибка доступа к файлу! Возможно диск неисправен!"_cp,
    "\rОшибка создания файла базы данных!\rВозможно на диске нет свободного места\rили диск "
    "неисправен!"_cp,
    "\rФайл не является Базой Данных!"_cp,
    "\rОшибка восстановления доступа к Базе Данных!"_cp,
    "\rОшибка корректировки структуры Базы Данных!"_cp,
};

void ShowSystemError(State state) {
  MessageCancel(
      "Системная ошибка"_cp,
      kStateTexts[state] + std::string("\r\rСообщите об этом обслуживающему персоналу.\r"_cp),
      "Завершить"_cp);
}

bool UserAllowsRelease() {
  return AskOkCancel("Внимание!"_cp,
                     "\rЗакрыт доступ к Базе Данных!\r\rЕсли ошибка возникла после сбоя "
                     "программы, то\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp,
                     "Разрешить"_cp, "Отменить"_cp) == kAnswerOk;
}

}  // namespace

bool TQXBUse::OpenFresh(TQXBase& base) {
  base.SetFileName(dbFileName_);
  base.ShareLastRecord(lastRecord_);
  return base.BaseOpen();
}

bool TQXBUse::PrepareDatabase(bool checkHeader, bool checkOpen, bool refreshSystem) {
  if (dbFileName_.empty()) return false;
  TQXBase base;
  base.SetFileName(dbFileName_);
  State state = kOpening;
  bool ready = false;
  bool exists = base.Exists();
  if (!exists) {
    state = kCreating;
    if (base.BaseCreate()) {
      CacheClearAll();
      // Initial cards written without the system records would be taken for them.
      ready = WriteSystemRecords() && WriteInitRecords();
    } else if (base.CreatedByAnother()) {
      // Another program made the file meanwhile, with its records: it is used as it is.
      exists = true;
      base.Error().ClearErrors();
    }
  }
  if (exists && checkHeader) {
    state = kCheckingHeader;
    ready = base.BaseCheckHeader();
    if (ready && checkOpen) {
      state = kOpening;
      if (base.BaseOpen()) {
        base.BaseClose();
        CacheCheck();
        lastStamp_ = base.Stamp();
      } else if (base.BaseHoldCheck()) {
        // Nobody has the file open, yet it is marked held: a program stopped while it held it.
        state = kReleasing;
        ready = UserAllowsRelease() && base.BaseHoldFree();
        if (ready) {
          CacheCheck();
          lastStamp_ = base.Stamp();
        }
      }
    }
    if (ready && refreshSystem) {
      state = kRefreshing;
      // An open given up on above is still pending in base and fails this step too.
      ready = WriteSystemRecords() && base.Error().Ok();
    }
  } else if (exists) {
    ready = true;
    CacheCheck();
  }
  if (!ready) ShowSystemError(state);
  return ready;
}

bool TQXBUse::WriteSystemRecords() {
  if (dbFileName_.empty()) return false;
  TQXBase base;
  if (!OpenFresh(base)) return false;
  const TD_Class opened = base.Stamp();
  bool written = true;
  for (int n = 1; n <= systemCount_; ++n) {
    const bool exists = base.GoRecord(n);
    if (exists) {
      base.BeginEdit();
    } else {
      base.ClearFields();
    }
    if (OnSystemRecord) {
      OnSystemRecord(base, n);
    } else {
      FillSystemRecord(base, n);
    }
    // A card that could not be written fails the step even when no file error was left; a
    // record left empty has nothing to add.
    const bool stored = exists ? base.StoreCard() : base.IsEmpty() || base.AddCard();
    written = stored && written;
  }
  if (useIndex_) {
    // Rewriting system records moves no card: a current index follows the new stamp.
    TQXIndx index;
    index.SetFileFor(dbFileName_);
    index.ExpectedStamp() = opened;
    index.IndxStampUpdate(base.Stamp());
  }
  written = written && base.Error().Ok();
  const bool closed = base.BaseClose();
  CacheCheck();
  lastStamp_ = base.Stamp();
  if (OnSystemDone) {
    OnSystemDone(base);
  } else {
    SystemRecordDone(base);
  }
  return written && closed;
}

bool TQXBUse::WriteInitRecords() {
  if (dbFileName_.empty()) return false;
  TQXIndUs index;
  index.SetFileFor(dbFileName_);
  PrepareIndex(index);
  TQXBase base;
  if (!OpenFresh(base)) return false;
  bool written = true;
  for (int n = 1; n <= initCount_; ++n) {
    base.ClearFields();
    if (OnInitRecord) {
      OnInitRecord(base, n);
    } else {
      FillInitRecord(base, n);
    }
    base.GroupCodes();
    written = (base.IsEmpty() || base.AddCard()) && written;
  }
  if (useIndex_ && base.GoRecord(systemCount_)) index.IndxBuild(base);
  written = written && base.Error().Ok();
  const bool closed = base.BaseClose();
  CacheCheck();
  lastStamp_ = base.Stamp();
  if (OnInitDone) {
    OnInitDone(base);
  } else {
    InitRecordsDone(base);
  }
  return written && closed;
}

void TQXBUse::SystemRecordDone(TQXBase&) {}

void TQXBUse::FillSystemRecord(TQXBase&, int) {}

void TQXBUse::InitRecordsDone(TQXBase&) {}

void TQXBUse::FillInitRecord(TQXBase&, int) {}

void TQXBUse::PrepareIndex(TQXIndx&) {}

}  // namespace qx
