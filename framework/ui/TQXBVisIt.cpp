// The visible item: row keys, row events, filling the list from the file, the refresh timer and
// the form lock. The row actions are in TQXBVisItRows.cpp.
#include "ui/TQXBVisIt.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "storage/QXBCardPipeline.h"
#include "storage/QXBUseIt.h"
#include "ui/TQXBVisItJobIt.h"
#include "ui/TQXForm.h"

namespace qx {
namespace {

constexpr int kRefreshIntervalMs = 1000;
constexpr int kLongList = 10000;  // rows

// Whether the focus can go back to a control that had it before the form was locked.
bool CanTakeFocus(const QWidget* control) {
  return control != nullptr && control->isVisible() && control->isEnabled() &&
         control->focusPolicy() != Qt::NoFocus;
}

}  // namespace

TQXBVisIt::TQXBVisIt(QWidget* hostPanel)
    : TQXColLi(hostPanel), OwnerForm(qobject_cast<TQXForm*>(hostPanel->window())) {
  RefreshTimer = new QTimer(this);
  RefreshTimer->setObjectName(hostPanel->objectName() + "QXBVisItTimer");
  RefreshTimer->setInterval(kRefreshIntervalMs);
  connect(RefreshTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TQXBVisIt::~TQXBVisIt() {
  RefreshTimer->stop();
#ifdef __GLIBC__
  // The rows of a long list are many small blocks that the allocator keeps once they are freed;
  // when the window is gone (at the next turn of the event loop) they go back to the system,
  // so what the program holds after a big list closes is what it held before.
  if (Count() >= kLongList) QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}

// --- Row keys ---

std::string TQXBVisIt::KeyOf(int kind, const std::string& code) const {
  return ZeroPadded(kind, KindDigits) + code;
}

void TQXBVisIt::AddRowKey(int kind, const std::string& code) {
  RowKeys.push_back(KeyOf(kind, code));
}

bool TQXBVisIt::CardOfRow(int row, int& kind, std::string& code) const {
  kind = -1;
  code.clear();
  if (row < 0 || row >= static_cast<int>(RowKeys.size())) return false;
  const std::string& key = RowKeys[static_cast<std::size_t>(row)];
  const std::size_t digits = std::min(key.size(), static_cast<std::size_t>(KindDigits));
  kind = ParseIntLenient(std::string_view(key).substr(0, digits));
  code = key.substr(digits);
  return true;
}

int TQXBVisIt::RowOfCard(int kind, const std::string& code) const {
  const auto found = std::find(RowKeys.begin(), RowKeys.end(), KeyOf(kind, code));
  return found == RowKeys.end() ? -1 : static_cast<int>(found - RowKeys.begin());
}

int TQXBVisIt::SelectedCard(int& kind, std::string& code) {
  const int row = SelectedRow();
  return CardOfRow(row, kind, code) ? row : -1;
}

void TQXBVisIt::SelectCard(int kind, const std::string& code) {
  SelectRow(RowOfCard(kind, code));
}

// --- Row events ---

void TQXBVisIt::RaiseCardEvent(const CardEvent& event,
                               void (TQXBVisIt::*handler)(int, int, const std::string&), int row) {
  int kind = -1;
  std::string code;
  if (!CardOfRow(row, kind, code)) row = -1;
  if (event) {
    event(this, row, kind, code);
  } else {
    (this->*handler)(row, kind, code);
  }
}

void TQXBVisIt::RowSelected(int row) {
  RaiseCardEvent(OnSelectCard, &TQXBVisIt::CardSelected, row);
}

void TQXBVisIt::RowEntered(int row) {
  RaiseCardEvent(OnEnterCard, &TQXBVisIt::CardEntered, row);
}

void TQXBVisIt::RowExited(int row) {
  RaiseCardEvent(OnExitCard, &TQXBVisIt::CardExited, row);
}

void TQXBVisIt::SelectionChanged() {
  TQXColLi::SelectionChanged();
  if (OwnerForm != nullptr) OwnerForm->ListSelectionChanged(0);
}

void TQXBVisIt::CardSelected(int, int, const std::string&) {}
void TQXBVisIt::CardEntered(int, int, const std::string&) {}
void TQXBVisIt::CardExited(int, int, const std::string&) {}

void TQXBVisIt::CardPicked(int, int, const std::string&) {
  if (OwnerForm != nullptr) OwnerForm->accept();
}

// --- Filling ---

void TQXBVisIt::BeginFill(TQXBase&) {}
std::string TQXBVisIt::ListedFields() const {
  return {};
}
void TQXBVisIt::PrepareCardRow(TQXBFields& /*card*/, std::vector<std::string>& /*texts*/) const {}

void TQXBVisIt::AddCardRow(TQXBase& /*card*/, std::vector<std::string>& /*prepared*/) {}
void TQXBVisIt::EndFill(TQXBase&) {}

bool TQXBVisIt::Reload(bool showWait, bool checkHeader, bool refreshSystem, bool checkOpen) {
  if (showWait) ShowNotice("Ожидайте..."_cp);
  // Sorting a long list lets events through: a refresh must not start another fill meanwhile.
  Suspend();
  BeginUpdate();
  RowKeys.clear();
  Clear();
  bool loaded = false;
  TQXBUseIt* use = JobItem != nullptr ? JobItem->UseItem : nullptr;
  if (use != nullptr && use->PrepareDatabase(checkHeader, checkOpen, refreshSystem)) {
    TQXBase card;
    card.SetFileName(use->DbFileName());
    if (card.BaseOpen()) {
      ++fillCount_;
      BeginFill(card);
      // Every card takes a block or more: the file's blocks are room enough for its rows.
      const int blocks = card.DataSize() / card.RecordSize();
      ReserveRows(blocks);
      RowKeys.reserve(static_cast<std::size_t>(blocks));
      const std::string fields = ListedFields();
      if (card.GoRecord(use->SystemCount())) {
        TQXBCardPipeline::Walk(
            card, fields,
            [this](TQXBFields& parsed, std::vector<std::string>& texts) {
              PrepareCardRow(parsed, texts);
            },
            [this](TQXBase& loaded, std::vector<std::string>& texts) {
              AddCardRow(loaded, texts);
            });
      }
      EndFill(card);
      const bool clean = card.Error().Ok();
      loaded = card.BaseClose() && clean;
      listStamp_ = card.Stamp();
    }
  }
  Sort();
  EndUpdate();
  Resume();
  return loaded;
}

// --- Refresh ---

void TQXBVisIt::Suspend() {
  if (suspendCount_ == 0) RefreshTimer->stop();
  ++suspendCount_;
}

void TQXBVisIt::Resume() {
  if (suspendCount_ > 0 && --suspendCount_ == 0) RefreshTimer->start();
}

void TQXBVisIt::Tick() {
  if (OnRefresh) {
    OnRefresh(this);
  } else {
    RefreshTick();
  }
}

bool TQXBVisIt::ListStampChanged() {
  const TQXBUseIt* use = JobItem->UseItem;
  if (use == nullptr || use->DbFileName().empty()) return false;
  TQXBase base;
  base.SetFileName(use->DbFileName());
  return base.BaseStampRead() && base.Stamp().Compare(listStamp_) != 0;
}

int TQXBVisIt::TopIndex() const {
  return ListBox->indexAt(QPoint(1, 1)).row();
}

void TQXBVisIt::SetTopIndex(int index) {
  if (index < 0 || index >= Count()) return;
  ListBox->scrollTo(ListBox->model()->index(index, 0), QAbstractItemView::PositionAtTop);
}

void TQXBVisIt::RefreshTick() {
  if (suspendCount_ != 0 || !RefreshTimer->isActive() || JobItem == nullptr) return;
  Suspend();
  if (ListStampChanged()) {
    LockForm();
    const int top = TopIndex();
    int kind = -1;
    std::string code;
    const bool selected = SelectedCard(kind, code) >= 0;
    BeginUpdate();
    Reload(false, false, false, false);
    if (selected) SelectCard(kind, code);
    SetTopIndex(top);
    EndUpdate();
    UnlockForm();
  }
  Resume();
}

// --- Form lock ---

void TQXBVisIt::LockForm() {
  if (lockDepth_++ > 0 || OwnerForm == nullptr) return;
  remembered_ = OwnerForm->focusWidget();
  OwnerForm->setEnabled(false);
}

void TQXBVisIt::UnlockForm() {
  if (lockDepth_ == 0 || --lockDepth_ > 0 || OwnerForm == nullptr) return;
  OwnerForm->setEnabled(true);
  SelectIndex(SelectedIndex());
  QWidget* focus = CanTakeFocus(remembered_) ? remembered_.data() : ListBox;
  focus->setFocus();
  remembered_ = nullptr;
}

}  // namespace qx
