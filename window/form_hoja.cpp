/*
 * Gathers the choices for a sheet of exercises, generates it and writes it to a file the user
 * names. The constructor fills the widgets from the settings store, falling back on a default
 * exercises::Sheet, and proposes a new seed. Saving takes one snapshot through sheet(), asks for a
 * path, generates the exercises from seed, count and options, and hands them to the PDF or the
 * LaTeX writer. Title, count and steps are stored and the dialog accepted after a successful
 * write; a cancelled file choice or a failed write leaves it open with its values.
 */
#include "window/form_hoja.h"

#include "common/platform.h"
#include "common/safe_save.h"
#include "common/services.h"
#include "exercises/sheet_pdf.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "solver/solve_record.h"
#include "window/exercise_choice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The title has no default in its key; the constructor passes the one of a default Sheet when it
// reads it.
constexpr settings::Key Title{"hojatitulo", nullptr};
constexpr settings::Key Count{"hojacuantas", "20"};
constexpr settings::Key Steps{"hojapasos", "0"};

void saveText(const QString &path, const QString &text, bool &ok)
{
    ok = common::SaveWhole(path, text.toUtf8());
}

} // namespace

FormHoja::FormHoja(common::Services &services, settings::Store &store, const QLocale &locale,
                   QWidget *parent)
    : QDialog(parent), services(services), store(store), locale(locale)
{
    setObjectName(QStringLiteral("FormHoja"));
    setWindowTitle(QStringLiteral("Hoja de ejercicios"));
    setLocale(locale);

    const exercises::Sheet defaults;
    TextTitulo = new QLineEdit(settings::read(store, Title, defaults.title), this);
    TextTitulo->setObjectName(QStringLiteral("TextTitulo"));
    SpinCuantas = new QSpinBox(this);
    SpinCuantas->setObjectName(QStringLiteral("SpinCuantas"));
    // The range is set before the value because setValue clamps to it: a stored 0 becomes 1.
    // Stored text that is no number leaves countRead false and gives the default count.
    SpinCuantas->setRange(1, exercises::maxCount);
    bool countRead = false;
    const int stored = settings::read(store, Count).toInt(&countRead);
    SpinCuantas->setValue(countRead ? stored : defaults.count);
    choice = new ExerciseChoice(store, this);

    TextSemilla = new QLineEdit(QString::number(exercises::NewSeed()), this);
    TextSemilla->setObjectName(QStringLiteral("TextSemilla"));
    // At most 19 digits can be typed, and 9999999999999999999 is still below the 64-bit limit of
    // 18446744073709551615, so toULongLong() in sheet() does not overflow on them. The box can
    // still be emptied.
    TextSemilla->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,19}")), TextSemilla));
    TextSemilla->setAccessibleDescription(
        QStringLiteral("La misma semilla vuelve a dar la misma hoja"));
    CmdNueva = new QPushButton(QStringLiteral("Nue&va"), this);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdNueva->setAccessibleDescription(QStringLiteral("Otra semilla al azar"));
    // An auto-default button would take Enter over from CmdGuardar while it has the focus.
    CmdNueva->setAutoDefault(false);
    connect(CmdNueva, &QPushButton::clicked, this, &FormHoja::CmdNueva_Click);

    ChkPasos = new QCheckBox(QStringLiteral("Soluciones con todos los &pasos"), this);
    ChkPasos->setObjectName(QStringLiteral("ChkPasos"));
    ChkPasos->setChecked(settings::readSwitch(store, Steps, QLocale::c()));
    OptPdf = new QRadioButton(QStringLiteral("PD&F (A4)"), this);
    OptPdf->setObjectName(QStringLiteral("OptPdf"));
    // Both radio buttons have the same parent, which makes them exclusive: OptPdf unchecked means
    // LaTeX. The format is not stored, so a new dialog starts with PDF.
    OptPdf->setChecked(true);
    OptLatex = new QRadioButton(QStringLiteral("LaTe&X (amsmath)"), this);
    OptLatex->setObjectName(QStringLiteral("OptLatex"));

    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(TextSemilla, 1);
    seedRow->addWidget(CmdNueva);
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(OptPdf);
    formatRow->addWidget(OptLatex);
    formatRow->addStretch();

    auto *form = new QFormLayout;
    // With inLayout, the row shows the whole layout while the label's letter still leads to field:
    // Alt+A goes to TextSemilla, not to the button beside it.
    const auto row = [&](const QString &caption, QWidget *field, QLayout *inLayout = nullptr) {
        auto *label = new QLabel(caption, this);
        if (caption.contains(QLatin1Char('&')))
            label->setBuddy(field); // the format's buttons have letters of their own
        if (inLayout)
            form->addRow(label, inLayout);
        else
            form->addRow(label, field);
    };
    row(QStringLiteral("&Título:"), TextTitulo);
    row(QStringLiteral("&Número de ejercicios:"), SpinCuantas);
    row(QStringLiteral("Semill&a:"), TextSemilla, seedRow);
    row(QStringLiteral("Formato:"), OptPdf, formatRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FormHoja:botones"));
    CmdGuardar = buttons->addButton(QStringLiteral("&Guardar…"), QDialogButtonBox::AcceptRole);
    CmdGuardar->setObjectName(QStringLiteral("CmdGuardar"));
    CmdGuardar->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    // Connected to the save and not to accept(), so that the dialog can stay open when nothing was
    // written.
    connect(buttons, &QDialogButtonBox::accepted, this, &FormHoja::CmdGuardar_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(choice);
    layout->addWidget(ChkPasos);
    layout->addWidget(buttons);
}

// A title of nothing but spaces counts as empty and gives the default one. An empty seed box would
// read as 0, which is why CmdGuardar_Click fills it first.
exercises::Sheet FormHoja::sheet() const
{
    exercises::Sheet s;
    s.title = TextTitulo->text().trimmed().isEmpty() ? exercises::Sheet().title
                                                     : TextTitulo->text().trimmed();
    s.count = SpinCuantas->value();
    s.options = choice->options();
    s.seed = TextSemilla->text().toULongLong();
    s.steps = ChkPasos->isChecked();
    return s;
}

void FormHoja::CmdNueva_Click()
{
    TextSemilla->setText(QString::number(exercises::NewSeed()));
}

void FormHoja::CmdGuardar_Click()
{
    // A sheet is never made from a seed that is not shown.
    if (TextSemilla->text().isEmpty())
        CmdNueva_Click();
    // Taken once, so the exercises, the file and the stored settings all come from the same
    // values.
    const exercises::Sheet s = sheet();
    const bool pdf = OptPdf->isChecked();
    const QString filters =
        pdf ? QStringLiteral("Documento PDF (*.pdf)") : QStringLiteral("Documento LaTeX (*.tex)");
    const QString path = common::withChosenSuffix(
        services.saveFileName(this, QStringLiteral("Guardar hoja de ejercicios"),
                              pdf ? QStringLiteral("ejercicios.pdf")
                                  : QStringLiteral("ejercicios.tex"),
                              filters),
        filters);
    if (path.isEmpty())
        return;
    bool saved = false;
    // Title, steps and format play no part here: the same seed, count and options go in for PDF
    // and LaTeX alike.
    const std::vector<exercises::Exercise> list = exercises::Generate(s.seed, s.count, s.options);
    if (pdf)
        saved = exercises::WriteSheetPdf(s, list, locale, path);
    else
        saveText(path, exercises::SheetLatex(s, list, locale), saved);
    if (!saved) {
        services.message(this, QStringLiteral("No se pudo guardar el archivo:\n") + path,
                         QStringLiteral("Error"), common::MessageIcon::Critical,
                         common::MessageButtons::Ok);
        return;
    }
    // Reached after a successful write. The title stored is the one used, so a blank box stores
    // the default title; the seed is not stored here.
    store.write({{QString::fromLatin1(Title.name), s.title},
                 {QString::fromLatin1(Count.name), QString::number(s.count)},
                 {QString::fromLatin1(Steps.name), settings::switchText(s.steps)}});
    accept();
}
