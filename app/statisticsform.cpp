/*
 * Builds the statistics dialog's controls at the places the core gives and wires them to m_dialog,
 * which answers through two callbacks: showFigures fills the controls and the prompter puts the
 * questions. A newly picked size goes to SizeChoiceChange and is then spoken by tellChoice. The
 * controls are made first, then FormShow runs, and the signals are connected last. That way
 * showFigures finds its pointers set, and what it shows during FormShow sets off no handler.
 */
#include "app/statisticsform.h"

#include "app/accessibility/choiceaccessible.h"
#include "app/accessibility/spokenlines.h"
#include "app/dialogplaces.h"
#include "app/prompter.h"
#include "app/statisticsbar.h"
#include "game/gameview.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace st = game::statistics;

StatisticsForm::StatisticsForm(
    settings::StoreProvider &store, int numColors, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_dialog(
          store,
          numColors,
          [this](const st::Shown &shown) { showFigures(shown); },
          [this](const game::Question &question) {
              return m_prompter.ask(QString::fromStdString(question.text),
                  QString::fromStdString(question.caption),
                  question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
          })
{
    setObjectName(QStringLiteral("StatisticsForm"));
    setWindowTitle(qs(st::Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Pixel sizes keep the texts inside their fixed places whatever the screen's dpi.
    QFont face = QApplication::font();
    face.setPixelSize(st::FontPixels);
    setFont(face);
    setFixedSize(st::ClientWidth, st::ClientHeight);

    // A screen reader tells the palette size chosen, not only the label.
    ChoiceAccessible::install();
    m_sizeLabel = new QLabel(qs(st::SizeLabelText), this);
    m_sizeLabel->setObjectName(QStringLiteral("SizeLabel"));
    m_sizeLabel->setGeometry(rectOf(st::SizeLabel));
    SizeChoice = new QComboBox(this);
    SizeChoice->setObjectName(QStringLiteral("SizeChoice"));
    SizeChoice->setGeometry(rectOf(st::SizeChoice));
    for (std::string_view text : st::ChoiceTexts)
        SizeChoice->addItem(qs(text));
    m_sizeLabel->setBuddy(SizeChoice);

    // Label f serves the figure whose enum value is f, and showFigures reads shown.figures by the
    // same index, so the enum values must run from 0 without gaps.
    for (int f = 0; f < st::FigureCount; ++f) {
        const auto figure = static_cast<st::Figure>(f);
        auto *label = new QLabel(this);
        label->setObjectName(qs(st::FigureName(figure)));
        label->setGeometry(rectOf(st::FigurePlace(figure)));
        m_figures[static_cast<std::size_t>(f)] = label;
    }

    m_barsHeading = new QLabel(qs(st::BarsHeadingText), this);
    m_barsHeading->setObjectName(QStringLiteral("BarsHeading"));
    m_barsHeading->setGeometry(rectOf(st::BarsHeading));
    QFont heading = face;
    heading.setBold(true);
    m_barsHeading->setFont(heading);
    for (int r = 1; r <= game::RowCount; ++r) {
        auto *bar = new StatisticsBar(r, this);
        bar->setGeometry(rectOf(st::BarPlace(r)));
        // Rows count from 1 and the array from 0: the bar of row 1 sits at index 0, where
        // showFigures pairs it with shown.bars[0].
        m_bars[static_cast<std::size_t>(r - 1)] = bar;
    }

    Reset = new QPushButton(qs(st::ResetText), this);
    Reset->setObjectName(QStringLiteral("Reset"));
    Reset->setGeometry(rectOf(st::ResetButton));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter with
    // the focus on Reset would press it instead of Close.
    Reset->setAutoDefault(false);
    Close = new QPushButton(qs(st::CloseText), this);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setGeometry(rectOf(st::CloseButton));
    Close->setDefault(true);

    const auto stop = [this](st::Stop which) -> QWidget * {
        switch (which) {
        case st::Stop::Sizes:
            return SizeChoice;
        case st::Stop::Reset:
            return Reset;
        case st::Stop::Close:
            break;
        }
        return Close;
    };
    // Each step links a stop to the one before it, so the loop starts at 1: three stops would make
    // two links.
    for (std::size_t i = 1; i < st::TabOrder.size(); ++i)
        setTabOrder(stop(st::TabOrder[i - 1]), stop(st::TabOrder[i]));

    m_dialog.FormShow();
    connect(SizeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no entry is chosen. An index the dialog already holds can be the echo of
        // showFigures setting the box, and is neither passed back nor spoken.
        if (index >= 0 && index != m_dialog.choice()) {
            m_dialog.SizeChoiceChange(index);
            tellChoice();
        }
    });
    connect(Reset, &QPushButton::clicked, this, &StatisticsForm::ResetClick);
    connect(Close, &QPushButton::clicked, this, &StatisticsForm::CloseClick);
    SizeChoice->setFocus();
}

// Defined here because the header only forward-declares SpokenLines, and the unique_ptr needs the
// complete type to delete it.
StatisticsForm::~StatisticsForm() = default;

void StatisticsForm::tellChoice()
{
    // The toolkit tells a screen reader of a new choice only by events it
    // cannot read the choice from; the choice is said as a line of its own,
    // with the label, as the focus coming to the box says it.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(m_sizeLabel);
    if (!label)
        return;
    if (!m_spoken)
        m_spoken = std::make_unique<SpokenLines>(this);
    m_spoken->say(label->text(QAccessible::Name) + QLatin1Char(' ') + SizeChoice->currentText());
}

void StatisticsForm::ResetClick()
{
    m_dialog.ResetClick();
}

void StatisticsForm::CloseClick()
{
    // Ends the exec() in TForm1::openStatistics, which ignores the result, so Esc's rejection has
    // the same effect there.
    accept();
}

void StatisticsForm::showFigures(const st::Shown &shown)
{
    if (SizeChoice->currentIndex() != shown.choice)
        SizeChoice->setCurrentIndex(shown.choice);
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        m_figures[f]->setText(QString::fromStdString(shown.figures[f]));
    // The bars all get the same mostWins, so their lengths share one scale.
    for (std::size_t r = 0; r < m_bars.size(); ++r)
        m_bars[r]->setBar(shown.bars[r], shown.mostWins);
}
