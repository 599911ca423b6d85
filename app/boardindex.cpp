#include "app/boardindex.h"

#include "app/panel.h"

#include <QLabel>
#include <QPushButton>

using game::Control;
using game::ControlKind;

namespace {

std::size_t at(int n)
{
    return static_cast<std::size_t>(n - 1);
}

} // namespace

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
        return c.column >= 1;
    default:
        return false;
    }
}

QWidget *const &BoardIndex::slot(Control c) const
{
    switch (c.kind) {
    case ControlKind::GuessCell:
        return m_guessCells[at(c.row)][at(c.column)];
    case ControlKind::CodeCell:
        return m_codeCells[at(c.column)];
    case ControlKind::PaletteCell:
        return m_paletteCells[at(c.column)];
    case ControlKind::FeedbackCell:
        return m_feedbackCells[at(c.row)][at(c.column)];
    case ControlKind::RowLabel:
        return m_rowLabels[at(c.row)];
    case ControlKind::Cover:
        return m_cover;
    case ControlKind::Pointer:
        return m_pointer;
    case ControlKind::Move:
        return m_move;
    case ControlKind::Timecounter:
        return m_timecounter;
    case ControlKind::Points:
        return m_points[static_cast<std::size_t>(c.column)];
    }
    Q_UNREACHABLE();
}

QWidget *&BoardIndex::slot(Control c)
{
    return const_cast<QWidget *&>(std::as_const(*this).slot(c));
}

void BoardIndex::add(Control c, QWidget *widget)
{
    Q_ASSERT(!isPanel(c) || qobject_cast<Panel *>(widget));
    Q_ASSERT(!isLabel(c) || qobject_cast<QLabel *>(widget));
    Q_ASSERT(c.kind != ControlKind::Move || qobject_cast<QPushButton *>(widget));
    slot(c) = widget;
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

QWidget *BoardIndex::control(Control c) const
{
    return slot(c);
}

Panel *BoardIndex::panel(Control c) const
{
    Q_ASSERT(isPanel(c));
    return static_cast<Panel *>(slot(c));
}

QLabel *BoardIndex::label(Control c) const
{
    Q_ASSERT(isLabel(c));
    return static_cast<QLabel *>(slot(c));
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
