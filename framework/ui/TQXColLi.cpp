// The column list: its controls, their wiring, updates and the chain of selection, focus and
// key events. Columns, rows, drawing and the quick search are in the TQXColLi*.cpp beside it.
#include "ui/TQXColLi.h"

#include <QAbstractItemDelegate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "platform/Cp1251.h"
#include "ui/QXKeyFilters.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"

namespace qx {
namespace {

constexpr int kItemHeight = 20;
constexpr int kHeaderHeight = 21;
constexpr int kSortPanelHeight = 17;
constexpr int kSearchPanelHeight = 29;

// Each entry drawn by the list itself on the normal or highlighted colours.
class RowDelegate : public QAbstractItemDelegate {
 public:
  RowDelegate(TQXColLi& list, QObject* parent) : QAbstractItemDelegate(parent), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setBrush(selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    painter->setFont(option.font);
    list_.DrawItem(*painter, index.row(), option.rect);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), kItemHeight};
  }

 private:
  TQXColLi& list_;
};

// Focus moves inside the window, not the window's activation, are entries and exits.
bool IsFocusMove(const QEvent& event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QFont PlainFont(QFont font) {
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace

TQXColLi::TQXColLi(QWidget* hostPanel)
    : QObject(hostPanel), Columns(std::make_unique<TQXColLiItem>()), host_(hostPanel) {
  Create(hostPanel);
}

TQXColLi::~TQXColLi() {
  // Nothing reaches the list while its controls go (a focused one loses the focus on the way,
  // and the owner behind the events may be going too).
  for (QObject* watched : {static_cast<QObject*>(host_.data()), static_cast<QObject*>(ScrollBox),
                           static_cast<QObject*>(ListBox), static_cast<QObject*>(EditSearch),
                           static_cast<QObject*>(ListBox->viewport())}) {
    if (watched != nullptr) watched->removeEventFilter(this);
  }
  ListBox->selectionModel()->disconnect(this);
  EditSearch->disconnect(this);
  delete ScrollBox;
  delete PanelSearch;
}

void TQXColLi::Create(QWidget* hostPanel) {
  const QString name = hostPanel->objectName();
  const QFont hostFont = hostPanel->font();
  CreateScrollBox(hostPanel, name);
  CreateHeaders(name, hostFont);
  CreateSortPanel(name, hostFont);
  CreateListBox(name, hostFont);
  CreateSearchPanel(hostPanel, name);
  QWidget::setTabOrder(ListBox, EditSearch);
  // Shown with everything inside it but the hidden panels, also on a host already shown.
  ScrollBox->show();
  ScrollBox->installEventFilter(this);
  ListBox->installEventFilter(this);
  ListBox->viewport()->installEventFilter(this);
  EditSearch->installEventFilter(this);
  // The host's resize lays the columns out, unless the host panel has a handler of its own.
  auto* panel = qobject_cast<TQXPanel*>(hostPanel);
  if (panel == nullptr || !panel->OnResize) hostPanel->installEventFilter(this);
}

void TQXColLi::CreateScrollBox(QWidget* hostPanel, const QString& name) {
  ScrollBox = new QScrollArea(hostPanel);
  ScrollBox->setObjectName(name + "QXColLiScrollBox");
  ScrollBox->setFrameShape(QFrame::NoFrame);
  ScrollBox->setFocusPolicy(Qt::NoFocus);
  ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The main panel keeps the width of the columns and the scroll box's height, at the left.
  ScrollBox->setWidgetResizable(true);
  ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TQXAlign::SetAlign(ScrollBox, TQXAlignKind::Client);

  PanelMain = new TQXPanel(nullptr, name + "QXColLiPanelMain");
  PanelMain->setFixedWidth(4);
  ScrollBox->setWidget(PanelMain);
}

void TQXColLi::CreateHeaders(const QString& name, const QFont& hostFont) {
  const auto makeHeader = [&](const char* suffix, TQXAlignKind align) {
    auto* header = new TQXHeader(PanelMain, name + suffix);
    header->setFont(PlainFont(hostFont));
    header->resize(PanelMain->width(), kHeaderHeight);
    TQXAlign::SetAlign(header, align);
    header->OnDrawSection = [this, header](QPainter& canvas, const QRect& rect, int section) {
      DrawHeaderCell(header, canvas, rect, section);
    };
    // A click on a footer acts as a click on the caption above it.
    header->OnSectionClick = [this](int section) { ClickCaption(section); };
    connect(header, &QHeaderView::sectionResized, this,
            [this, header](int section) { SectionResized(header, section); });
    return header;
  };
  HeaderTop = makeHeader("QXColLiHeaderTop", TQXAlignKind::Top);
  HeaderDown = makeHeader("QXColLiHeaderDown", TQXAlignKind::Bottom);
}

void TQXColLi::CreateSortPanel(const QString& name, const QFont& hostFont) {
  PanelSort = new TQXPanel(PanelMain, name + "QXColLiPanelSort");
  PanelSort->resize(PanelMain->width(), kSortPanelHeight);
  PanelSort->SetBevels(TQXBevel::Lowered, TQXBevel::Raised);
  PanelSort->hide();
  PanelSort->setEnabled(false);
  TQXAlign::SetAlign(PanelSort, TQXAlignKind::Bottom);

  GaugeSort = new QProgressBar(PanelSort);
  GaugeSort->setObjectName(name + "QXColLiGaugeSort");
  GaugeSort->setFont(hostFont);
  GaugeSort->setRange(0, 0);
  GaugeSort->setValue(0);
  QPalette gaugeColours = GaugeSort->palette();
  gaugeColours.setColor(QPalette::Highlight, Qt::blue);
  GaugeSort->setPalette(gaugeColours);
  TQXAlign::SetAlign(GaugeSort, TQXAlignKind::Client);
}

void TQXColLi::CreateListBox(const QString& name, const QFont& hostFont) {
  rows_ = new TQXRowModel(this);
  rows_->DisplayText = [this](const std::string& entry) { return DisplayText(entry); };
  ListBox = new QListView(PanelMain);
  ListBox->setObjectName(name + "QXColLiListBox");
  ListBox->setFont(hostFont);
  ListBox->setModel(rows_);
  ListBox->setItemDelegate(new RowDelegate(*this, ListBox));
  ListBox->setUniformItemSizes(true);
  ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TQXAlign::SetAlign(ListBox, TQXAlignKind::Client);
  connect(ListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!selecting_ && !rows_->Changing()) RaiseSelectionChange();
  });

  notice_ = new QLabel(ListBox->viewport());
  notice_->setObjectName(name + "QXColLiLabelNotice");
  notice_->setAlignment(Qt::AlignCenter);
  notice_->setAutoFillBackground(true);
  notice_->setBackgroundRole(QPalette::Base);
  notice_->setForegroundRole(QPalette::Text);
  notice_->hide();
}

void TQXColLi::CreateSearchPanel(QWidget* hostPanel, const QString& name) {
  PanelSearch = new TQXPanel(hostPanel, name + "QXColLiPanelSearch");
  PanelSearch->resize(hostPanel->width(), kSearchPanelHeight);
  PanelSearch->SetBevels(TQXBevel::Raised, TQXBevel::Lowered);
  PanelSearch->hide();
  PanelSearch->setEnabled(false);
  TQXAlign::SetAlign(PanelSearch, TQXAlignKind::Bottom);

  LabelSearch = new QLabel(ToQString("Быстрый поиск"_cp), PanelSearch);
  LabelSearch->setObjectName(name + "QXColLiLabelSearch");
  LabelSearch->move(8, 4);

  EditSearch = new QLineEdit(PanelSearch);
  EditSearch->setObjectName(name + "QXColLiEditSearch");
  EditSearch->setGeometry(100, 4, PanelSearch->width() - 108, kHeaderHeight);
  TQXAlign::SetAnchors(EditSearch, TQXAnchor::Left | TQXAnchor::Top | TQXAnchor::Right);
  connect(EditSearch, &QLineEdit::textChanged, this, [this] {
    if (OnSearchChange) {
      OnSearchChange(this);
    } else {
      DoSearch();
    }
  });
}

bool TQXColLi::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == host_ && type == QEvent::Resize) {
    TQXAlign::Realign(host_);  // the scroll box first: the widths depend on it
    HostResized();
  } else if (watched == ScrollBox && type == QEvent::Resize) {
    ScrollBoxResized();
  } else if (watched == ListBox) {
    if (type == QEvent::KeyPress) return ListKeyEvent(static_cast<QKeyEvent&>(*event));
    if (type == QEvent::FocusIn && IsFocusMove(*event)) ListEnter();
    if (type == QEvent::FocusOut && IsFocusMove(*event)) ListExit();
  } else if (watched == ListBox->viewport() && type == QEvent::MouseButtonDblClick) {
    ListDblClick();
  } else if (watched == EditSearch) {
    // Enter and Esc of an open bar are the bar's: they reach the edit before any shortcut of
    // the window (a list window's Esc would close the whole list).
    if (type == QEvent::ShortcutOverride && ClosesSearch(static_cast<QKeyEvent&>(*event))) {
      event->accept();
      return true;
    }
    if (type == QEvent::KeyPress) return SearchKeyEvent(static_cast<QKeyEvent&>(*event));
    if (type == QEvent::FocusIn && IsFocusMove(*event)) {
      if (OnSearchEnter) {
        OnSearchEnter(this);
      } else {
        SearchEntered();
      }
    }
    if (type == QEvent::FocusOut && IsFocusMove(*event)) CloseSearch();
  }
  return false;
}

bool TQXColLi::ListKeyEvent(QKeyEvent& event) {
  int key = event.key();
  ListKeyDown(key, event.modifiers());
  if (key == 0) return true;
  char typed = TypedChar(event);
  // Enter and Esc belong to the window (its default and cancel buttons); moves to the list.
  if (typed == 0 || typed == 13 || typed == 27) return false;
  ListKeyPress(typed);
  return true;  // a character never moves the list by its own first-letter search
}

void TQXColLi::BeginUpdate() {
  if (UpdateDepth++ > 0) return;
  ++PaintLock;
  ++HeaderLock;
  TQXHeader* headers[] = {HeaderTop, HeaderDown};
  for (int i = 0; i < 2; ++i) {
    // Only the header's own state counts: a window disabled around the update (a list window
    // reloading) makes every header look disabled, and the lock must give back what it took.
    const bool ownEnabled = headers[i]->isEnabledTo(headers[i]->parentWidget());
    disabledHeaders_[i] = ownEnabled ? headers[i] : nullptr;
    headers[i]->setEnabled(false);
    headers[i]->setUpdatesEnabled(false);
  }
  ListBox->setUpdatesEnabled(false);
  rows_->Suspend();
}

void TQXColLi::EndUpdate() {
  if (UpdateDepth == 0 || --UpdateDepth > 0) return;
  rows_->Resume();
  ListBox->setUpdatesEnabled(true);
  HeaderDown->setUpdatesEnabled(true);
  HeaderTop->setUpdatesEnabled(true);
  if (--HeaderLock == 0) {
    for (QWidget*& header : disabledHeaders_) {
      if (header != nullptr) header->setEnabled(true);
      header = nullptr;
    }
  }
  UnlockPaint();
}

void TQXColLi::UnlockPaint() {
  if (PaintLock > 0 && --PaintLock == 0) {
    FitMainPanel();
    Repaint();
  }
}

void TQXColLi::Repaint() {
  notice_->hide();
  HeaderTop->viewport()->update();
  HeaderDown->viewport()->update();
  ListBox->viewport()->update();
}

void TQXColLi::ShowNotice(const std::string& text) {
  SetSelection(-1);
  notice_->setFont(ListBox->font());
  notice_->setText(ToQString(text));
  notice_->setGeometry(ListBox->viewport()->rect());
  notice_->show();
  notice_->raise();
  notice_->repaint();
}

void TQXColLi::RaiseSelectionChange() {
  if (OnSelect) {
    OnSelect(ListBox);
  } else {
    SelectionChanged();
  }
}

void TQXColLi::SelectionChanged() {
  if (OnSelectIndex) {
    OnSelectIndex(this, SelectedIndex());
  } else {
    IndexSelected(SelectedIndex());
  }
}

void TQXColLi::IndexSelected(int index) {
  if (OnSelectRow) {
    OnSelectRow(this, RowOfIndex(index));
  } else {
    RowSelected(RowOfIndex(index));
  }
}

void TQXColLi::ListEnter() {
  if (OnEnterIndex) {
    OnEnterIndex(this, SelectedIndex());
  } else {
    IndexEntered(SelectedIndex());
  }
}

void TQXColLi::IndexEntered(int index) {
  if (OnEnterRow) {
    OnEnterRow(this, RowOfIndex(index));
  } else {
    RowEntered(RowOfIndex(index));
  }
}

void TQXColLi::ListExit() {
  if (OnExitIndex) {
    OnExitIndex(this, SelectedIndex());
  } else {
    IndexExited(SelectedIndex());
  }
}

void TQXColLi::IndexExited(int index) {
  if (OnExitRow) {
    OnExitRow(this, RowOfIndex(index));
  } else {
    RowExited(RowOfIndex(index));
  }
}

void TQXColLi::RowSelected(int /*row*/) {}
void TQXColLi::RowEntered(int /*row*/) {}
void TQXColLi::RowExited(int /*row*/) {}
void TQXColLi::ListDblClick() {}
void TQXColLi::ListKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
void TQXColLi::SearchEntered() {}
void TQXColLi::SearchClosed() {}

}  // namespace qx
