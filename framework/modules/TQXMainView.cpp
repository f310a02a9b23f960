/*
 * Turns cards into list rows. DefineColumns builds the column chain, PrepareCardRow makes each
 * card's key, mark and module values off the window's thread, and AddCardRow finishes those values
 * on the window's thread and appends the row. Column 0 stores the mark as text but shows only its
 * picture. The constructor takes ownership of the worker and links it and the view to each other.
 * The Do commands run the base row operations and copy the resulting kind and code into the owning
 * form.
 */
#include "modules/TQXMainView.h"

#include <iterator>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "storage/RecordStream.h"
#include "ui/TQXForm.h"

namespace qx {
namespace {

// Pictures of the list window's image list.
constexpr int kImageNormal = 2;
constexpr int kImageEdited = 3;
constexpr int kImageBusy = 4;

// The marks are the field codes themselves, so a stored mark is compared directly against them.
constexpr const char* kMarkEdited = kFieldEdit;
constexpr const char* kMarkBusy = kFieldBusy;

// A prepared row: the row key, then the texts of columns 0, 1, ...: the mark, then the module's
// values from column 1 on.
constexpr std::size_t kFirstColumnText = 1;
constexpr std::size_t kFirstValueText = 2;

}  // namespace

TQXMainView::TQXMainView(QWidget* hostPanel, std::unique_ptr<TQXMainRob> worker,
                         TQXViewOptions options)
    : TQXBVisIt(hostPanel), Worker(std::move(worker)), options_(options) {
  HeaderDown->setVisible(options.FooterRow);
  HeaderDown->setEnabled(options.FooterRow);
  Worker->VisItem = this;
  JobItem = Worker.get();
}

TQXMainView::~TQXMainView() {
  // The worker goes first; the list's timer must not reach it afterwards.
  RefreshTimer->stop();
  // Worker, a member, is destroyed right after this body and before the base destructor runs, so
  // JobItem must not still point at it.
  JobItem = nullptr;
}

std::string TQXMainView::MarkOf(TQXBFields& card) {
  // Looked at in place, not copied: every row asks, and most cards have neither mark.
  if (card.Find(kMarkEdited) && !card.CurrentValue().empty()) return kMarkEdited;
  if (card.Find(kMarkBusy) && !card.CurrentValue().empty()) return kMarkBusy;
  return {};
}

bool TQXMainView::ListsCard(TQXBFields& /*card*/) const {
  return true;
}

void TQXMainView::FinishValues(std::span<std::string> /*values*/) {}

std::vector<std::string_view> TQXMainView::RowFields() const {
  return {};
}

std::string TQXMainView::ListedFields() const {
  const std::vector<std::string_view> fields = RowFields();
  if (fields.empty()) return {};
  // The key and both mark fields are always read, because PrepareCardRow needs them for every row.
  std::string codes = MakeCodeList({kFieldCode, kMarkEdited, kMarkBusy});
  for (const std::string_view field : fields) codes += MakeCodeList({field});
  return codes;
}

int TQXMainView::CardWindowCloneId() const {
  return CloneId;
}

void TQXMainView::DefineColumns() {
  ShowNotice("Ожидайте..."_cp);
  BeginUpdate();
  RemoveColumns();
  // The chain grows backwards: each AddColumn takes the chain so far as its successor. For a table
  // A, B this gives spacer, then B→spacer, then A→B→spacer, and the spacer always ends up last.
  std::unique_ptr<TQXColLiItem> chain = AddColumn(0, {.WidthValue = 10}, nullptr);  // spacer
  const std::vector<TQXViewColumn> table = ColumnTable();
  for (auto column = table.rbegin(); column != table.rend(); ++column) {
    chain = AddColumn(0,
                      {.WidthKind = column->WidthKind,
                       .WidthValue = column->WidthValue,
                       .SortMode = TQXSortMode::ToggleAscending,
                       .KeyType = column->KeyType,
                       .SortState = column->Ascending ? 1 : 0,
                       .Caption = column->Caption,
                       .CaptionAlign = TQXCellAlign::Centre,
                       .ValueMode = TQXValueMode::Stored,
                       .CellAlign = column->CellAlign},
                      std::move(chain));
  }
  // The mark column becomes the head of the chain, with column index 0.
  Columns->Next =
      AddColumn(0,
                {.WidthValue = 16,
                 .FooterMode = options_.CountRows ? TQXFooterMode::Count : TQXFooterMode::None,
                 .ValueMode = TQXValueMode::Computed,
                 .CellImage = kImageNormal},
                std::move(chain));
  BuildSections();
  LayoutColumns();
  EndUpdate();
}

void TQXMainView::PrepareCardRow(TQXBFields& card, std::vector<std::string>& texts) const {
  if (!ListsCard(card)) return;
  // The order must stay as it is: the key at index 0, the mark at 1 and the module's values from
  // 2, which AddCardRow relies on.
  texts.push_back(KeyOf(0, card.GetField(kFieldCode)));
  texts.push_back(MarkOf(card));
  CardValues(card, texts);
}

void TQXMainView::AddCardRow(TQXBase& /*card*/, std::vector<std::string>& prepared) {
  // An empty vector means ListsCard refused the card.
  if (prepared.empty()) return;  // not listed
  // The subspan hands FinishValues only the module's values, not the key or the mark.
  FinishValues(std::span(prepared).subspan(kFirstValueText));
  RowKeys.push_back(std::move(prepared.front()));
  for (std::size_t text = kFirstColumnText; text < prepared.size(); ++text) {
    // The cell column is the text index minus one, so the mark lands in column 0 and the values
    // from column 1 on.
    AddCellValue(static_cast<int>(text - kFirstColumnText), prepared[text]);
  }
  AppendRow();
}

void TQXMainView::GetCellImage(int column, int row, int& image) {
  // For any other column, and for an unmarked row, image is left as the caller passed it.
  if (column != 0) return;
  const std::string mark = GetStoredText(0, row);
  if (mark == kMarkEdited) {
    image = kImageEdited;
  } else if (mark == kMarkBusy) {
    image = kImageBusy;
  }
}

void TQXMainView::GetCellText(int column, int row, std::string& text) {
  if (column == 0) {
    // Column 0's text is cleared, so the stored mark never shows as text.
    text.clear();
  } else {
    TQXBVisIt::GetCellText(column, row, text);
  }
}

void TQXMainView::ListDblClick() {
  DoChoose();
}

bool TQXMainView::CanPick(int kind) {
  // With PickOnlyWhenChoosing, a pick also needs ChoiceMode.
  return TQXBVisIt::CanPick(kind) && (!options_.PickOnlyWhenChoosing || ChoiceMode);
}

TQXForm* TQXMainView::NewCardWindow(int /*kind*/) {
  return nullptr;
}

bool TQXMainView::CanAdd(int kind) {
  return options_.CardWindow && TQXBVisIt::CanAdd(kind);
}

bool TQXMainView::CanEdit(int kind) {
  return options_.CardWindow && TQXBVisIt::CanEdit(kind);
}

bool TQXMainView::CanDelete(int kind) {
  if (!TQXBVisIt::CanDelete(kind)) return false;
  if (!options_.ProtectSystemCards) return true;
  int selectedKind = -1;
  std::string code;
  SelectedCard(selectedKind, code);
  // An empty code keeps the base answer; only codes beginning with "!" are protected.
  return code.empty() || code[0] != '!';
}

void TQXMainView::MakeCardWindow(int kind, TQXForm*& window) {
  window = NewCardWindow(kind);
  // CloneId is set only when the module gives a window.
  if (window != nullptr) window->CloneId = CardWindowCloneId();
}

void TQXMainView::SetResult(int kind, const std::string& code) {
  // Without an owner form the result pair is left unchanged.
  if (OwnerForm == nullptr) return;
  OwnerForm->ResultKind = kind;
  OwnerForm->ResultCode = code;
}

void TQXMainView::DoChoose() {
  int kind = -1;
  std::string code;
  PickRow(kind, code);
  SetResult(kind, code);
}

void TQXMainView::DoAdd() {
  int kind = 0;
  std::string code;
  int errors = 0;
  AddNewRow(kind, code, errors);
  // The result kind is always reported as 0, whatever AddNewRow left in kind.
  SetResult(0, code);
}

void TQXMainView::DoEdit() {
  int kind = -1;
  std::string code;
  int errors = 0;
  EditRow(kind, code, errors);
  SetResult(kind, code);
}

void TQXMainView::DoDelete() {
  int kind = -1;
  std::string code;
  int errors = 0;
  DeleteRow(kind, code, errors);
  SetResult(kind, code);
}

void TQXMainView::DoUnlock() {
  int kind = -1;
  std::string code;
  int errors = 0;
  UnlockRow(kind, code, errors);
  SetResult(kind, code);
}

}  // namespace qx
