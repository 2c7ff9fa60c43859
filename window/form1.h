#pragma once

#include "common/failure.h"
#include "common/services.h"
#include "entry/numeric_text.h"
#include "solver/exact_forms.h"
#include "solver/solve_record.h"
#include "window/clipboard_text.h"

#include <QKeySequence>
#include <QLocale>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Announcer;
class CoefficientRow;
class CompanionWindows;
class FormPasos;
class ResultPanel;
class SwitchLabel;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace settings {
class Store;
}

// The program's one window. It builds its controls, holds the coefficient row, the result
// area, the spoken region, the X label's keys and the windows it opens as parts of their own
// (CoefficientRow, ResultPanel, Announcer, SwitchLabel, CompanionWindows), and connects them
// to its menus, toolbar, options and commands; its handlers are defined in the folder of the
// subsystem they belong to.
// Every control, menu and menu item carries its given name as objectName; array members are
// named with their index in parentheses, e.g. "Text1(0)".

class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window and runs its load sequence. `locale` is the regional settings the
    // window works under (the system locale in the program).
    Form1(common::Services &services, settings::Store &store, const QLocale &locale = QLocale(),
          QWidget *parent = nullptr);
    ~Form1() override;

    // ---- commands reachable from outside (tests, toolbar dispatch) ----
    void CmdCal_Click();
    void CmdSal_Click();
    void Label3_Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // ---- construction (window/form1.cpp) ----
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void wireEvents();
    // One place of the toolbar, from left to right: a button, or a separator (no key). Its
    // click runs `click` directly, whatever the state of the matching menu item.
    struct ToolbarEntry
    {
        const char *key;
        const char *description;
        const char *tooltip;
        bool twoState;
        void (Form1::*click)();
    };
    static const std::vector<ToolbarEntry> &toolbarEntries(); // window/toolbar_handlers.cpp
    // Time, date and lock-key panels of the status bar, read afresh.
    void refreshStatusPanels();
    bool insertMode = false; // the keyboard's insert mode: the Insert key flips it

    // ---- errors (window/error_handlers.cpp) ----
    void ShowError(const QString &text);
    // The shared dispatcher of the editing and tool commands; nothing pending is a no-op.
    void HandleError(const std::optional<common::Failure> &failure);
    // Runs a command's body and hands the failure that ended it, or nothing when it
    // returned, to HandleError.
    template <typename Body>
    void guarded(Body &&body)
    {
        HandleError(common::attempt(std::forward<Body>(body)));
    }

    // ---- start-up and shut-down (window/startup_handlers.cpp) ----
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload();
    void RestoreCoefficients();
    void CenterWindow();
    void mnuSalir_Click();
    void mnuSalir2_Click();
    void mnuCentrar_Click();
    void mnuCentrar1_Click();
    void placeWindowFromSettings();
    void restoreOptions();
    // Writes the values in one update of the settings file; when that fails the user is told
    // why and where, for nothing is remembered otherwise. False then. `ifAbsent` go only where
    // the file holds nothing for them yet.
    bool storeValues(const std::vector<std::pair<QString, QString>> &values,
                     const std::vector<std::pair<QString, QString>> &ifAbsent = {});

    // ---- option switches (window/option_handlers.cpp) ----
    void mnuVisible_Click();
    void mnuVisible1_Click();
    void mnuIgualacero_Click();
    void mnuNota_Click();
    void mnusimpli_Click();
    void mnusimplireal_Click();
    void mnuAvanzado_Click();

    // ---- toolbar, pop-up menu, About box, web link (window/toolbar_handlers.cpp) ----
    void Toolbar1_ButtonClick(const QString &key);
    void StatusBar1_PanelClick(int panel);
    void mnuAcerca_Click();
    void Label1_Click();
    void showPopupMenu(bool fromCoverLabel);

    // ---- calculate command (window/calculate_handlers.cpp) ----
    void mnuCalcular_Click();
    // False when validation or a = 0 stopped the run.
    bool solveEquation(solver::SolveRecord &run);
    // How the window solves: its locale and options, and whether the run writes out its
    // exact values (only for the steps window, which shows them).
    solver::SolveOptions solveOptions() const;
    void finishSolve(const solver::SolveRecord &run);
    void dispatchCalculateFailure(const common::Failure &failure, const solver::SolveRecord &run);

    // ---- steps and graph window (pasos/pasos_handlers.cpp) ----
    void mnuPasos_Click();
    // The exit command's values for the steps window's place, once it has been opened.
    void addPasosPlace(std::vector<std::pair<QString, QString>> &values) const;
    std::optional<solver::SolveRecord> lastRun; // the last completed solve
    // The coefficient boxes' texts, as the row compares them, when lastRun completed.
    QStringList shownBoxes;
    FormPasos *formPasos = nullptr;             // built when first opened; a child of the window

    // ---- validation and the X term (window/validation_handlers.cpp) ----
    void ValidateCoefficients();
    void FocusInvalidBox();
    void Activa1();

    // ---- the window's parts ----
    // The spoken region; it outlives the parts that give it something to say.
    std::unique_ptr<Announcer> announcer;
    // Every write into a coefficient box through the row runs the box's change handling.
    std::unique_ptr<CoefficientRow> coefficientRow;
    std::unique_ptr<ResultPanel> resultPanel;
    std::unique_ptr<SwitchLabel> xLabelKeys; // Label3 for the keyboard alone
    // Practice, worksheets, the manual and the typed equation (mnuPracticar, mnuHoja,
    // mnuManual, mnuEcuacion), made at their first use.
    std::unique_ptr<CompanionWindows> companions;

    // The menu items' keys, as the items are built. A focused line edit must leave such a key
    // (Ctrl+C, F4...) to the item instead of running its own editing.
    std::vector<QKeySequence> menuShortcuts;

    // ---- edit menu (window/edit_handlers.cpp) ----
    void mnuEdi_Click();
    void mnuDeshacer_Click();
    void mnuCortar_Click();
    void mnuCopiar_Click();
    void mnuPegar_Click();
    void mnuBorrar1_Click();
    void mnuBorrarTodo_Click();
    void mnuBorrar_Click();
    void mnuseleccionar_Click();
    void UndoEdit();
    void CutText();
    void CopyText();
    void PasteText();
    window::ClipboardText clipboard;

    // ---- value tools (window/tool_handlers.cpp) ----
    void mnuOpci_Click();
    void mnuPorpi_Click();
    void mnuDivipi_Click();
    void mnuEleva2_Click();
    void mnuElevar_Click();
    void mnuInvertir_Click();

    // ---- external calculator (window/calculator_handlers.cpp) ----
    void mnuCalcu_Click();
    void mnuCalcu1_Click();
    void mnuEnviarCalc_Click();
    // Caption and state of the send item, worked out when the Options menu opens.
    void updateEnviarCalcItem();
    // The calculator commands' dispatcher. True when the user gave a new location and the
    // launch that failed is to be tried again with it.
    bool HandleCalcError(const std::optional<common::Failure> &failure);

    // Context of every connection to an application-wide signal (the focus moves). It goes
    // with the window's own members, before the widget underneath tears down: hiding the
    // window there moves the focus, and the slots would run on a window half destroyed.
    std::unique_ptr<QObject> appSignals = std::make_unique<QObject>();

    // ---- services given at construction ----
    common::Services &services;
    settings::Store &store;
    QLocale locale;
    // The six options as this copy last read or stored them (settings/exit_values.h).
    std::array<bool, 6> optionsKnown{};

    // ---- controls, as the window builds them: each under its objectName ----
    struct Widgets
    {
        // equation row (the coefficient boxes are the row's)
        QLabel *Label2 = nullptr;
        QLabel *Label3 = nullptr;
        std::array<QLabel *, 9> Lblig{};
        // result area (the boxes and covers are the result panel's)
        QLabel *Lblsol1 = nullptr;
        QLabel *Lblsol2 = nullptr;
        QFrame *Line1 = nullptr;
        QFrame *Line2 = nullptr;
        QFrame *Line3 = nullptr;
        QFrame *Line4 = nullptr;
        // buttons, link, toolbar, status bar
        QPushButton *CmdCal = nullptr;
        QPushButton *CmdSal = nullptr;
        QLabel *Label1 = nullptr;
        QToolBar *Toolbar1 = nullptr;
        std::map<QString, QAction *> toolbarButtons; // by key
        QStatusBar *StatusBar1 = nullptr;
        std::array<QLabel *, 7> statusPanels{}; // "StatusBar1:1".."StatusBar1:7"
    } widgets;
    struct Menus
    {
        QMenu *mnuArchivo = nullptr;
        QMenu *mnuEdi = nullptr;
        QMenu *mnuOpci = nullptr;
        QMenu *mnuPi = nullptr;
        QMenu *mnuElv = nullptr;
        QMenu *mnuAyuda = nullptr;
        QMenu *mnuTarea = nullptr;
    } menus;
    // The menu items, separators included, in the order the menus show them.
    struct Items
    {
        QAction *mnuCalcular = nullptr;
        QAction *mnuPasos = nullptr;
        QAction *mnuPracticar = nullptr;
        QAction *mnuHoja = nullptr;
        QAction *mnusepa2 = nullptr;
        QAction *mnuSalir2 = nullptr;
        QAction *mnuDeshacer = nullptr;
        QAction *mnusepa4 = nullptr;
        QAction *mnuCortar = nullptr;
        QAction *mnuCopiar = nullptr;
        QAction *mnuPegar = nullptr;
        QAction *mnusepa5 = nullptr;
        QAction *mnuBorrar1 = nullptr;
        QAction *mnuBorrarTodo = nullptr;
        QAction *mnusepa3 = nullptr;
        QAction *mnuseleccionar = nullptr;
        QAction *mnusepa7 = nullptr;
        QAction *mnuEcuacion = nullptr;
        QAction *mnusepaResultados = nullptr;
        QAction *mnuCopiarResultados = nullptr;
        QAction *mnuPorpi = nullptr;
        QAction *mnuDivipi = nullptr;
        QAction *mnuEleva2 = nullptr;
        QAction *mnuElevar = nullptr;
        QAction *mnuInvertir = nullptr;
        QAction *mnusepa6 = nullptr;
        QAction *mnuCentrar1 = nullptr;
        QAction *mnuCalcu1 = nullptr;
        QAction *mnuEnviarCalc = nullptr;
        QAction *munsepa3 = nullptr;
        QAction *mnuNota = nullptr;
        QAction *mnuVisible1 = nullptr;
        QAction *mnuIgualacero = nullptr;
        QAction *mnusimplireal = nullptr;
        QAction *mnusimpli = nullptr;
        QAction *munsepa4 = nullptr;
        QAction *mnuAvanzado = nullptr;
        QAction *mnuProv = nullptr;
        QAction *mnuManual = nullptr;
        QAction *mnuAcerca = nullptr;
        QAction *mnuMostrar = nullptr;
        QAction *mnuCentrar = nullptr;
        QAction *mnuBorrar = nullptr;
        QAction *mnuCalcu = nullptr;
        QAction *mnusepa0 = nullptr;
        QAction *mnuVisible = nullptr;
        QAction *mnusepa1 = nullptr;
        QAction *mnuSalir = nullptr;
    } items;

    // ---- shared window state ----
    // focus rule: coefficient and result boxes set it, display boxes clear it
    bool valueBoxFocused = false;
    // validation
    int invalidFieldIndex = 0;
    bool inputInvalid = false;
    bool notationCheckRunning = false;
    // start-up
    QString abortMessage;
    QString calcPath; // the calculator's command line; null until a calculator command needs it
    double initialHeight = 0; // outer size in twips, captured during load
    qint16 initialWidth = 0;
    QSize frameAtLoad;          // outer size less own size at load: none before the first show
    bool activatedOnce = false; // the first activation after start-up has run
    bool loaded = false;
    // external calculator
    QString calcDir;
    QString typedCalcPath;
    QString quoteChar;

    friend class Form1TestAccess;
};
