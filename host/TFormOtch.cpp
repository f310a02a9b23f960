/*
 * Builds the report window and runs its three commands. The list view reads through
 * TReportLinesModel, which refers to the window's own state_, so opening or producing a report
 * only changes state_ and then resets the model to make the view read it again. Open fills the
 * state and runs the dialog modally. "Отчет" produces the lines, turning each group question into
 * a yes/no box, and only then enables printing and the CSV command. Printing writes an RTF file
 * into the data folder and hands it to the desktop; CSV writes where the save dialog points.
 */
#include "TFormOtch.h"

#include <QAbstractListModel>
#include <QDesktopServices>
#include <QEvent>
#include <QUrl>
#include <algorithm>

#include "RabbitPaths.h"
#include "platform/Cp1251.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportCsv.h"
#include "report/RtfWriter.h"
#include "services/QXMsg.h"
#include "ui/QXStandardImages.h"
#include "ui/QtText.h"
#include "ui/SaveFileChooser.h"

namespace rabbit {

using namespace qx::literals;

// The report's lines as the list shows them. A mating-pairs report of a large farm has millions
// of lines, so each is turned into a screen text only when the list draws it.
class TReportLinesModel : public QAbstractListModel {
 public:
  // Keeps a reference, not a copy, so every row count and text is read from the state at the
  // moment the view asks for it.
  TReportLinesModel(const TReportState& state, QObject* parent)
      : QAbstractListModel(parent), state_(state) {}

  int rowCount(const QModelIndex& parent) const override {
    // A flat list has rows only under the invisible root; a valid parent asks for children, and
    // there are none.
    return parent.isValid() ? 0 : static_cast<int>(state_.Lines().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // A report being produced changes the lines before the list is told (a question it puts
    // lets the list repaint meanwhile), so a row may be gone.
    const auto row = static_cast<std::size_t>(index.row());
    // Roles other than display get an empty value, so the view falls back to its own defaults for
    // font, colour and the rest.
    if (role != Qt::DisplayRole || !index.isValid() || row >= state_.Lines().size()) return {};
    return qx::ToQString(state_.Lines()[row]);
  }
  // Nothing happens between begin and end because the lines already live in the state; the pair
  // only makes the view drop its row count and cached texts and ask again.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const TReportState& state_;
};

namespace {

// Pixel sizes of the window. The list runs from 8 to 393 and the buttons from 410 to 442 of the
// 473 height. The width is only a minimum.
constexpr int kWidth = 357;
constexpr int kHeight = 473;
constexpr int kMargin = 18;
constexpr int kListTop = 8;
constexpr int kListHeight = 385;
constexpr int kButtonTop = 410;
constexpr int kButtonWidth = 97;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 15;

}  // namespace

TFormOtch::TFormOtch(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("FormOtch");
  setModal(true);

  ListBox1 = new QListView(this);
  ListBox1->setObjectName("ListBox1");
  // With millions of rows, the view sizes every row from one item instead of measuring each.
  ListBox1->setUniformItemSizes(true);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new TReportLinesModel(state_, this);
  ListBox1->setModel(model_);
  // No room for a fourth button: the list's context menu offers the CSV.
  MenuCsv = new QAction(qx::ToQString("Сохранить как CSV..."_cp), ListBox1);
  MenuCsv->setObjectName("MenuCsv");
  MenuCsv->setShortcut(QKeySequence::Save);
  // Off until a report is produced, so neither the menu nor the Save key sequence writes a list
  // that has not been produced.
  MenuCsv->setEnabled(false);
  connect(MenuCsv, &QAction::triggered, this, &TFormOtch::MenuCsvClick);
  ListBox1->addAction(MenuCsv);
  ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);

  int left = kMargin;
  // Places each button 15 pixels right of the previous one. Button1 at 18 with width 97 has
  // right() 114, so the next button starts at 114 + 1 + 15 = 130.
  const auto next = [&left](QPushButton* button) {
    left = button->geometry().right() + 1 + kButtonGap;
    return button;
  };
  Button1 = next(AddButton("Button1", "Отчет"_cp, "", left, &TFormOtch::Button1Click));
  BitBtnRtf = next(AddButton("BitBtnRtf", "&Печать"_cp, "Просмотр и печать документа"_cp, left,
                             &TFormOtch::BitBtnRtfClick));
  BitBtnRtf->setIcon(qx::ToolIcon(qx::TQXToolImage::Print));
  BitBtnRtf->setEnabled(false);
  // Esc closes the window as this button does: it rejects the dialog.
  BitBtnCancel = next(AddButton("BitBtnCancel", "Закрыть"_cp, "Закрыть список"_cp, left,
                                &QDialog::reject));
  BitBtnCancel->setIcon(qx::ToolIcon(qx::TQXToolImage::Close));
  BitBtnCancel->setMinimumWidth(BitBtnCancel->sizeHint().width());

  // The buttons' captions decide how wide the window must be with this system's font.
  const int width = std::max(kWidth, BitBtnCancel->geometry().right() + 1 + kMargin);
  ListBox1->setGeometry(kMargin, kListTop, width - 2 * kMargin, kListHeight);
  setFixedSize(width, kHeight);
}

QPushButton* TFormOtch::AddButton(const char* name, const char* caption, const char* hint,
                                  int left, void (TFormOtch::*click)()) {
  auto* button = new QPushButton(qx::ToQString(caption), this);
  button->setObjectName(name);
  button->setToolTip(qx::ToQString(hint));
  // Without this, Enter in a dialog would press whichever button has the focus.
  button->setAutoDefault(false);
  button->setGeometry(left, kButtonTop, std::max(kButtonWidth, button->sizeHint().width()),
                      kButtonHeight);
  connect(button, &QPushButton::clicked, this, click);
  return button;
}

void TFormOtch::Open(const std::string& line, const QDate& date) {
  // The state takes the date as text with a two-digit day and month and a four-digit year,
  // separated by dots.
  state_.Open(line, qx::FromQString(date.toString("dd.MM.yyyy")));
  setWindowTitle(qx::ToQString(state_.Caption()));
  ShowLines();
  // A newly opened report has no produced lines yet; this also undoes the enabling left over from
  // the previous report. exec() then blocks until the window closes.
  BitBtnRtf->setEnabled(false);
  MenuCsv->setEnabled(false);
  exec();
}

bool TFormOtch::event(QEvent* event) {
  // The base handles the event first, so activation is complete before FormActivate moves the
  // focus; the base's result is returned unchanged.
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

void TFormOtch::FormActivate() {
  Button1->setEnabled(true);
  Button1->setFocus();
}

void TFormOtch::Button1Click() {
  // It stays disabled after production until the next activation re-enables it in FormActivate.
  Button1->setEnabled(false);
  // Yes picks the left group, and any other answer picks the right group.
  ProduceReport(state_, Paths().PathData, [](const TGroupQuestion& question) {
    return qx::AskYesNo(question.caption, question.text, question.left, question.right) ==
                   qx::kAnswerYes
               ? TGroupAnswer::Left
               : TGroupAnswer::Right;
  });
  ShowLines();
  BitBtnRtf->setEnabled(true);
  MenuCsv->setEnabled(true);
}

void TFormOtch::BitBtnRtfClick() {
  BitBtnRtf->setEnabled(false);
  const std::string path = Paths().PathData + kReportDocument;
  // The document is written from the state's caption and lines; on success the file is opened by
  // the desktop's default program, and openUrl's result is not checked.
  if (WriteReportRtf(path, state_.Caption(), state_.Lines())) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(qx::ToQString(path)));
  } else {
    qx::MessageCancelTextLast("Внимание!"_cp, "Отмена"_cp,
                              "\rОшибка создания файла:\r"_cp + path + "\r");
  }
  // Re-enabled after either outcome, so a failed write can be retried.
  BitBtnRtf->setEnabled(true);
}

void TFormOtch::MenuCsvClick() {
  const std::string path = qx::ChooseSaveFile(this, "Сохранить как CSV"_cp,
                                              Paths().PathData + kReportCsv, "CSV (*.csv)");
  // An empty path ends the command with no file and no message.
  if (path.empty()) return;
  if (!WriteReportCsv(path, state_.Lines())) {
    qx::MessageCancelTextLast("Внимание!"_cp, "Отмена"_cp,
                              "\rОшибка создания файла:\r"_cp + path + "\r");
  }
}

// Every change of state_ must pass through here, or the view keeps a stale row count.
void TFormOtch::ShowLines() {
  model_->Reset();
}

}  // namespace rabbit
