#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

// «Manual de Cuadrix»: the installed manual in a window of its own, with its table of
// contents beside it and a search over its text.
class FormManual : public QWidget
{
    Q_OBJECT

public:
    // `file` is the manual's HTML; empty: where the program installs it (beside it in a build).
    explicit FormManual(QWidget *parent = nullptr, const QString &file = QString());

    // The installed manual, or empty when none is found.
    static QString installedManual();

    // Finds the next (or previous) place of the search box's text, going round the end; false
    // when the text is nowhere.
    bool findNext(bool backwards = false);

private:
    void buildContents();
    void goTo(QTreeWidgetItem *entry);

    QTextBrowser *texto = nullptr;
    QTreeWidget *indice = nullptr;
    QLineEdit *buscar = nullptr;
};
