/*
 * Maps the core's controls, menu items, timers and groups to the Qt objects that stand for them,
 * and controls and groups back again. The add methods fill it while the window is built, writing
 * both directions together where there are two; a lookup by object gives nullopt for one that was
 * not added. Typed access through panel and label rests on the kind checks made in add.
 */
#include "app/boardindex.h"

#include "app/panel.h"

#include <QLabel>
#include <QPushButton>

using game::Control;
using game::ControlKind;

namespace {

// Rows count from 1 and the array from 0, so row 3 is entry 2. Row 0 would wrap round to a huge
// index, so n must be at least 1.
std::size_t at(int n)
{
    return static_cast<std::size_t>(n - 1);
}

} // namespace

// Has to agree with the widgets the board is built from: a kind listed here must be added as a
// Panel, since panel casts on the strength of it.
bool BoardIndex::isPanel(Control c)
{
    switch (c.kind) {
    case ControlKind::GuessCell:
    case ControlKind::CodeCell:
    case ControlKind::PaletteCell:
    case ControlKind::Cover:
        return true;
    default:
        return false;
    }
}

bool BoardIndex::isLabel(Control c)
{
    switch (c.kind) {
    case ControlKind::FeedbackCell:
    case ControlKind::RowLabel:
    case ControlKind::Pointer:
    case ControlKind::Timecounter:
        return true;
    case ControlKind::Points:
        // Column 0 is the plain widget that holds the status panels; the labels start at column 1.
        return c.column >= 1;
    default:
        return false;
    }
}

void BoardIndex::add(Control c, QWidget *widget)
{
    // The type is checked on the way in because panel and label cast without looking. Release
    // builds drop these asserts, so the caller must still pass the right widget.
    Q_ASSERT(!isPanel(c) || qobject_cast<Panel *>(widget));
    Q_ASSERT(!isLabel(c) || qobject_cast<QLabel *>(widget));
    Q_ASSERT(c.kind != ControlKind::Move || qobject_cast<QPushButton *>(widget));
    m_controls[c] = widget;
    m_controlOf.insert(widget, c);
}

void BoardIndex::addMenuItem(game::Menu item, QAction *action)
{
    m_menuItems[static_cast<std::size_t>(item)] = action;
}

void BoardIndex::addTimer(game::GameTimer timer, QTimer *qtimer)
{
    m_timers[static_cast<std::size_t>(timer)] = qtimer;
}

void BoardIndex::addMarksRow(int row, QObject *group)
{
    m_marksRows[at(row)] = group;
    m_rowOf.insert(group, row);
}

void BoardIndex::addClockBar(QObject *bar, QObject *rows)
{
    m_clockBar = bar;
    m_rows = rows;
}

QObject *BoardIndex::group(game::BoardGroup group, int row) const
{
    switch (group) {
    case game::BoardGroup::ClockBar:
        return m_clockBar;
    case game::BoardGroup::Rows:
        return m_rows;
    case game::BoardGroup::MarksRow:
        break;
    }
    // Only this group has one object per row; the other two ignore the row.
    return marksRow(row);
}

QWidget *BoardIndex::control(Control c) const
{
    return m_controls[c];
}

Panel *BoardIndex::panel(Control c) const
{
    Q_ASSERT(isPanel(c));
    return static_cast<Panel *>(m_controls[c]);
}

QLabel *BoardIndex::label(Control c) const
{
    Q_ASSERT(isLabel(c));
    return static_cast<QLabel *>(m_controls[c]);
}

std::optional<Control> BoardIndex::controlOf(const QObject *object) const
{
    if (const auto found = m_controlOf.constFind(object); found != m_controlOf.constEnd())
        return *found;
    return std::nullopt;
}

std::optional<int> BoardIndex::marksRowOf(const QObject *object) const
{
    if (const auto found = m_rowOf.constFind(object); found != m_rowOf.constEnd())
        return *found;
    return std::nullopt;
}

std::optional<BoardIndex::GroupOf> BoardIndex::groupOf(const QObject *object) const
{
    // Null is turned away first, or it would match a bar or rows pointer that is itself null.
    if (!object)
        return std::nullopt;
    if (object == m_clockBar)
        return GroupOf{game::BoardGroup::ClockBar, 0};
    if (object == m_rows)
        return GroupOf{game::BoardGroup::Rows, 0};
    if (const std::optional<int> row = marksRowOf(object))
        return GroupOf{game::BoardGroup::MarksRow, *row};
    return std::nullopt;
}
