/*
 * Shows an HTML manual beside a tree of its headings, with a text search. The constructor loads
 * the file into the text browser and then builds the tree from the loaded document, so that order
 * matters. Each tree entry carries the character position of its heading, which goTo turns into a
 * cursor and a scroll. Searching works from the browser's own text cursor, so a jump through the
 * tree also moves the place where the next search starts.
 */
#include "window/form_manual.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Enter in the search box finds the next place, Shift+Enter the one before.
class SearchKeys : public QObject
{
public:
    // The form is the parent and so deletes the filter; the plain pointer does not outlive it.
    explicit SearchKeys(FormManual *manual) : QObject(manual), manual(manual) {}

    // Returning true consumes the key, false lets the search box handle it as usual. Key_Return is
    // the main key and Key_Enter the one on the keypad, so both are tested.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        manual->findNext(key->modifiers() & Qt::ShiftModifier);
        return true;
    }

private:
    FormManual *manual;
};

} // namespace

// The places are tried in order and the first regular file wins. With the program in /usr/bin, the
// last one resolves to /usr/share/cuadrix/manual/index.html; canonicalFilePath removes the ".."
// and follows symbolic links.
QString FormManual::installedManual()
{
    // Beside the program in a build; under its data directory once installed, wherever the
    // prefix is.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString &place :
         {dir + QStringLiteral("/manual/index.html"), dir + QStringLiteral("/../manual/index.html"),
          dir + QStringLiteral("/../share/cuadrix/manual/index.html")}) {
        if (QFileInfo(place).isFile())
            return QFileInfo(place).canonicalFilePath();
    }
    return QString();
}

// Qt::Window gives it a window of its own even with a parent, which still owns it.
FormManual::FormManual(QWidget *parent, const QString &file) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormManual"));
    setWindowTitle(QStringLiteral("Manual de Cuadrix"));

    texto = new QTextBrowser(this);
    texto->setObjectName(QStringLiteral("ManualTexto"));
    texto->setAccessibleName(QStringLiteral("Manual"));
    texto->setOpenExternalLinks(false);
    texto->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);

    indice = new QTreeWidget(this);
    indice->setObjectName(QStringLiteral("ManualIndice"));
    indice->setAccessibleName(QStringLiteral("Índice"));
    indice->setHeaderHidden(true);
    indice->setMinimumWidth(180);

    buscar = new QLineEdit(this);
    buscar->setObjectName(QStringLiteral("ManualBuscar"));
    buscar->setAccessibleName(QStringLiteral("Buscar en el manual"));
    buscar->setPlaceholderText(QStringLiteral("Buscar (Ctrl+F)"));
    buscar->setClearButtonEnabled(true);
    buscar->installEventFilter(new SearchKeys(this));
    auto *searchLabel = new QLabel(QStringLiteral("&Buscar:"), this);
    searchLabel->setBuddy(buscar);
    auto *next = new QPushButton(QStringLiteral("&Siguiente"), this);
    next->setObjectName(QStringLiteral("ManualSiguiente"));
    auto *previous = new QPushButton(QStringLiteral("A&nterior"), this);
    previous->setObjectName(QStringLiteral("ManualAnterior"));
    for (QPushButton *b : {next, previous})
        b->setAutoDefault(false);
    // The lambdas fix the direction. Connected directly, clicked would pass its checked state as
    // backwards, which is false for both buttons, and "Anterior" would search forwards.
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(buscar, 1);
    searchRow->addWidget(previous);
    searchRow->addWidget(next);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(indice);
    split->addWidget(texto);
    // Index 1 is the text, which takes the extra width when the window grows.
    split->setStretchFactor(1, 3);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(split, 1);

    auto *findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        // The old text is selected so that typing replaces it.
        buscar->setFocus(Qt::ShortcutFocusReason);
        buscar->selectAll();
    });
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *key = new QShortcut(keys, this);
        connect(key, &QShortcut::activated, this, &QWidget::close);
    }

    // A file given by the caller is not replaced by the installed manual when it is missing: the
    // notice is shown instead. The notice has no headings, so the tree then stays empty.
    const QString path = file.isEmpty() ? installedManual() : file;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        texto->setHtml(QStringLiteral("<p>No se encuentra el manual instalado con el programa. "
                                      "La página de manual dice lo mismo: <b>man cuadrix</b>.</p>"));
    else
        texto->setSource(QUrl::fromLocalFile(path));
    buildContents();
    // Activation covers the keyboard and clicking covers a single click where that does not
    // activate. Should both fire, goTo just repeats the same jump.
    connect(indice, &QTreeWidget::itemActivated, this, &FormManual::goTo);
    connect(indice, &QTreeWidget::itemClicked, this, &FormManual::goTo);
    setTabOrder(buscar, indice);
    setTabOrder(indice, texto);
    resize(820, 600);
}

// Walks the text blocks in order, taking headings of levels 1 and 2; ordinary text has level 0.
// Headings h1 A, h2 B, h2 C, h1 D give A with B and C under it, then D. An h2 before the first h1
// becomes a top entry but not a section, so an h2 after it is a top entry too.
void FormManual::buildContents()
{
    indice->clear();
    QTreeWidgetItem *section = nullptr;
    for (QTextBlock block = texto->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 2 || block.text().trimmed().isEmpty())
            continue;
        QTreeWidgetItem *entry = level == 1 || !section ? new QTreeWidgetItem(indice)
                                                        : new QTreeWidgetItem(section);
        if (level == 1)
            section = entry;
        entry->setText(0, block.text().trimmed());
        // The position is an offset into this document and means nothing in another one.
        entry->setData(0, Qt::UserRole, block.position());
    }
    indice->expandAll();
}

void FormManual::goTo(QTreeWidgetItem *entry)
{
    if (!entry)
        return;
    QTextCursor at(texto->document());
    at.setPosition(entry->data(0, Qt::UserRole).toInt());
    texto->setTextCursor(at);
    // The heading at the top of the view, not merely somewhere in it.
    texto->moveCursor(QTextCursor::End);
    // Coming back from the end, the view scrolls up just until the heading appears, which puts it
    // at the top edge. The variable at is a separate cursor, so moveCursor did not change it. A
    // heading in the last screenful cannot get that high.
    texto->setTextCursor(at);
    texto->ensureCursorVisible();
}

// A match becomes the browser's selection, and the next call goes on from there. With a single
// match already selected, the first find fails and the one after the wrap selects it again, so the
// result is true. When the text is nowhere, the cursor stays at the start, or at the end when
// going backwards.
bool FormManual::findNext(bool backwards)
{
    const QString wanted = buscar->text();
    if (wanted.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward
                                                     : QTextDocument::FindFlags();
    if (texto->find(wanted, flags))
        return true;
    // Round the end (or the start) once.
    QTextCursor from(texto->document());
    from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    texto->setTextCursor(from);
    return texto->find(wanted, flags);
}
