/*
 * Reads the rabbit file of a data folder straight through the storage engine into rows for the
 * pedigree graph. ReadHerd clears its output, steps past the system record and turns each card
 * that loads into one row of five trimmed fields, in file order.
 */
#include "pedigree/HerdReader.h"

#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace qx::pedigree {
namespace {

namespace rabbit = schema::rabbit;

// Every card file of this system begins with one system record, its field dictionary.
constexpr int kSystemRecords = 1;

}  // namespace

bool ReadHerd(const std::string& pathData, std::vector<THerdRabbit>& herd) {
  // Cleared before any check, so a false answer leaves the herd empty.
  herd.clear();
  TQXBase base;
  base.SetFileName(pathData + schema::kRabbitFile.FileName());
  if (!base.Exists() || !base.BaseOpen()) return false;
  if (base.GoRecord(kSystemRecords)) {
    while (base.GoNextRecord()) {
      // A card that fails to load is skipped and the answer stays true.
      if (!base.LoadCard()) continue;
      herd.push_back(
          {Trim(base.GetField(rabbit::kFieldCode)), Trim(base.GetField(rabbit::kFieldPedigree)),
           Trim(base.GetField(rabbit::kFieldNickname)),
           Trim(base.GetField(rabbit::kFieldBirthDate)), Trim(base.GetField(rabbit::kFieldSex))});
    }
  }
  base.BaseClose();
  return true;
}

}  // namespace qx::pedigree
