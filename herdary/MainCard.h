#pragma once
// The rabbit card window: nickname, code, parents (their names and pedigree parts, or the
// pedigree code once the card has one), birth date, sex and cage on the upper page; the four
// row groups (events, vaccinations, data rows, extra rows) as master lists on the lower pages.
// The window never reads or writes the card file: the record worker moves the card in and out.
// It calls the cages module for the cage's name and for choosing a cage, the catalogs module
// (from its row dialogs) for event and vaccination names, and this module's own list for
// choosing a father, a mother or a male.

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <string>

#include "herdary/PedigreePage.h"
#include "herdary/RowList.h"
#include "ui/TQXFormMain.h"
#include "ui/TQXPanel.h"

namespace qx {
class THeadVarItem;
}

namespace herdary {

class TFormMainCard : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // `clone` (may be nullptr: no sibling modules and no rabbit picker) is the clone of the list
  // that opened the window.
  explicit TFormMainCard(qx::THeadVarItem* clone = nullptr);
  ~TFormMainCard() override;

  // The parents section: only the pedigree code ("Код ДНК", the pedigree box across the
  // section) or the parents' names and pedigree parts with their "Отец" and "Мать" buttons.
  void ShowParents(bool pedigreeOnly);
  bool PedigreeOnly() const { return pedigreeOnly_; }
  // "1" male, "2" female, "0" neither checked; any other value checks neither.
  void SetSex(const std::string& sex);
  std::string Sex() const;

  // --- Handlers ---

  // Every activation: the cage's name from the cages module.
  void FormActivate();
  // "Отец" / "Мать": a male / a female chosen from the rabbit list gives the name and the
  // pedigree part; a cancelled choice leaves both boxes as they were.
  void ButtonFClick();
  void ButtonMClick();
  // "Клетка": the cages module's chooser, starting on the present cage.
  void Button1Click();
  // "???": neither sex checked.
  void Button2Click();
  // "Сохранить": the five checks in order, each failing one with its message and the focus on
  // its control; closes with OK when all pass.
  void BitBtnOKClick();

  // --- Controls ---

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Основные сведения"
  QWidget* TabSheet2;  // "Родословная"
  std::unique_ptr<TPedigreePage> PedigreePage;
  QLabel* LabelF;
  QLineEdit* EditF;
  QLabel* LabelKod;
  QLineEdit* EditKod;
  QGroupBox* GroupBox2;
  QPushButton* ButtonF;
  QLineEdit* EditFather;
  QLineEdit* EditDNK;
  QPushButton* ButtonM;
  QLineEdit* EditMothe;
  QLineEdit* EditDNK2;
  QGroupBox* GroupBox3;
  QLabel* LabelDR;
  QLineEdit* EditDR;
  QDateEdit* DateTimePickerDR;
  QRadioButton* RadioButtonM;
  QRadioButton* RadioButtonW;
  QPushButton* Button2;
  QPushButton* Button1;
  QLineEdit* EditNmKlet;
  QLineEdit* EditKodKlet;

  QTabWidget* PageControl2;
  std::unique_ptr<TRowList> ListEvents;
  std::unique_ptr<TRowList> ListVaccinations;
  std::unique_ptr<TRowList> ListData;
  std::unique_ptr<TRowList> ListExtra;

  qx::TQXPanel* PanelButtons;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  // The window's pictures: the row lists' button glyphs, sort marks and row picture.
  QLabel* ImageCardAdd;
  QLabel* ImageCardEdit;
  QLabel* ImageCardDel;
  QLabel* Image09;
  QLabel* Image90;
  QLabel* ImageCardNormal;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // --- Creation (MainCard.cpp) ---
  // Answers the height of the upper page's contents.
  int CreateMainPage();
  void CreateParents(int top);
  void CreateDetails(int left);
  void CreateRowLists();
  void CreateButtons();
  QLabel* AddPicture(const char* name, const QPixmap& picture);
  // A page of the lower page control with the panel its master list stands on.
  QWidget* AddListPage(const char* pageName, const char* caption, const char* panelName);

  // A rabbit of `sex` chosen into the name and pedigree boxes.
  void PickParent(const std::string& sex, QLineEdit* name, QLineEdit* pedigree);

  qx::THeadVarItem* const clone_;
  bool pedigreeOnly_ = false;
  bool missingCagesShown_ = false;
  // Where the pedigree box stands beside the father's name.
  QRect pedigreePlace_;
};

}  // namespace herdary
