// The printed expenses-and-income list: the document written into the printing folder and
// handed to the clone's printing program, or to the desktop's program for ".rtf". And every
// list saved as a CSV file where the save dialog says.
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "modules/HeadVar.h"
#include "modules/TFormMain.h"
#include "modules/TQXLedgerRtf.h"
#include "modules/TQXMainView.h"
#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "storage/QXFile.h"
#include "ui/QtText.h"
#include "ui/SaveFileChooser.h"

namespace qx {
namespace {

constexpr std::size_t kLineLength = 40;

// A file name cut into lines of at most 40 characters, each broken after the last folder
// separator or "_" it holds, where it holds one.
std::string CutIntoLines(const std::string& name) {
  std::string lines;
  std::string_view rest = name;
  while (rest.size() > kLineLength) {
    const std::size_t breakAt = rest.substr(0, kLineLength).find_last_of("\\/_");
    const std::size_t length = breakAt == std::string_view::npos ? kLineLength : breakAt + 1;
    lines.append(rest.substr(0, length)).append("\r");
    rest.remove_prefix(length);
  }
  return lines.append(rest);
}

// Why a program could not be started, as the system's error number.
int StartErrorNumber(const QString& program) {
  const QString path = program.contains('/') ? program : QStandardPaths::findExecutable(program);
  if (path.isEmpty() || !QFileInfo::exists(path)) return ENOENT;
  if (!QFileInfo(path).isExecutable()) return EACCES;
  return ENOEXEC;
}

void CannotCreate(const std::string& fileName) {
  MessageCancel("Внимание!"_cp, "\rОшибка создания файла:\r"_cp + CutIntoLines(fileName) + "\r",
                "Отмена"_cp);
}

}  // namespace

std::string TFormMain::PrintFileName() const {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", Clone->Year % 100);
  return Clone->PrnPath + "NaUd" + digits + ".rtf";
}

void TFormMain::MenuServicePrnClick() {
  PrintList(PrintFileName());
}

void TFormMain::PrintList(const std::string& fileName) {
  std::vector<TQXLedgerRtf::Entry> entries;
  for (int index = 0; index < View->Count(); ++index) {
    const int row = View->RowOfIndex(index);
    TQXLedgerRtf::Entry& entry = entries.emplace_back();
    for (int column = 1; column <= 9; ++column)
      entry[column - 1] = View->GetStoredText(column, row);
  }
  TQXFile file;
  file.SetFileName(fileName);
  file.CreateEmpty();
  file.OpenReadWrite();
  if (file.Error().Ok()) {
    file.WriteString(TQXLedgerRtf::Document(Clone->Year, entries));
    file.Close();
  }
  if (file.Error().Failed()) {
    CannotCreate(fileName);
    return;
  }
  if (Clone->PrnApp.empty()) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(fileName)));
    return;
  }
  // The file name is one argument of the program, never a command line for a shell.
  std::string unquoted = fileName;
  std::erase(unquoted, '"');
  const QString program = ToQString(Clone->PrnApp);
  if (!QProcess::startDetached(program, {ToQString(unquoted)})) {
    MessageOk("Внимание!"_cp,
              "\rОшибка выполнения команды:\r"_cp + Clone->PrnApp + " \"" + unquoted + "\"\r\r(" +
                  std::to_string(StartErrorNumber(program)) + ")\r",
              "OK");
  }
}

std::vector<CsvRow> TFormMain::ShownTable() {
  std::vector<const TQXColLiItem*> shown;
  CsvRow captions;
  for (const TQXColLiItem* column = View->Columns->Next.get(); column != nullptr;
       column = column->Next.get()) {
    // The mark column shows only pictures and the spacer nothing.
    if (column->ValueMode == TQXValueMode::None || column->Caption.empty()) continue;
    std::string caption = column->Caption;
    if (column->CaptionMode == 1) View->TranslateCaption(column->Caption, caption);
    captions.push_back(caption);
    shown.push_back(column);
  }
  std::vector<CsvRow> table = {captions};
  for (int index = 0; index < View->Count(); ++index) {
    const int row = View->RowOfIndex(index);
    CsvRow& cells = table.emplace_back();
    for (const TQXColLiItem* column : shown) {
      std::string& text = cells.emplace_back();
      if (column->ValueMode == TQXValueMode::Computed) {
        View->GetCellText(column->Index, row, text);
      } else {
        text = View->GetStoredText(column->Index, row);
      }
    }
  }
  return table;
}

void TFormMain::MenuFileCsvClick() {
  std::string suggested = FromQString(windowTitle()) + ".csv";
  std::replace(suggested.begin(), suggested.end(), '/', '_');
  if (Clone != nullptr) suggested.insert(0, Clone->PrnPath);
  const std::string fileName =
      ChooseSaveFile(this, "Сохранить как CSV"_cp, suggested, "CSV (*.csv)");
  if (fileName.empty()) return;
  if (!WriteCsvFile(fileName, ShownTable())) CannotCreate(fileName);
}

}  // namespace qx
