#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Grafica;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace common {
class Services;
}
namespace settings {
class Store;
}

// «Pasos y gráfica»: the way to the last completed solution, its parabola, and the ways to
// take them elsewhere. A window of its own beside the main one, never modal; of itself it
// keeps only its place and size.
class FormPasos : public QWidget
{
    Q_OBJECT

public:
    FormPasos(common::Services &services, const QLocale &locale, QWidget *parent = nullptr);

    // Its place and size as they are stored, under keys of their own; and back from the
    // store, where all four are there and readable.
    std::vector<std::pair<QString, QString>> placeValues() const;
    using PlaceSaver = std::function<bool(const std::vector<std::pair<QString, QString>> &)>;
    // From now on its place is saved through `save` (which tells the user when it fails) as
    // soon as it is put away, and when the window it belongs to closes while it is shown, so
    // that no way of leaving loses it. Nothing is written when `store` already holds it, nor
    // when it is the place whose save last failed or that went with the exit command's.
    void keepPlaceIn(const settings::Store &store, PlaceSaver save);
    // Its place for a save that another command makes with values of its own; it is not
    // saved again until it changes.
    std::vector<std::pair<QString, QString>> placeForSaving();
    // False when no place was stored.
    bool restorePlace(const settings::Store &store);
    // Opens beside `mainWindow` (its outer frame), within the usable area of its screen.
    void placeBeside(const QWidget &mainWindow);
    // Moves it in by the least distance that puts all of it, frame included, on a screen.
    void keepOnScreen();

    // Shows this calculation, replacing the one shown.
    void showRun(const solver::SolveRecord &run);
    bool hasRun() const { return m_run.has_value(); }
    // The equation in the main window's boxes is no longer the one shown: the title and a
    // line above the steps say so until the next calculation.
    void setStale(bool stale);
    bool isStale() const { return stale; }

signals:
    // F5 here: the main window calculates again, and the window follows.
    void recalculationAsked();

public:

    // ---- commands (also reached from tests) ----
    void CmdCopiarPasos_Click();
    void CmdCopiarLatex_Click();
    void CmdGuardarGrafica_Click();
    void CmdGuardarPdf_Click();

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportUnsaved(const QString &path);
    void savePlace();
    const settings::Store *placeStore = nullptr;
    PlaceSaver placeSaver;
    std::vector<std::pair<QString, QString>> placeHandedOver;
    // The text laid out no narrower than its widest formula: a formula's boxes given less than
    // their width would be drawn over each other, so the pane scrolls instead.
    void fitFormulas();
    int formulaWidth = 0; // the widest formula's natural width, with the document's margins

    common::Services &services;
    QLocale locale;
    std::optional<solver::SolveRecord> m_run;
    bool frameKnown = false; // a window manager's frame is known from the first activation
    QString plainText;       // the steps as the clipboard and a screen reader get them
    QString latexText;
    QString htmlText;

    bool stale = false;

    QLabel *LblDesactualizado = nullptr;
    QTextBrowser *TextPasos = nullptr;
    Grafica *grafica = nullptr;
    QPushButton *CmdCopiarPasos = nullptr;
    QPushButton *CmdCopiarLatex = nullptr;
    QPushButton *CmdGuardarGrafica = nullptr;
    QPushButton *CmdGuardarPdf = nullptr;
};
