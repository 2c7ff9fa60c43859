#pragma once

#include "exercises/generator.h"

#include <QWidget>

#include <array>

class QCheckBox;

namespace settings {
class Store;
}

// The choice of exercises the practice window and the worksheet dialog share: the kinds of
// roots, whole or one-decimal coefficients, and the standard or the long form. One choice,
// remembered in the settings as soon as it changes, serves both.
class ExerciseChoice : public QWidget
{
    Q_OBJECT

public:
    ExerciseChoice(settings::Store &store, QWidget *parent = nullptr);

    exercises::Options options() const;

signals:
    void changed();

private:
    void kindToggled(int index);
    void remember();

    settings::Store &store;
    std::array<QCheckBox *, 5> ChkTipo{}; // in the order of exercises::allKinds
    QCheckBox *ChkDecimales = nullptr;
    QCheckBox *ChkLarga = nullptr;
};
