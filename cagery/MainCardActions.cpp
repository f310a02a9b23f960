// The two actions of the cage card window on rabbit cards: litter registration and the bulk
// update of the marked rabbits.

#include "cagery/CardFileWalk.h"
#include "cagery/Fields.h"
#include "cagery/FormLayout.h"
#include "cagery/MainCard.h"
#include "cagery/RabbitWrites.h"
#include "platform/Cp1251.h"
#include "schema/RabbitCard.h"
#include "services/DateFunctions.h"
#include "services/Numbers.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace cagery {
namespace {

using namespace qx::literals;

// The caption shared by the messages that report an empty or unknown value.
constexpr const char* kFillCaption = "Ошибка в заполнении !"_cp;

// A date typed as DD.MM.YYYY that names a day of the calendar.
bool IsDisplayDate(const std::string& text) {
  // The text must convert to YYYYMMDD and back to exactly itself. Any text that the conversion
  // rejects, or that does not come back unchanged, fails.
  const std::string ymd = qx::DmyToYmd(text, "");
  return !ymd.empty() && qx::YmdToDmy(ymd, "") == text;
}

std::string TextOf(const QComboBox* combo) {
  // For an editable combo, currentText is the typed text as well as a picked item.
  return qx::Trim(qx::FromQString(combo->currentText()));
}

}  // namespace

void TFormMainCard::BitBtnAddClick() {
  // A count that parses to zero or less is refused before anything is written.
  const int count = qx::ParseIntLenient(qx::FromQString(EditKol->text()));
  if (count <= 0) {
    qx::MessageOk("Ошибка!"_cp, "Не указанно кол-во"_cp, "Продолжить"_cp);
    return;
  }
  TLitterRequest litter;
  litter.count = count;
  litter.birthDate = qx::FromQString(EditDR->text());
  // CageCode is set by the record worker when the card is loaded, so it is empty for a card that
  // has not been stored yet.
  litter.cageCode = CageCode;
  litter.motherName = TrimmedText(EditNameM);
  litter.fatherName = TrimmedText(EditNameF);
  litter.motherCode = Litter.motherCode;
  litter.motherPedigree = Litter.motherPedigree;
  litter.fatherCode = Litter.fatherCode;
  litter.fatherPedigree = Litter.fatherPedigree;
  RegisterLitter(RabbitFile(), litter);
  // Closing with OK stores the cage card too, right after the rabbit cards are written.
  accept();
}

void TFormMainCard::BitBtn1Click() {
  // Every check is made and tells its own fault; the update runs only when all have passed.
  bool passed = true;
  bool anyAction = false;
  TRabbitChange change;
  if (CheckBoxPriv->isChecked()) {
    // The chained assignment marks this action as requested and records that some action exists.
    // Validation failures are tracked separately in passed.
    anyAction = change.vaccinate = true;
    change.vaccinationDate = TrimmedText(EditDataPriv);
    change.vaccinationName = TextOf(ComboBoxVakc);
    if (!IsDisplayDate(change.vaccinationDate)) {
      passed = false;
      qx::MessageOk("Ошибка в заполнении даты!"_cp, "Не указана дата или неверная дата!"_cp, "ok");
      EditDataPriv->setFocus();
    }
    if (change.vaccinationName.empty()) {
      passed = false;
      qx::MessageOk(kFillCaption, "Не указан ТИП ПРИВИВКИ!"_cp, "ok");
      ComboBoxVakc->setFocus();
    }
  }
  if (CheckBoxKlet->isChecked()) {
    anyAction = change.move = true;
    const std::string name = TextOf(ComboBoxKlet);
    if (name.empty()) {
      passed = false;
      qx::MessageOk(kFillCaption, "Не указана КЛЕТКА куда пересадили !"_cp, "ok");
      ComboBoxKlet->setFocus();
    } else {
      // The name, picked or typed, is turned into the cage's code through the cage file's name
      // field.
      change.cageCode = FindCodeByField(CageFile(), kFieldCageName, name);
      // A name that matches no cage would take the rabbits out of every cage.
      if (change.cageCode.empty()) {
        passed = false;
        qx::MessageOk(kFillCaption, "Клетка с таким номером не найдена !"_cp, "ok");
        ComboBoxKlet->setFocus();
      }
    }
  }
  if (CheckBoxSex->isChecked()) {
    anyAction = change.setSex = true;
    if (RadioButtonM->isChecked()) {
      change.sex = qx::schema::rabbit::kSexMale;
    } else if (RadioButtonW->isChecked()) {
      change.sex = qx::schema::rabbit::kSexFemale;
    } else {
      passed = false;
      qx::MessageOk(kFillCaption, "Не указан ПОЛ Кролика !"_cp, "ok");
    }
  }
  // There is no return here, so the missing-rabbits message can also appear. The decision to stop
  // comes after all checks.
  if (!anyAction) qx::MessageOk("Ошибка !"_cp, "Не указаны действия которые хотите произвести !"_cp, "ok");

  std::vector<std::string> marked;
  for (const TRow& row : Rabbits->Rows()) {
    if (row[2] != kMark) continue;
    marked.push_back(qx::Trim(row[0]));
    // Each marked rabbit's code is shown in its own message before the update.
    qx::MessageOk("Код кролика"_cp, marked.back(), "ok");
  }
  if (marked.empty()) qx::MessageOk("Ошибка !"_cp, "Не указаны Кролики !"_cp, "ok");
  // Writing needs an action, all checks passed and at least one marked rabbit.
  if (!anyAction || !passed || marked.empty()) return;

  const TRabbitUpdate update = UpdateRabbits(RabbitFile(), marked, change);
  // beingEdited counts the marked rabbits that UpdateRabbits left unchanged. The window still
  // closes with OK afterwards.
  if (update.beingEdited > 0) {
    qx::MessageOk("Внимание!"_cp,
                  "\rОтмеченных кроликов оставлено без изменений: "_cp +
                      qx::IntText(update.beingEdited) +
                      "\r\rИх карточки исправляются другим пользователем.\r"
                      "Повторите запись для них, когда карточки освободятся.\r"_cp,
                  "OK");
  }
  accept();
}

}  // namespace cagery
