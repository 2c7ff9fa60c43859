#include "pasos/form_pasos.h"

#include "common/platform.h"
#include "common/services.h"
#include "pasos/exports.h"
#include "pasos/grafica.h"
#include "steps/steps.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "common/placement.h"
#include "window/accessibility.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString caption = QStringLiteral("Pasos y gráfica");

// In twips, as the main window's place is stored.
constexpr settings::Key PasosLeft{"pasoslft", nullptr};
constexpr settings::Key PasosTop{"pasostp", nullptr};
constexpr settings::Key PasosWidth{"pasosancho", nullptr};
constexpr settings::Key PasosHeight{"pasosalto", nullptr};

} // namespace

FormPasos::FormPasos(common::Services &services, const QLocale &locale, QWidget *parent)
    : QWidget(parent, Qt::Window), services(services), locale(locale)
{
    setObjectName(QStringLiteral("FormPasos"));
    setWindowTitle(caption);
    setLocale(locale);

    TextPasos = new QTextBrowser(this);
    TextPasos->setObjectName(QStringLiteral("TextPasos"));
    TextPasos->setAccessibleName(QStringLiteral("Pasos"));
    TextPasos->setOpenLinks(false);
    // Keyboard users and screen readers move through the text with a caret.
    TextPasos->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TextPasos->setMinimumWidth(380);
    // A line too wide for the view breaks between words only: a number or a radicand cut in
    // two reads as two numbers (√99999 over 6 for √999996).
    TextPasos->setWordWrapMode(QTextOption::WordWrap);
    // Its focus shows as a ring the style may not draw around a text view.
    TextPasos->installEventFilter(this);
    window::exposePlainText(TextPasos, QString());

    LblDesactualizado = new QLabel(
        QStringLiteral("Estos pasos son de la ecuación anterior: las casillas ya tienen otra. "
                       "F5 los pone al día."),
        this);
    LblDesactualizado->setObjectName(QStringLiteral("LblDesactualizado"));
    LblDesactualizado->setWordWrap(true);
    LblDesactualizado->hide();
    auto *again = new QShortcut(QKeySequence(Qt::Key_F5), this);
    again->setObjectName(QStringLiteral("FormPasos:F5"));
    connect(again, &QShortcut::activated, this, &FormPasos::recalculationAsked);

    grafica = new Grafica(locale, this);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("FormPasos:split"));
    split->addWidget(TextPasos);
    split->addWidget(grafica);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    const auto button = [&](QPushButton *&member, const char *name, const QString &caption,
                            const QIcon &icon, const QKeySequence &shortcut, const QString &tip,
                            void (FormPasos::*click)()) {
        member = new QPushButton(icon, caption, this);
        member->setObjectName(QLatin1String(name));
        member->setToolTip(tip + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
        member->setAutoDefault(false);
        connect(member, &QPushButton::clicked, this, click);
        // A shortcut of its own: the button's is its caption's Alt mnemonic, which a second
        // key set on the button would replace.
        auto *key = new QShortcut(shortcut, this);
        key->setObjectName(QLatin1String(name) + QStringLiteral(":tecla"));
        connect(key, &QShortcut::activated, member, &QPushButton::click);
    };
    QStyle *s = style();
    button(CmdCopiarPasos, "CmdCopiarPasos", QStringLiteral("Copiar &pasos"),
           QIcon::fromTheme(QStringLiteral("edit-copy"),
                            s->standardIcon(QStyle::SP_FileDialogDetailedView)),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
           QStringLiteral("Copiar los pasos como texto"), &FormPasos::CmdCopiarPasos_Click);
    button(CmdCopiarLatex, "CmdCopiarLatex", QStringLiteral("Copiar &LaTeX"),
           QIcon::fromTheme(QStringLiteral("edit-copy"),
                            s->standardIcon(QStyle::SP_FileDialogContentsView)),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
           QStringLiteral("Copiar los pasos en LaTeX (amsmath)"), &FormPasos::CmdCopiarLatex_Click);
    button(CmdGuardarGrafica, "CmdGuardarGrafica", QStringLiteral("&Guardar gráfica…"),
           QIcon::fromTheme(QStringLiteral("document-save"),
                            s->standardIcon(QStyle::SP_DialogSaveButton)),
           QKeySequence(QKeySequence::Save), QStringLiteral("Guardar la gráfica como PNG o SVG"),
           &FormPasos::CmdGuardarGrafica_Click);
    button(CmdGuardarPdf, "CmdGuardarPdf", QStringLiteral("Guardar P&DF…"),
           QIcon::fromTheme(QStringLiteral("document-print"), s->standardIcon(QStyle::SP_FileIcon)),
           QKeySequence(QKeySequence::Print),
           QStringLiteral("Guardar los pasos y la gráfica en una hoja A4 (PDF)"),
           &FormPasos::CmdGuardarPdf_Click);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {CmdCopiarPasos, CmdCopiarLatex, CmdGuardarGrafica, CmdGuardarPdf})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblDesactualizado);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    setTabOrder(TextPasos, grafica);
    setTabOrder(grafica, CmdCopiarPasos);
    setTabOrder(CmdCopiarPasos, CmdCopiarLatex);
    setTabOrder(CmdCopiarLatex, CmdGuardarGrafica);
    setTabOrder(CmdGuardarGrafica, CmdGuardarPdf);
    // A window beside the main one: Escape, Ctrl+W or the desktop's close key puts it away as
    // its title bar's close does, which is the only way where no window manager draws one.
    QList<QKeySequence> closing = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        if (!closing.contains(keys))
            closing.append(keys);
    }
    for (const QKeySequence &keys : closing) {
        auto *key = new QShortcut(keys, this);
        connect(key, &QShortcut::activated, this, &QWidget::close);
    }
    resize(980, 620);
}

std::vector<std::pair<QString, QString>> FormPasos::placeValues() const
{
    if (isMinimized())
        return {};
    const auto edge = [this](const settings::Key &key, int pixels) {
        return std::pair(QString::fromLatin1(key.name),
                         settings::edgeText(window::toTwips(pixels), locale));
    };
    return {edge(PasosLeft, pos().x()), edge(PasosTop, pos().y()), edge(PasosWidth, width()),
            edge(PasosHeight, height())};
}

void FormPasos::keepPlaceIn(const settings::Store &store, PlaceSaver save)
{
    placeStore = &store;
    placeSaver = std::move(save);
    // The window it belongs to may close while it is shown, hiding it along with itself:
    // that hide is not its own.
    if (QWidget *owner = parentWidget())
        owner->installEventFilter(this);
}

std::vector<std::pair<QString, QString>> FormPasos::placeForSaving()
{
    placeHandedOver = placeValues();
    return placeHandedOver;
}

void FormPasos::savePlace()
{
    if (!placeSaver)
        return;
    const std::vector<std::pair<QString, QString>> values = placeValues();
    if (values.empty() || values == placeHandedOver)
        return;
    // Opened and put away where it was stored, it writes nothing: a settings file that cannot
    // be written is then not reported at every close.
    const bool stored = std::all_of(values.begin(), values.end(), [this](const auto &value) {
        return placeStore->read(value.first, QString()) == value.second;
    });
    if (stored)
        return;
    // A save that failed is reported once, not again at each close at the same place.
    if (placeSaver(values))
        placeHandedOver.clear();
    else
        placeHandedOver = values;
}

void FormPasos::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only its own closing or hiding: the window it belongs to hides it along with itself
    // also as it is destroyed, when nothing may be saved any more, and a minimised window has
    // no place to keep.
    if (!event->spontaneous() && isHidden())
        savePlace();
}

bool FormPasos::restorePlace(const settings::Store &store)
{
    const auto left = settings::readEdge(store, PasosLeft, locale);
    const auto top = settings::readEdge(store, PasosTop, locale);
    const auto wide = settings::readEdge(store, PasosWidth, locale);
    const auto high = settings::readEdge(store, PasosHeight, locale);
    if (!left || !top || !wide || !high)
        return false;
    const QPoint corner(window::toPixels(*left), window::toPixels(*top));
    QSize stored(window::toPixels(*wide), window::toPixels(*high));
    // Stored on a larger screen (or at a smaller scale), it is no larger than this one, frame
    // included. Before its first show a window has no frame: the main window's stands in.
    if (const QScreen *screen = QGuiApplication::screenAt(corner)) {
        QSize extra;
        if (const QWidget *owner = parentWidget())
            extra = (owner->frameGeometry().size() - owner->geometry().size())
                        .expandedTo(QSize(0, 0));
        stored = stored.boundedTo(screen->availableGeometry().size() - extra);
    }
    resize(stored.expandedTo(minimumSizeHint()));
    move(corner);
    keepOnScreen();
    return true;
}

void FormPasos::placeBeside(const QWidget &mainWindow)
{
    const QScreen *screen = mainWindow.screen();
    if (!screen)
        return;
    // Before its first show a window has no frame: the main window's stands in for it.
    QSize extra = mainWindow.frameGeometry().size() - mainWindow.geometry().size();
    extra = extra.expandedTo(QSize(0, 0));
    const QRect place =
        window::placeBeside(mainWindow.frameGeometry(), size(), minimumSizeHint(), extra,
                            screen->availableGeometry());
    resize((place.size() - extra).expandedTo(minimumSizeHint()));
    move(place.topLeft());
}

void FormPasos::fitFormulas()
{
    const int view = TextPasos->viewport()->width();
    if (formulaWidth <= view) {
        if (TextPasos->lineWrapMode() != QTextEdit::WidgetWidth)
            TextPasos->setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    TextPasos->setLineWrapMode(QTextEdit::FixedPixelWidth);
    if (TextPasos->lineWrapColumnOrWidth() != formulaWidth)
        TextPasos->setLineWrapColumnOrWidth(formulaWidth);
}

void FormPasos::setStale(bool now)
{
    if (stale == now)
        return;
    stale = now;
    setWindowTitle(stale ? caption + QStringLiteral(" (desactualizados)") : caption);
    LblDesactualizado->setVisible(stale);
}

bool FormPasos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Close && isVisible())
        savePlace();
    if (watched == TextPasos && event->type() == QEvent::Resize)
        fitFormulas();
    if (watched == TextPasos
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        TextPasos->setStyleSheet(event->type() == QEvent::FocusIn
                                     ? QStringLiteral("QTextBrowser { border: 2px solid "
                                                      "palette(highlight); }")
                                     : QString());
    }
    return QWidget::eventFilter(watched, event);
}

void FormPasos::keepOnScreen()
{
    // The screens there are now, which need not be those the place was stored on.
    QList<window::ScreenArea> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append({screen->geometry(), screen->availableGeometry()});
    move(window::placeInside(frameGeometry(), areas));
}

void FormPasos::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Before the first show a window manager's frame is not known; the place is checked
    // again with it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !frameKnown) {
        frameKnown = true;
        keepOnScreen();
    }
}

void FormPasos::showRun(const solver::SolveRecord &run)
{
    m_run = run;
    const std::vector<pasos::Step> steps = pasos::BuildSteps(run, locale);
    plainText = pasos::PlainSteps(steps);
    latexText = pasos::LatexSteps(steps);
    htmlText = pasos::HtmlSteps(steps);
    TextPasos->setHtml(htmlText);
    // Each formula's natural width, laid out where nothing makes it narrower.
    std::unique_ptr<QTextDocument> probe(TextPasos->document()->clone());
    probe->setTextWidth(-1);
    qreal widest = 0;
    for (QTextFrame *frame : probe->rootFrame()->childFrames())
        widest = qMax(widest, probe->documentLayout()->frameBoundingRect(frame).right());
    formulaWidth = int(std::ceil(widest + probe->documentMargin()));
    fitFormulas();
    // The laid-out fractions read poorly cell by cell: a screen reader gets the same steps
    // line by line, in order.
    TextPasos->setAccessibleDescription(plainText);
    window::exposePlainText(TextPasos, plainText);
    grafica->setRun(run);
    setStale(false);
}

void FormPasos::CmdCopiarPasos_Click()
{
    if (m_run)
        QGuiApplication::clipboard()->setText(plainText);
}

void FormPasos::CmdCopiarLatex_Click()
{
    if (m_run)
        QGuiApplication::clipboard()->setText(latexText);
}

void FormPasos::CmdGuardarGrafica_Click()
{
    if (!m_run)
        return;
    const QString filters = QStringLiteral("Imagen PNG (*.png);;Dibujo SVG (*.svg)");
    // A name with no extension from a dialog that did not say which kind was chosen is
    // taken as the first kind offered.
    const QString path =
        common::withChosenSuffix(services.saveFileName(this, QStringLiteral("Guardar gráfica"),
                                                       QStringLiteral("grafica.png"), filters),
                                 filters);
    if (path.isEmpty())
        return;
    if (!pasos::SaveGraph(*grafica, path))
        reportUnsaved(path);
}

void FormPasos::CmdGuardarPdf_Click()
{
    if (!m_run)
        return;
    const QString filters = QStringLiteral("Documento PDF (*.pdf)");
    const QString path =
        common::withChosenSuffix(services.saveFileName(this, QStringLiteral("Guardar PDF"),
                                                       QStringLiteral("pasos.pdf"), filters),
                                 filters);
    if (path.isEmpty())
        return;
    if (!pasos::SaveWorksheet(caption, htmlText, *grafica, path))
        reportUnsaved(path);
}

void FormPasos::reportUnsaved(const QString &path)
{
    services.message(this, QStringLiteral("No se pudo guardar el archivo:\n") + path,
                     QStringLiteral("Error"), common::MessageIcon::Critical,
                     common::MessageButtons::Ok);
}
