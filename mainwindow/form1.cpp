// Form1: building the controls, the layout, the captions, start-up and closing.
#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTreeWidget>
#include <filesystem>

#include "common/programfolder.h"
#include "hitsview/hitsview.h"
#include "mainwindow/applylanguage.h"
#include "mainwindow/extendedsearch.h"
#include "mainwindow/statuslabel.h"
#include "mainwindow/windowicon.h"
#include "patchwindow/patchwindow.h"
#include "platform/platform.h"
#include "platform/translator.h"
#include "settings/frmlanguages.h"
#include "settings/iniloader.h"
#include "settings/languages.h"
#include "settings/uitext.h"

using varezor::languages::Ui;
using varezor::platform::twips;
using varezor::platform::twipsRect;
namespace lang = varezor::languages;
namespace ini = varezor::iniloader;

namespace {

using varezor::uiText;

// Designed positions in twips: left, top, width, height.
struct Place {
  double left, top, width, height;
};
constexpr Place kList{0, 0, 9015, 5775};
constexpr Place kGeneral{-540, 5640, 99999, 3975};
constexpr Place kTab{720, 300, 6015, 1815};
constexpr Place kFields{900, 780, 5595, 1155};
constexpr Place kButtons{6960, 420, 2775, 1755};
constexpr double kInsideWidth = 9390;
constexpr double kInsideHeight = 8010;

QRect rectOf(const Place& p) { return twipsRect(p.left, p.top, p.width, p.height); }

template <typename W>
W* place(W* widget, const char* name, const Place& p) {
  widget->setObjectName(name);
  widget->setGeometry(rectOf(p));
  return widget;
}

QGroupBox* frame(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setFlat(false);
  return box;
}

}  // namespace

Form1::Form1(std::unique_ptr<varezor::SearchCore> core)
    : m_core(std::move(core)), m_host(this) {
  setObjectName("Form1");
  setWindowTitle("Orbisk X");
  setWindowIcon(varezorWindowIcon());
  setAcceptDrops(true);  // a ROM file dropped on the window is opened
  buildControls();
  buildMenus();
  m_run.attach(this, m_lstResults);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setObjectName("helpShortcut");
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { helpCommand(); });

  // The designed inside, plus the menu bar above it; the window may grow
  // but not shrink below the size at which the whole panel shows.
  const QSize inside(twips(kInsideWidth), twips(kInsideHeight));
  m_inside->setMinimumSize(inside);
  resize(inside.width(), inside.height() + menuBar()->sizeHint().height());
}

Form1::~Form1() {
  m_run.dropWaitingRows();
  // The language module outlives this window: leave it no dangling hook.
  lang::setApplyLanguageHook(nullptr);
  lang::setMessageHook(nullptr);
}

void Form1::buildControls() {
  m_inside = new QWidget(this);
  m_inside->setObjectName("inside");
  setCentralWidget(m_inside);

  m_lstResults = place(new QTreeWidget(m_inside), "lstResults", kList);
  m_lstResults->setColumnCount(3);
  m_lstResults->setHeaderLabels({"Offset [dec]", "Values", "Anteprima"});
  m_lstResults->setRootIsDecorated(false);
  m_lstResults->setUniformRowHeights(true);
  m_lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lstResults->setAllColumnsShowFocus(true);
  m_lstResults->setSortingEnabled(false);
  m_lstResults->header()->setSectionsClickable(true);
  m_lstResults->header()->setSectionsMovable(false);
  m_lstResults->header()->setStretchLastSection(false);
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  courier.setPointSizeF(9.75);
  m_lstResults->setFont(courier);
  m_lstResults->setEnabled(false);
  connect(m_lstResults->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { onColumnClick(column); });
  m_lstResults->viewport()->installEventFilter(this);

  // The search panel: far wider than any window and starting left of it, so
  // only its top edge shows; it enables and disables the whole panel at once.
  m_frmGeneral = place(frame(m_inside), "frmGeneral", kGeneral);
  m_frmGeneral->setEnabled(false);

  // The tab strip: tabs along its top, the fields frame over its page area.
  m_tabPage = new QFrame(m_frmGeneral);
  m_tabPage->setObjectName("TabCommandPage");
  m_tabPage->setFrameShape(QFrame::StyledPanel);
  m_TabCommand = place(new QTabBar(m_frmGeneral), "TabCommand", kTab);
  m_TabCommand->setDrawBase(false);
  m_TabCommand->setExpanding(false);
  m_TabCommand->addTab("Ricerca relativa");
  m_TabCommand->addTab("Ricerca a 16bit+");
  m_TabCommand->setTabToolTip(0, "Esegue una ricerca relativa");
  m_TabCommand->setTabToolTip(1, "Esegue una ricerca relativa estesa a 16 bit");
  m_TabCommand->setCurrentIndex(0);
  connect(m_TabCommand, &QTabBar::tabBarClicked, this, [this] { onTabClicked(); });
  connect(m_TabCommand, &QTabBar::currentChanged, this, [this] { onTabClicked(); });

  m_frmCommand = place(frame(m_frmGeneral), "frmCommand", kFields);
  auto label = [this](const char* name, const char* text, const Place& p) {
    auto* l = place(new QLabel(text, m_frmCommand), name, p);
    return l;
  };
  auto field = [this](const char* name, const Place& p) {
    auto* f = place(new QLineEdit(m_frmCommand), name, p);
    return f;
  };
  m_Label1 = label("Label1", "Cerca:", {60, 120, 465, 195});
  m_txtWord = field("txtWord", {615, 90, 1515, 285});
  m_lblTimeText = label("lblTimeText", "Tempo Minimo: ", {2640, 120, 1275, 255});
  m_lblTime = label("lblTime", "", {3960, 120, 1515, 255});
  m_label2 = label("label2", "Da:", {240, 690, 255, 195});
  m_txtOffset = field("txtOffset", {615, 660, 1515, 285});
  m_Label5 = label("Label5", "a:", {2280, 660, 135, 195});
  m_txtEndoffset = field("txtEndoffset", {2640, 660, 1515, 285});
  m_optHex = place(new QRadioButton("Hex", m_frmCommand), "optHex", {4740, 540, 255, 255});
  m_Label4 = label("Label4", "Hex", {4980, 540, 285, 255});
  m_optDec = place(new QRadioButton("Option2", m_frmCommand), "optDec", {4740, 795, 255, 255});
  m_Label3 = label("Label3", "Dec", {4980, 795, 300, 255});
  for (QLineEdit* f : {m_txtWord, m_txtOffset, m_txtEndoffset}) f->installEventFilter(this);
  connect(m_optDec, &QRadioButton::clicked, this, [this] { onOptDecClick(); });
  connect(m_optHex, &QRadioButton::clicked, this, [this] { onOptHexClick(); });

  m_FrmCommand1 = place(frame(m_frmGeneral), "FrmCommand1", kButtons);
  m_lblIncorso = place(new StatusLabel("Ricerca terminata", m_FrmCommand1), "lblIncorso",
                       {60, 180, 2655, 495});
  m_lblIncorso->setWordWrap(true);
  m_lblIncorso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_prgRicerca = place(new QProgressBar(m_FrmCommand1), "prgRicerca", {120, 840, 2535, 315});
  m_prgRicerca->setTextVisible(false);
  m_prgRicerca->setRange(0, 100);
  m_prgRicerca->setValue(0);
  m_Command1 = place(new QPushButton("T&rova", m_FrmCommand1), "Command1", {60, 1320, 1215, 375});
  m_Command1->setToolTip("Fa partre la ricerca");
  m_Command2 = place(new QPushButton("Int&errompi", m_FrmCommand1), "Command2",
                     {1500, 1320, 1215, 375});
  m_Command2->setToolTip("Interrompe la ricerca");
  connect(m_Command1, &QPushButton::clicked, this, [this] { runSearch(); });
  connect(m_Command2, &QPushButton::clicked, this, [this] { stopSearch(); });

  // Tab order as the panel reads: word, range, base, buttons.
  setTabOrder(m_txtWord, m_txtOffset);
  setTabOrder(m_txtOffset, m_txtEndoffset);
  setTabOrder(m_txtEndoffset, m_optHex);
  setTabOrder(m_optHex, m_optDec);
  setTabOrder(m_optDec, m_Command1);
  setTabOrder(m_Command1, m_Command2);

  m_tabPage->lower();
  m_frmCommand->raise();
  m_inside->installEventFilter(this);
  relayout();
}

void Form1::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("menuBar");
  auto action = [this](QMenu* menu, const char* name, const char* text) {
    auto* a = menu->addAction(text);
    a->setObjectName(name);
    return a;
  };

  m_mnu1 = bar->addMenu("&File");
  m_mnu1->setObjectName("mnu1");
  m_mnu11 = action(m_mnu1, "mnu11", "&Apri...");
  m_mnu11->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(m_mnu11, &QAction::triggered, this, [this] { openCommand(); });
  m_mnuRecent = m_mnu1->addMenu("File Recenti...");
  m_mnuRecent->setObjectName("mnuRecent");
  m_mnuRecent->menuAction()->setEnabled(false);
  for (int i = 1; i <= 4; ++i) {
    auto* a = m_mnuRecent->addAction(QString());
    a->setObjectName(QString("recent%1").arg(i));
    a->setVisible(i == 1);
    connect(a, &QAction::triggered, this, [this, i] { openRecent(i); });
    m_recent[static_cast<std::size_t>(i)] = a;
  }
  m_mnu12 = action(m_mnu1, "mnu12", "&Chiudi");
  connect(m_mnu12, &QAction::triggered, this, [this] { closeCommand(); });
  buildTableMenu();  // form1tables.cpp
  buildScriptMenu();  // form1script.cpp
  m_patches = new varezor::patchwindow::PatchCommands(this, m_mnu1, m_mnu12, [this] { return m_currentFile; });

  // Never shown in the bar: only as the result list's popup menu.
  m_popuplistview = bar->addMenu("popuplistview");
  m_popuplistview->setObjectName("popuplistview");
  m_popuplistview->menuAction()->setVisible(false);
  m_popuplistview->menuAction()->setEnabled(false);
  m_ppmnucopy = action(m_popuplistview, "ppmnucopy", "&Copia");
  m_ppmnucopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  m_ppmnucopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_lstResults->addAction(m_ppmnucopy);  // so that Ctrl+C works on the list
  m_ppmenudstry = action(m_popuplistview, "ppmenudstry", "&Elimina");
  m_popuplistview->addSeparator()->setObjectName("list1");
  m_ppmnusave = action(m_popuplistview, "ppmnusave", "&Salva risultati...");
  m_ppmenucrea = action(m_popuplistview, "ppmenucrea", "Crea t&able...");
  m_ppmnuModifica = action(m_popuplistview, "ppmnuModifica", "&Modifica...");
  m_ppmnuModifica->setVisible(false);
  m_ppmnuModifica->setEnabled(false);
  connect(m_ppmnucopy, &QAction::triggered, this, [this] { copyCommand(); });
  connect(m_ppmenudstry, &QAction::triggered, this, [this] { deleteCommand(); });
  connect(m_ppmnusave, &QAction::triggered, this, [this] { saveResultsCommand(); });
  connect(m_ppmenucrea, &QAction::triggered, this, [this] { createTableCommand(); });

  m_mnuoptions = bar->addMenu("&Opzioni");
  m_mnuoptions->setObjectName("mnuoptions");
  m_mnulang = action(m_mnuoptions, "mnulang", "&Settaggi...");
  m_mnuHold = action(m_mnuoptions, "mnuHold", "&Mantieni valori");
  m_mnuHold->setCheckable(true);
  m_mnuHold->setVisible(false);
  connect(m_mnulang, &QAction::triggered, this, [this] { optionsCommand(); });
  connect(m_mnuHold, &QAction::triggered, this, [this] { holdValuesCommand(); });

  m_mnuhelp = bar->addMenu("&Help");
  m_mnuhelp->setObjectName("mnuhelp");
  m_mnusommario = action(m_mnuhelp, "mnusommario", "&Sommario");
  m_mnusommario->setVisible(false);
  m_mnuabout = action(m_mnuhelp, "mnuabout", "&About...");
  connect(m_mnusommario, &QAction::triggered, this, [this] { helpCommand(); });
  connect(m_mnuabout, &QAction::triggered, this, [this] { aboutCommand(); });

  m_extended = std::make_unique<ExtendedSearch>(*this, m_mnuoptions->menuAction());

  // Search > Hits by encoding: a window of its own over the list.
  varezor::hitsview::HitsView::Hooks hooks;
  hooks.extendedHit = [](QTreeWidgetItem* row) -> std::optional<varezor::hitsview::HitsView::ExtendedHit> {
    const ExtendedRow* extended = ExtendedRow::of(row);
    if (!extended) return std::nullopt;
    return varezor::hitsview::HitsView::ExtendedHit{extended->hit(), std::make_shared<const varezor::charset::Word>(extended->word())};
  };
  hooks.searching = [this] { return searchRunning(); };
  hooks.createTable = [this](const varezor::tablefile::Table& entries, const QString& rom) {
    createTableFromEntries(entries, rom, EntriesFrom::Group);
  };
  m_hitsView = new varezor::hitsview::HitsView(this, m_lstResults, std::move(hooks));
  m_hitsView->addMenuEntry(m_extended->menu());
  buildPointersEntry();  // form1pointers.cpp
}

bool Form1::load() {
  // The engine lives as long as the window.
  if (!m_core) m_core = std::make_unique<varezor::LibraryLoader>();
  m_engine = std::make_unique<varezor::Orbisk>(*m_core, m_host);
  m_engine->setLoopcomplete([this](std::int32_t position) { onLoopcomplete(position); });
  m_host.setYield([this] { m_run.yield(); });
  m_host.setBeforeMessage([this] { flushRun(false); });

  // The open dialog starts in the program's folder.
  m_openFolder = QString::fromStdU16String(varezor::programFolder().u16string());

  // Without the library nothing can be searched. The string table is still
  // empty here, hence the built-in words; the settings were never loaded, so
  // the closing sequence must not write them.
  std::error_code error;
  if (!std::filesystem::exists(varezor::programFolder() / "sirvane4.dll", error)) {
    varezor::platform::services().critical(this,
                                           QString::fromStdString(lang::textOrBuiltIn(Ui::CannotFindLibrary)),
                                           QString::fromStdString(lang::textOrBuiltIn(Ui::ErrorTitle)));
    return false;
  }

  // The help file is looked for in the program's folder whenever it is asked
  // for. Centring waits for the end: the language's captions may widen the
  // window.
  ini::LoadSettings();
  m_extended->loadChoices();
  m_mnuHold->setChecked(ini::settings().HoldValues != 0);

  // Every language load writes the captions of this window and of the
  // options window, then places the labels.
  lang::setMessageHook([this](const std::string& text, const std::string& title) {
    varezor::platform::services().critical(this, QString::fromStdString(text),
                                           QString::fromStdString(title));
  });
  lang::setApplyLanguageHook([this] {
    // The tr() texts follow the same choice, before any caption is written.
    varezor::platform::applyTranslation(lang::CurrentLanguage());
    ApplyLanguage(this, nullptr, nullptr, frmLanguages::instance());
    move_labels();
  });
  lang::LoadLanguage(ini::settings().SelectedLanguage);

  move_labels();
  fillRecentMenu();
  restoreTable();  // form1tables.cpp

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.left() + (area.width() - outer.width()) / 2,
         area.top() + (area.height() - outer.height()) / 2);
  }
  m_loaded = true;
  return true;
}

void Form1::applyLanguage() {
  m_Command1->setText(uiText(Ui::Start));
  m_Command2->setText(uiText(Ui::Stop));
  m_Label1->setText(uiText(Ui::Find));
  m_label2->setText(uiText(Ui::From));
  m_Label5->setText(uiText(Ui::To));
  m_lblTimeText->setText(uiText(Ui::MinimumTime));
  m_lblIncorso->setText(uiText(Ui::SearchEnded));
  m_TabCommand->setTabText(0, uiText(Ui::RelativeSearch));
  m_TabCommand->setTabText(1, uiText(Ui::Search16));
  // The rows are not converted: the titles alone tell the columns' state.
  m_lstResults->headerItem()->setText(0, uiText(Ui::OffsetDec));
  m_lstResults->headerItem()->setText(1, uiText(Ui::Values));
  m_lstResults->headerItem()->setText(2, uiText(Ui::Preview));
  m_mnu1->setTitle(uiText(Ui::MenuFile));
  m_mnu11->setText(uiText(Ui::MenuOpen));
  m_mnuRecent->setTitle(uiText(Ui::MenuRecentFiles));
  m_mnu12->setText(uiText(Ui::MenuClose));
  m_mnuoptions->setTitle(uiText(Ui::MenuOption));
  m_mnulang->setText(uiText(Ui::MenuLanguage));
  m_mnuHold->setText(uiText(Ui::MenuHoldValues));
  m_mnuhelp->setTitle(uiText(Ui::MenuHelp));
  m_mnusommario->setText(uiText(Ui::MenuContents));
  m_mnuabout->setText(uiText(Ui::MenuAbout));
  m_ppmnucopy->setText(uiText(Ui::MenuCopy));
  m_ppmenudstry->setText(uiText(Ui::MenuDelete));
  m_ppmenucrea->setText(uiText(Ui::MenuCreateTable));
  m_ppmnusave->setText(uiText(Ui::MenuSaveResults));
  applyTableTexts();  // form1tables.cpp
  if (m_mnuScript) m_mnuScript->setText(tr("&Script..."));
  applyPointersTexts();  // form1pointers.cpp
  if (m_extended) m_extended->applyTexts();
  if (m_patches) m_patches->applyTexts();
}

void Form1::move_labels() {
  // Each label fits its caption and ends 100 twips before its field.
  fitCaptions();
  const std::pair<QLabel*, QLineEdit*> pairs[] = {
      {m_Label1, m_txtWord}, {m_label2, m_txtOffset}, {m_Label5, m_txtEndoffset}};
  for (auto [label, field] : pairs) label->move(field->x() - label->width() - twips(100), label->y());
}

void Form1::fitCaptions() {
  // The design was drawn for a smaller font than most desktops use, and for
  // short captions. Everything keeps its designed place while the captions
  // fit; a caption that does not fit pushes the columns after it to the
  // right, and the window's least width grows until the fields frame holds
  // them all. The re-layout rules stay as they are.
  for (QLabel* label : {m_Label1, m_label2, m_Label5}) label->resize(label->sizeHint());
  auto widen = [](QLabel* label, double designedWidth) {
    label->resize(std::max(twips(designedWidth), label->sizeHint().width()), label->height());
  };
  widen(m_Label3, 300);
  widen(m_Label4, 285);
  widen(m_lblTimeText, 1275);
  const int labelGap = twips(100);

  // Word and start fields: their labels need room on their left.
  const int column1 = std::max(twips(615), twips(60) + std::max(m_Label1->width(), m_label2->width()) + labelGap);
  m_txtWord->move(column1, m_txtWord->y());
  m_txtOffset->move(column1, m_txtOffset->y());

  // End field and time caption: behind the word field, and behind the start
  // field with the end label between.
  const int column2 = std::max({twips(2640), m_txtWord->geometry().right() + 1 + twips(150),
                                m_txtOffset->geometry().right() + 1 + twips(90) + m_Label5->width() + labelGap});
  m_txtEndoffset->move(column2, m_txtEndoffset->y());
  m_lblTimeText->move(column2, m_lblTimeText->y());
  const int timeLeft =
      std::max(column2 + twips(3960 - 2640), m_lblTimeText->geometry().right() + 1 + twips(45));
  const int timeWidth = std::max(twips(1515), m_lblTime->fontMetrics().horizontalAdvance("00 min. 00.000 sec.") +
                                                  2 * m_lblTime->margin() + 4);
  m_lblTime->setGeometry(timeLeft, m_lblTime->y(), timeWidth, m_lblTime->height());

  // The base buttons keep their distance from the end field.
  const int column3 = column2 + twips(4740 - 2640);
  m_optHex->move(column3, m_optHex->y());
  m_optDec->move(column3, m_optDec->y());
  m_Label4->move(column3 + twips(4980 - 4740), m_Label4->y());
  m_Label3->move(column3 + twips(4980 - 4740), m_Label3->y());

  // Fields frame = tab strip - 400, tab strip = outer width - 3,500, outer
  // width = inside + the designed frame.
  const int fieldsRight = std::max({m_lblTime->geometry().right(), m_Label3->geometry().right(),
                                    m_Label4->geometry().right()}) + 1 + twips(60);
  const int leastInside = fieldsRight + twips(400) + twips(3500) - twips(kFrameWidthTwips);
  m_inside->setMinimumWidth(std::max(twips(kInsideWidth), leastInside));
  if (width() < m_inside->minimumWidth()) resize(m_inside->minimumWidth(), height());
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  relayout();
}

void Form1::relayout() {
  // The design measures the window from its outer edge; the window manager's
  // own frame varies, so the designed frame is added to the inside instead,
  // which keeps the panel's visible strip the same on every desktop.
  relayoutForOuterSize(varezor::platform::toTwips(m_inside->width()) + kFrameWidthTwips,
                       varezor::platform::toTwips(m_inside->height()) + kFrameHeightTwips);
}

void Form1::relayoutForOuterSize(int w, int h) {
  // Painting is held instead of hiding the controls, so that the field that
  // has the focus keeps it (hiding would move it and settle the range).
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);

  // A size a control cannot take (negative, while minimised or very narrow)
  // is skipped and the control keeps its previous value.
  auto setWidth = [](QWidget* widget, int widthTwips) {
    if (widthTwips >= 0) widget->resize(twips(widthTwips), widget->height());
  };
  auto setHeight = [](QWidget* widget, int heightTwips) {
    if (heightTwips >= 0) widget->resize(widget->width(), twips(heightTwips));
  };
  setWidth(m_lstResults, w - 300);
  setHeight(m_lstResults, h - 3000);
  const double listWidth = varezor::platform::toTwips(m_lstResults->width());
  m_lstResults->setColumnWidth(0, twips(listWidth * 1 / 4));
  m_lstResults->setColumnWidth(1, twips(listWidth * 1 / 4));
  if (listWidth * 2 / 4 - 100 >= 0) m_lstResults->setColumnWidth(2, twips(listWidth * 2 / 4 - 100));
  m_frmGeneral->move(m_frmGeneral->x(), twips(h - 3000));
  setWidth(m_TabCommand, w - 3500);
  const int tabWidth = varezor::platform::toTwips(m_TabCommand->width());
  setWidth(m_frmCommand, tabWidth - 400);
  m_FrmCommand1->move(m_TabCommand->x() + twips(tabWidth + 200), m_FrmCommand1->y());

  // The tab strip's page area lies under its tabs.
  const int tabRow = std::min(m_TabCommand->sizeHint().height(), m_TabCommand->height());
  m_tabPage->setGeometry(m_TabCommand->x(), m_TabCommand->y() + tabRow - 1, m_TabCommand->width(),
                         m_TabCommand->height() - tabRow + 1);

  setUpdatesEnabled(updates);
}

void Form1::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  // Unsaved table edits are settled first; Cancel keeps the program running.
  if (!closeTableWindow()) {  // form1tables.cpp
    event->ignore();
    return;
  }
  m_closing = true;
  // A run in progress stops at its next piece.
  if (m_engine) m_engine->setTerminate(true);
  if (m_extended) m_extended->stop();
  // Only settings that were loaded are written back. A folder that cannot be
  // written keeps its old file; nothing is shown, as the program is ending.
  if (m_loaded) ini::SaveSettings();
  varezor::platform::closeAllRegisteredWindows();
  event->accept();
  QCoreApplication::quit();
}

void Form1::closeCommand() { close(); }
