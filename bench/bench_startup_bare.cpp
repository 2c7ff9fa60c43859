// The start-up peer: a bare Qt window with as many widgets of each class as the program's
// window (compare `bench_startup_bare --census` with `bench_latency --census`), laid out the
// same way and carrying the same captions, but with the toolkit's defaults for everything
// else: no fonts, palettes or pictures of its own, no settings, translations or handlers.
//
// With --look it also takes the program's faces, in Qt's plainest way of asking for them
// (8.25 pt in the client area, bold for the equation's labels, a 15.75 pt bold serif for the
// dashes, 12 pt underlined for the link), and the labels the program sizes to their text are
// sized to it here too: the floor for a window that looks like the program's.

#include "widget_census.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool census = false;
    bool look = false;
    for (int i = 1; i < argc; ++i) {
        census = census || qstrcmp(argv[i], "--census") == 0;
        look = look || qstrcmp(argv[i], "--look") == 0;
    }
    QMainWindow window;
    auto *client = new QWidget(&window);
    client->setFixedSize(636, 232);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    QFont bold, dash, link;
    if (look) {
        QFont small = client->font();
        small.setPointSizeF(8.25);
        client->setFont(small);
        bold = small;
        bold.setBold(true);
        dash = QFont(QStringLiteral("serif"));
        dash.setStyleHint(QFont::Serif);
        dash.setPointSizeF(15.75);
        dash.setBold(true);
        link = small;
        link.setPointSizeF(12);
        link.setUnderline(true);
    }
    // Under --look, a label given a font takes it, and one sized to its text is.
    auto label = [&](const char *text, int x, int y, int w, int h, const QFont *font = nullptr,
                     bool sized = false) {
        auto *l = new QLabel(QString::fromUtf8(text), client);
        l->setGeometry(x, y, w, h);
        if (look && font)
            l->setFont(*font);
        if (look && sized)
            l->adjustSize();
    };
    auto edit = [&](int x, int y, int w) { (new QLineEdit(client))->setGeometry(x, y, w, 19); };

    // Equation row and result area: 16 line edits, 24 labels, 4 lines, 2 buttons.
    edit(8, 49, 120);
    label("X²", 128, 49, 23, 19, &bold);
    edit(160, 49, 128);
    label("X", 288, 49, 23, 19, &bold);
    edit(320, 49, 136);
    label("=", 464, 49, 8, 13, &bold, true);
    edit(480, 49, 120);
    label("Solución 1:", 8, 73, 53, 13, nullptr, true);
    label("Solución 2:", 8, 137, 53, 13, nullptr, true);
    for (int y : {69, 89, 133, 153})
        edit(64, y, 153);
    for (int y : {78, 104, 142, 168}) {
        edit(234, y, 151);
        edit(416, y, 128);
    }
    for (int i = 0; i < 8; ++i)
        label("-", i < 4 ? 224 : 400, 73 + 16 * (i % 4), 7, 25, &dash, true);
    for (int y : {97, 161}) {
        for (int x : {240, 416}) {
            auto *line = new QFrame(client);
            line->setFrameShape(QFrame::HLine);
            line->setGeometry(x, y, 150, 1);
        }
    }
    label("", 224, 72, 170, 121);
    label("", 400, 72, 151, 60);
    label("", 400, 136, 147, 58);
    (new QPushButton(QStringLiteral("&Calcular"), client))->setGeometry(552, 113, 81, 29);
    (new QPushButton(QStringLiteral("&Salir"), client))->setGeometry(552, 177, 81, 25);
    label("https://cuadrix.example.org", 16, 177, 191, 20, &link, true);

    // Toolbar: 15 buttons in 6 groups.
    auto *toolbar = new QToolBar(client);
    toolbar->setGeometry(0, 0, 636, 40);
    const char *const buttons[] = {"|",
                                   "Calcular",
                                   "|",
                                   "Deshacer",
                                   "Cortar",
                                   "Copiar",
                                   "Pegar",
                                   "|",
                                   "Borrar",
                                   "Borrar Todo",
                                   "|",
                                   "Centrar",
                                   "Calculadora",
                                   "|",
                                   "Notación científica",
                                   "Siempre Visible",
                                   "Siempre = 0",
                                   "Simplificar Solución Compleja",
                                   "Avanzado",
                                   "|",
                                   "Acerca de"};
    for (const char *b : buttons) {
        if (qstrcmp(b, "|") == 0)
            toolbar->addSeparator();
        else
            toolbar->addAction(QString::fromUtf8(b));
    }

    // Status bar: 7 panels.
    auto *status = new QStatusBar(client);
    status->setGeometry(0, 207, 636, 25);
    status->setSizeGripEnabled(false);
    for (const char *text : {"", "", "", "MAYÚS", "NÚM", "INS", "PeLuSoT"})
        status->addPermanentWidget(new QLabel(QString::fromUtf8(text), status));

    // Menus: five in the bar (one of them hidden) and two submenus, with as many items.
    struct Menu
    {
        const char *title;
        std::initializer_list<const char *> items; // "-": a separator, ">": a submenu
    };
    const Menu menus[] = {
        {"&Archivo", {"&Calcular", "-", "&Salir"}},
        {"&Edición",
         {"&Deshacer", "-", "Co&rtar", "&Copiar", "&Pegar", "-", "&Borrar", "B&orrar Todo", "-",
          "&Seleccionar"}},
        {"&Opciones",
         {">Número &PI", ">&Elevar a", "&Invertir", "-", "C&entrar", "&Calculadora",
          "&Enviar a Calculadora", "-", "&Notación científica", "&Siempre Visible", "S&iempre = 0",
          "Simplificar Raiz Real", "Si&mplificar Raiz Compleja", "-", "&Avanzado"}},
        {"A&yuda", {"(Estoy en ello)", "&Acerca de..."}},
        {"Menú",
         {"&Mostrar", "C&entrar", "&Borrar todo", "&Calculadora", "-", "&Siempre Visible", "-",
          "S&alir"}},
    };
    for (const Menu &m : menus) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromUtf8(m.title));
        for (const char *item : m.items) {
            if (qstrcmp(item, "-") == 0) {
                menu->addSeparator();
            } else if (item[0] == '>') {
                QMenu *sub = menu->addMenu(QString::fromUtf8(item + 1));
                sub->addAction(QStringLiteral("×"));
                sub->addAction(QStringLiteral("÷"));
            } else {
                menu->addAction(QString::fromUtf8(item));
            }
        }
    }
    window.menuBar()->actions().last()->setVisible(false);

    window.setWindowTitle(QStringLiteral("Cuadrix"));
    window.show();
    if (census) {
        printWidgetCensus(&window, QStringLiteral("Form1")); // named as in the program
        return 0;
    }
    return app.exec();
}
