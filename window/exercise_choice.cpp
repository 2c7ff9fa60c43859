/*
 * Builds a panel of five root-kind check boxes and two switches, restores their state from the
 * settings store, and turns it into exercises::Options on request. The boxes themselves hold the
 * current choice: options() reads them afresh at each call. A user's toggle is first written to
 * the store and then announced with changed(), so a listener finds both already up to date.
 * Unticking the last kind is undone without either step.
 */
#include "window/exercise_choice.h"

#include "settings/keys.h"
#include "settings/store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr settings::Key Kinds{"ejtipos", "enteras,racionales,doble,irracionales,complejas"};
constexpr settings::Key Decimals{"ejdecimales", "0"};
constexpr settings::Key LongForm{"ejlarga", "0"};

// Each with an access letter of its own, also free in both windows that show the choice.
const char *const kindCaptions[] = {"&Enteras", "&Racionales", "Do&ble", "&Irracionales",
                                    "Comple&jas"};

} // namespace

ExerciseChoice::ExerciseChoice(settings::Store &store, QWidget *parent)
    : QWidget(parent), store(store)
{
    setObjectName(QStringLiteral("ExerciseChoice"));
    auto *kinds = new QGroupBox(QStringLiteral("Raíces"), this);
    kinds->setObjectName(QStringLiteral("FraTipos"));
    auto *grid = new QGridLayout(kinds);
    std::optional<std::vector<exercises::Kind>> stored =
        exercises::KindsFromList(settings::read(store, Kinds));
    // A list that cannot be read, or that names no kind, falls back to all the kinds, so the panel
    // never opens with none ticked.
    if (!stored || stored->empty())
        stored = std::vector<exercises::Kind>(exercises::allKinds.begin(), exercises::allKinds.end());
    // The index ties caption, box and exercises::allKinds together, so the three must keep the
    // same order.
    for (int i = 0; i < 5; ++i) {
        ChkTipo[i] = new QCheckBox(QString::fromUtf8(kindCaptions[i]), kinds);
        ChkTipo[i]->setObjectName(QStringLiteral("ChkTipo(%1)").arg(i));
        // Set before the connection below: a toggle here would run options() while later entries
        // of ChkTipo are still null.
        ChkTipo[i]->setChecked(std::find(stored->begin(), stored->end(), exercises::allKinds[i])
                               != stored->end());
        // Three to a row: box 3 starts the second row at column 0.
        grid->addWidget(ChkTipo[i], i / 3, i % 3);
        connect(ChkTipo[i], &QCheckBox::toggled, this, [this, i] { kindToggled(i); });
    }
    ChkDecimales = new QCheckBox(QStringLiteral("Coeficientes con un deci&mal"), this);
    ChkDecimales->setObjectName(QStringLiteral("ChkDecimales"));
    ChkLarga = new QCheckBox(QStringLiteral("Términos a los dos &lados (D ≠ 0)"), this);
    ChkLarga->setObjectName(QStringLiteral("ChkLarga"));
    const QLocale c = QLocale::c();
    ChkDecimales->setChecked(settings::readSwitch(store, Decimals, c));
    ChkLarga->setChecked(settings::readSwitch(store, LongForm, c));
    for (QCheckBox *box : {ChkDecimales, ChkLarga}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            remember();
            emit changed();
        });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kinds);
    layout->addWidget(ChkDecimales);
    layout->addWidget(ChkLarga);
}

exercises::Options ExerciseChoice::options() const
{
    exercises::Options o;
    // Emptied first, so that only ticked kinds are listed whatever a new Options holds.
    o.kinds.clear();
    for (int i = 0; i < 5; ++i) {
        if (ChkTipo[i]->isChecked())
            o.kinds.push_back(exercises::allKinds[i]);
    }
    o.decimals = ChkDecimales->isChecked();
    o.longForm = ChkLarga->isChecked();
    return o;
}

void ExerciseChoice::kindToggled(int index)
{
    // One kind at least stays chosen: the last one cannot be taken away.
    if (options().kinds.empty()) {
        // Without the blocker, ticking the box again would re-enter this slot, which would then
        // store and announce an unchanged choice.
        const QSignalBlocker quiet(ChkTipo[index]);
        ChkTipo[index]->setChecked(true);
        return;
    }
    remember();
    emit changed();
}

void ExerciseChoice::remember()
{
    const exercises::Options o = options();
    // A choice that cannot be stored is still used; the exit command reports the store.
    store.write({{QString::fromLatin1(Kinds.name), exercises::KindsList(o.kinds)},
                 {QString::fromLatin1(Decimals.name), settings::switchText(o.decimals)},
                 {QString::fromLatin1(LongForm.name), settings::switchText(o.longForm)}});
}
