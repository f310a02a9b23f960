/*
 * Builds and shows the texts the card jobs use to refuse a job or ask a question. Each text joins
 * fixed pieces marked _cp with the use item's card word for the job's kind, with "\r" between
 * lines. The text then goes to MessageOk, or to one of the Ask calls, whose answer is compared
 * with a single expected constant. Word and Capital fetch the word forms. WaitSteps, kWaysOut and
 * kManualRelease supply the numbered remedy lines that EditLocked, CardInUse and UnlockLocked
 * share.
 */
#include "ui/TQXBJobMessages.h"

#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "services/RussianCase.h"
#include "storage/QXBUseIt.h"

namespace qx {
namespace {

// Card word forms: the cases nominative, genitive and accusative.
constexpr int kNominative = 0;
constexpr int kGenitive = 1;
constexpr int kAccusative = 3;

const char* const kAttention = "Внимание!"_cp;
const char* const kAttentionPlain = "Внимание"_cp;
const char* const kOk = "OK";
const char* const kWaysOut = "\rСпособы устранения ошибки:"_cp;
const char* const kManualRelease = "\r3) Разрешите доступ вручную, если был сбой.\r"_cp;

// "\r" followed by the text. Appended, not "\r" + text: g++ 12 at -O3 takes the insert at the
// front that the latter makes for a memcpy that may overlap (-Wrestrict, a false positive).
std::string AfterBreak(const std::string& text) {
  return std::string("\r").append(text);
}

}  // namespace

std::string TQXBJobMessages::Word(int form) const {
  return use_.CardWord(kind_, form);
}

std::string TQXBJobMessages::Capital(int form) const {
  std::string word = Word(form);
  // An empty card word is returned unchanged, so word[0] is only written when a first letter
  // exists.
  if (!word.empty()) word[0] = UpperChar(word[0]);
  return word;
}

std::string TQXBJobMessages::WaitSteps() const {
  return "\r1) Закройте лишние экземпляры программы;"_cp +
         ("\r2) Дождитесь освобождения "_cp + Word(kGenitive)) +
         ",\rесли ведется работа по сети;"_cp;
}

bool TQXBJobMessages::AskRetryNoFreeCode() const {
  const std::string text = "\rНевозможно сформировать код "_cp + Word(kGenitive) +
                           "!\rОшибка может появиться только от"_cp +
                           "\rсистемной нестабильности или сбоя.\r"_cp + "\rДобавление "_cp +
                           Word(kGenitive) + " будет отменено!"_cp +
                           "\rПовторите добавление после устранения причин.\r"_cp;
  // Only kAnswerRetry gives true; any other answer counts as cancel and ends the retry loop in
  // AddJob.
  return AskRetryAbort("Системная ошибка"_cp, text, "Повторить"_cp, "Отменить"_cp) == kAnswerRetry;
}

void TQXBJobMessages::EditLocked() const {
  MessageOk(kAttention,
            AfterBreak(Capital(kNominative)) + " исправляется другим пользователем!\r"_cp +
                kWaysOut + WaitSteps() + kManualRelease,
            kOk);
}

bool TQXBJobMessages::AskDelete(const std::string& title) const {
  return AskYesNo(kAttentionPlain,
                  "\rПроизводить удаление "_cp + Word(kGenitive) + "\r(" + title + ")?\r", "Да"_cp,
                  "Нет"_cp) == kAnswerYes;
}

void TQXBJobMessages::AlreadyGone() const {
  MessageOk(kAttentionPlain, AfterBreak(Capital(kNominative)) + " уже отсутствует!\r"_cp, kOk);
}

void TQXBJobMessages::CardInUse(bool claimed, bool edited, bool busy) const {
  std::string reason;
  std::string remedy;
  // The claimed counter wins: once set, edited and busy are not named, and the remedy is to change
  // the data that use the card, not to wait.
  if (claimed) {
    reason = Capital(kNominative) + " используется в прочих данных."_cp;
    remedy = "\rИсключите использование "_cp + Word(kGenitive) + "," +
             "\rудалив данные, использующие "_cp + Word(kAccusative) + "," +
             "\rили исправив их.\r"_cp;
  } else {
    if (edited) {
      // RemoveCard calls this only when some counter is set, so one of these branches fills
      // reason; edited is named when both edited and busy are set.
      reason = Capital(kNominative) + " исправляется другим пользователем."_cp;
    } else if (busy) {
      reason = Capital(kNominative) + " используется другим пользователем."_cp;
    }
    // The third way out here differs from kManualRelease: it points to unlocking the card by hand
    // through the unlock job.
    remedy = WaitSteps() + "\r3) Если по сети работа не ведется или был сбой,"_cp +
             "\rто разблокируйте "_cp + Word(kAccusative) + " вручную.\r"_cp;
  }
  // The headline comes first, then the reason line, then kWaysOut and the remedy chosen above.
  MessageOk(kAttentionPlain,
            "\rУдалить "_cp + Word(kAccusative) + " невозможно!"_cp + "\r" + reason + "\r" +
                kWaysOut + remedy,
            kOk);
}

void TQXBJobMessages::UnlockLocked() const {
  MessageOk(kAttention,
            AfterBreak(Capital(kNominative)) + " исправляется или используется"_cp +
                "\rдругим пользователем!\r"_cp + kWaysOut + WaitSteps() + kManualRelease,
            kOk);
}

bool TQXBJobMessages::AskUnlock() const {
  const std::string text =
      "\rЕсли ранее произошел сбой и "_cp + Word(kAccusative) +
      "\rневозможно открыть для исправления или удалить,"_cp +
      "\rто для ручного восстановления доступа"_cp + "\rнажмите \"Разрешить\". \r"_cp +
      "\rВозможно, это действие нужно будет"_cp + "\rповторить несколько раз.\r"_cp;
  // Only kAnswerOk gives true, so UnlockJob changes the counters only after an explicit confirm.
  return AskOkCancel(kAttention, text, "Разрешить"_cp, "Отменить"_cp) == kAnswerOk;
}

}  // namespace qx
