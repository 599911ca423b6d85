/*
 * Turns the state of the board into phrases for assistive technology, storing nothing between
 * calls. controlName switches on the kind of control and takes its words from helpers: colorWord
 * for colours, markWord for marks, coverState and statusName for what the form's timers and labels
 * show. The colour of a code cell passes through codeRevealed first, so that it is not spoken
 * while a game runs. marksRowName instead sums up a whole row, giving counts without positions.
 */
#include "app/boardnames.h"

#include "app/tform1.h"
#include "game/boardgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>

using game::Control;
using game::ControlKind;

namespace boardnames {

namespace {

// Paired with game::Palette by index, so a change of order there needs the same change here. A
// word too few would still compile and leave a null pointer at the end.
constexpr std::array<const char *, game::PaletteSize> PaletteWords = {"pink",
    "violet",
    "blue",
    "pale cyan",
    "green",
    "lime",
    "yellow",
    "olive gold",
    "orange",
    "dark orange",
    "red",
    "near black"};

QString markWord(game::Mark mark)
{
    switch (mark) {
    case game::Mark::RColPla:
        return QStringLiteral("black");
    case game::Mark::RCol:
        return QStringLiteral("white");
    case game::Mark::Empty:
        break;
    }
    return QStringLiteral("empty");
}

QString coverState(const TForm1 &form)
{
    // The timers are asked before the height: a cover on its way down would otherwise pass for an
    // open one until it reached its closed height.
    if (form.Hider->isActive())
        return QStringLiteral("closing");
    if (form.Shower->isActive())
        return QStringLiteral("opening");
    return form.game().coverHeight() >= game::layout::CoverClosedHeight ? QStringLiteral("closed")
                                                                        : QStringLiteral("open");
}

QString statusName(const TForm1 &form, int panel)
{
    static constexpr std::array<const char *, 3> Titles = {"Score", "Last score", "Record"};
    const QString text = static_cast<const QLabel *>(form.control(game::StatusPanel(panel)))->text();
    // A blank label would give the listener nothing, so its title stands in: a blank panel 2 reads
    // "Last score: none".
    if (!text.trimmed().isEmpty())
        return text;
    return QStringLiteral("%1: none").arg(QLatin1String(Titles[static_cast<std::size_t>(panel - 1)]));
}

} // namespace

// The special values frame the palette search: EmptyColor is tested before it and 0 after it. For
// a colour outside the palette the lowest byte is written first, so 0xC08040 reads "colour
// #4080c0".
QString colorWord(game::ColorValue color)
{
    if (color == game::EmptyColor)
        return QStringLiteral("empty");
    for (std::size_t i = 0; i < game::Palette.size(); ++i) {
        if (game::Palette[i] == color)
            return QLatin1String(PaletteWords[i]);
    }
    if (color == 0)
        return QStringLiteral("black");
    // No cell of the game ever holds another colour; say what it is all the same.
    return QStringLiteral("colour #%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

bool codeRevealed(const TForm1 &form)
{
    // A new game enables "Give up" first, then starts closing the cover, and
    // restarts the clock last; the end of a game stops the clock and then
    // opens the cover. A pause leaves the clock's state set and "Give up" off.
    const game::Game &g = form.game();
    // All three must hold: a running game fails on the menu item, a pause on the clock state, a
    // closing cover on Hider. Shower is not asked, so the code can be read while the cover is
    // still opening.
    return !g.isMenuEnabled(game::Menu::Giveup1) && g.ClockState() == 0 && !form.Hider->isActive();
}

QString controlName(const TForm1 &form, Control c)
{
    const game::Game &g = form.game();
    switch (c.kind) {
    case ControlKind::GuessCell:
        return QStringLiteral("Row %1, cell %2: %3").arg(c.row).arg(c.column).arg(colorWord(g.color(c)));
    case ControlKind::CodeCell:
        return QStringLiteral("Code cell %1: %2")
            .arg(c.column)
            .arg(codeRevealed(form) ? colorWord(g.color(c)) : QStringLiteral("hidden"));
    case ControlKind::PaletteCell: {
        // Columns count from 1 and the palette from 0: column 3 is Palette[2], "blue".
        const game::ColorValue color = game::Palette[static_cast<std::size_t>(c.column - 1)];
        return QStringLiteral("Palette colour %1: %2%3")
            .arg(c.column)
            .arg(colorWord(color), g.SelectedColor() == color ? QStringLiteral(", picked") : QString());
    }
    case ControlKind::FeedbackCell:
        return QStringLiteral("Row %1, mark %2: %3").arg(c.row).arg(c.column).arg(markWord(g.picture(c)));
    case ControlKind::RowLabel:
        return QStringLiteral("Row %1").arg(c.row);
    case ControlKind::Cover:
        return QStringLiteral("Cover: %1").arg(coverState(form));
    case ControlKind::Pointer:
        // The pointer and the submit button stand for the row in play, so the row comes from the
        // game and not from the control.
        return QStringLiteral("Pointer at row %1").arg(g.CurrentRow());
    case ControlKind::Move:
        return QStringLiteral("Check row %1").arg(g.CurrentRow());
    case ControlKind::Timecounter:
        return QStringLiteral("Time %1").arg(form.Timecounter->text());
    case ControlKind::Points:
        // One kind covers both the status panels, from column 1 up, and the area that holds them,
        // below 1.
        return c.column >= 1 ? statusName(form, c.column) : QStringLiteral("Scores");
    }
    return {};
}

QString marksRowName(const TForm1 &form, int row)
{
    // A row's number is shown exactly when the row has been checked.
    if (!form.game().isVisible(game::RowLabel(row)))
        return QStringLiteral("Row %1 marks: not checked").arg(row);
    int black = 0;
    int white = 0;
    for (int c = 1; c <= game::ColumnCount; ++c) {
        const game::Mark mark = form.game().picture(game::FeedbackCell(row, c));
        black += mark == game::Mark::RColPla ? 1 : 0;
        white += mark == game::Mark::RCol ? 1 : 0;
    }
    // A checked row without marks says "none", which keeps it apart from a row still "not
    // checked".
    if (black == 0 && white == 0)
        return QStringLiteral("Row %1 marks: none").arg(row);
    // A count of zero is left out: two black and no white in row 3 give "Row 3 marks: 2 black".
    QStringList parts;
    if (black > 0)
        parts << QStringLiteral("%1 black").arg(black);
    if (white > 0)
        parts << QStringLiteral("%1 white").arg(white);
    return QStringLiteral("Row %1 marks: %2").arg(row).arg(parts.join(QStringLiteral(", ")));
}

} // namespace boardnames
