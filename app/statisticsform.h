#pragma once

#include "game/statisticsdialog.h"

#include <QDialog>

#include <array>
#include <memory>

class Prompter;
class SpokenLines;
class StatisticsBar;
namespace settings {
class StoreProvider;
}

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QPushButton;
QT_END_NAMESPACE

// The statistics dialog: the palette-size choice, the figures, the bars of
// the wins by rows used, Reset and Close. It builds the controls where the
// core places them and shows what the core's StatisticsDialog tells it; the
// choice and Reset go straight back to it. Modal; Esc closes it as Close does.
class StatisticsForm : public QDialog
{
    Q_OBJECT

public:
    StatisticsForm(
        settings::StoreProvider &store, int numColors, Prompter &prompter, QWidget *parent = nullptr);
    ~StatisticsForm() override;

    game::StatisticsDialog &dialog() { return m_dialog; }

    void ResetClick();
    void CloseClick();

    QComboBox *SizeChoice = nullptr;
    QPushButton *Reset = nullptr;
    QPushButton *Close = nullptr;

private:
    void showFigures(const game::statistics::Shown &shown);
    // Tells a screen reader the palette size the player chose.
    void tellChoice();

    Prompter &m_prompter;
    game::StatisticsDialog m_dialog;
    QLabel *m_sizeLabel = nullptr;
    QLabel *m_barsHeading = nullptr;
    std::array<QLabel *, game::statistics::FigureCount> m_figures{};
    std::array<StatisticsBar *, game::RowCount> m_bars{};
    // Made with the first choice told.
    std::unique_ptr<SpokenLines> m_spoken;
};
