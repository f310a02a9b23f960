#pragma once
// The use item: the use manager of a database plus what makes a card a card. It knows the key
// field (the card code "К"), finds cards by their code or by other fields through the card cache,
// makes a new unique code, and names a card in messages. Each module derives its field
// dictionary class from it; the card jobs use it for every file operation.
//
// Every operation takes a card kind (0 for every card of this system). Look-ups answer false
// when the use item has no file name, when the code is empty, when the file does not open or
// when no card matches; none shows a message of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/QXBUse.h"

namespace qx {

class TQXBUseIt : public TQXBUse {
 public:
  // The codes NewCode considers: 1 to 32 decimal digits.
  std::uint8_t CodeMinLength = 1;
  std::uint8_t CodeMaxLength = 32;
  char CodeLowChar = '0';
  char CodeHighChar = '9';

  // --- Virtual operations (a module overrides FillSystemRecord, CardWord and CardTitle) ---

  // The noun for a card in messages: form = the case 0..5 (nominative, genitive, dative,
  // accusative, instrumental, prepositional), plus 256 for the plural; empty for any other form.
  virtual std::string CardWord(int kind, int form);
  // The card code's field: "К" for every kind.
  virtual std::string KeyFieldCode(int kind);
  // A code no card of the file uses yet, on a base the caller opened (so that no other program
  // can add a card before the caller adds its own); empty after a file error.
  virtual std::string NewCode(int kind, TQXBase& card);
  virtual void ClearCard(int kind, TQXBFields& card);
  // The text by which the delete question names the card: its key value.
  virtual std::string CardTitle(int kind, TQXBFields& card);
  virtual bool CodeExists(int kind, std::string_view code);
  // value := the field's value in the card with that code; a card without the field leaves value
  // as the caller gave it. True when the card was found.
  virtual bool FindFieldOfCard(int kind, std::string_view code, std::string& value,
                               std::string_view fieldCode);
  // value := def, then FindFieldOfCard.
  virtual bool FindFieldOfCardOr(int kind, std::string_view code, std::string& value,
                                 std::string_view def, std::string_view fieldCode);
  // card := a copy of every field of the card with that code.
  virtual bool FindCard(int kind, std::string_view code, TQXBFields& card);
  // Appends every value of the field in the card with that code to text, each followed by the
  // separator.
  virtual bool FindValues(int kind, std::string_view code, std::string& text,
                          std::string_view separator, std::string_view fieldCode);
  // code := the key of the first card that has a key and whose first entry of the field equals
  // value; code is left alone when there is none.
  virtual bool FindByField(int kind, std::string_view fieldCode, std::string& code,
                           std::string_view value);
  // code := def, then FindByField.
  virtual bool FindByFieldOr(int kind, std::string_view fieldCode, std::string& code,
                             std::string_view def, std::string_view value);
  // criteria: a separator character, then field code, separator, value, separator, field code, ...
  // code := the key of the first card that has a key and, for every pair, some entry of that
  // field with exactly that value.
  virtual bool FindByFields(int kind, std::string_view criteria, std::string& code);
  // Stores value in the field of the card with that code (an empty value removes the field) and
  // puts the stored card in the cache. True when stored.
  virtual bool SetFieldByCode(int kind, std::string_view code, std::string_view value,
                              std::string_view fieldCode);

  // --- Non-virtual ---

  // The number of cards after the system records that have the key field; -1 when the file does
  // not open.
  int ItemCount(int kind);
  // On a base just opened: places it on the first block of the card whose keyCode field is code.
  // With UseIndex and a current index beside the database, the index is asked first (index is
  // then named after the database and expects the base's stamp); the card found there is
  // checked, and the records are walked from the last system record when it does not match.
  bool FindForChange(TQXBase& card, TQXIndx& index, std::string_view code,
                     std::string_view keyCode);

 protected:
  // Record 1 (the field dictionary): FillKeyName, then the names of the three use counters.
  void FillSystemRecord(TQXBase& card, int n) override;
  // Record 1: the key field's name.
  virtual void FillKeyName(TQXBase& card, int n);

 private:
  // CacheLookUp of the card whose key is code; false at once for an empty code.
  bool LookUpByCode(int kind, std::string_view code, const CardAnswer& answer);
  bool FindByIndex(TQXBase& card, TQXIndx& index, std::string_view code, std::string_view keyCode);
};

}  // namespace qx
