#pragma once
// Card files for the tests of the cages module: rabbit, cage and catalog cards written straight
// into a data folder, and read back after the module has worked on them. Shared by the tests
// that link the module's code and those that load its library.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "storage/QXBUseIt.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"

namespace qx::cagetest {

using namespace qx::literals;
namespace rabbit = qx::schema::rabbit;
namespace cage = qx::schema::cage;
namespace catalog = qx::schema::catalog;

// One event row of a rabbit card.
struct Event {
  std::string date;
  std::string code;  // the events catalog's code: birth, mating, end of litter
  std::string male = "";
  std::string malePedigree = "";
};

inline Event Mating(const std::string& date, const std::string& male,
                    const std::string& pedigree) {
  return {date, catalog::kEventMating, male, pedigree};
}
inline Event Birth(const std::string& date) { return {date, catalog::kEventBirth}; }
inline Event LitterClosed(const std::string& date) { return {date, catalog::kEventLitterClosed}; }

// A rabbit card as the rabbits module writes it: its fields, then its event rows.
inline Card Rabbit(const std::string& code, const std::string& nickname, const std::string& cageCode,
                   const std::string& sex, const std::string& pedigree = "",
                   const std::vector<Event>& events = {}) {
  Card card = {{rabbit::kFieldCode, code},
               {rabbit::kFieldNickname, nickname},
               {rabbit::kFieldBirthDate, "01.01.2014"},
               {rabbit::kFieldCage, cageCode},
               {rabbit::kFieldSex, sex}};
  if (!pedigree.empty()) card.emplace_back(rabbit::kFieldPedigree, pedigree);
  for (const Event& event : events) {
    card.emplace_back(rabbit::kFieldEventDate, event.date);
    card.emplace_back(rabbit::kFieldEventName, "-");
    card.emplace_back(rabbit::kFieldEventCode, event.code);
    card.emplace_back(rabbit::kFieldEventKind, event.male.empty() ? "0" : "2");
    card.emplace_back(rabbit::kFieldEventValue, event.male.empty() ? " " : event.male);
    card.emplace_back(rabbit::kFieldEventPedigree,
                      event.malePedigree.empty() ? " " : event.malePedigree);
  }
  return card;
}

inline Card Cage(const std::string& code, const std::string& name) {
  return {{cage::kFieldCode, code}, {cage::kFieldCageName, name}};
}

inline Card Vaccination(const std::string& code, const std::string& name) {
  return {{catalog::kFieldCode, code}, {catalog::kFieldName, name}};
}

// Creates the card file `folder` + file with its system record (when missing) and appends the
// cards, each with its repeated codes grouped as every writer stores them.
inline void AddCards(const std::string& folder, const schema::TCardFile& file,
                     const std::vector<Card>& cards) {
  TQXBUseIt use;
  use.SetFileName(folder + file.FileName());
  ASSERT_TRUE(use.PrepareDatabase(true, true, false));
  TQXBase base;
  base.SetFileName(use.DbFileName());
  ASSERT_TRUE(base.BaseOpen());
  for (const Card& card : cards) {
    FillCard(base, card);
    base.GroupCodes();
    ASSERT_TRUE(base.AddCard());
  }
  base.BaseClose();
}

// Every card after the system record, in file order.
inline std::vector<Card> CardsOf(const std::string& folder, const schema::TCardFile& file) {
  TQXBase base;
  base.SetFileName(folder + file.FileName());
  if (!base.BaseOpen()) return {};
  std::vector<Card> cards = WalkCards(base).cards;
  base.BaseClose();
  if (!cards.empty()) cards.erase(cards.begin(), cards.begin() + schema::kSystemRecords);
  return cards;
}

// Every value of a field of a card, in order.
inline std::vector<std::string> ValuesOf(const Card& card, const std::string& code) {
  std::vector<std::string> values;
  for (const auto& [entryCode, value] : card) {
    if (entryCode == code) values.push_back(value);
  }
  return values;
}
inline std::string ValueOf(const Card& card, const std::string& code) {
  const std::vector<std::string> values = ValuesOf(card, code);
  return values.empty() ? std::string() : values.front();
}

// The card whose "К" is code (empty when there is none).
inline Card CardCoded(const std::vector<Card>& cards, const std::string& code) {
  const auto found = std::find_if(cards.begin(), cards.end(), [&](const Card& card) {
    return ValueOf(card, qx::kFieldCode) == code;
  });
  return found == cards.end() ? Card{} : *found;
}

}  // namespace qx::cagetest
