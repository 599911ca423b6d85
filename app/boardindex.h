#pragma once

#include "game/boardnames.h"
#include "game/colorvalue.h"
#include "game/controls.h"
#include "game/controlslots.h"

#include <QHash>

#include <array>
#include <optional>

class Panel;

QT_BEGIN_NAMESPACE
class QAction;
class QLabel;
class QObject;
class QTimer;
class QWidget;
QT_END_NAMESPACE

// The board's widgets found by what they stand for, and back: each control of
// the game with the widget that shows it, the menu items, the cover and blink
// timers, the row groups of the marks and the client area that holds them.
// The window fills it as it builds the board; the window, the announcements
// and the accessibility classes read it.
class BoardIndex
{
public:
    void setClient(QWidget *client) { m_client = client; }
    QWidget *client() const { return m_client; }

    // Records the widget that shows `control`. Cells and the cover are
    // panels; mark cells, row labels, the pointer, the clock and the three
    // status panels are labels; the submit button is a push button.
    void add(game::Control control, QWidget *widget);
    void addMenuItem(game::Menu item, QAction *action);
    void addTimer(game::GameTimer timer, QTimer *qtimer);
    // The plain object that stands for a row of marks to assistive technology.
    void addMarksRow(int row, QObject *group);
    // The plain objects that stand for the clock bar and for the rows it
    // holds (game::BoardGroup).
    void addClockBar(QObject *bar, QObject *rows);

    QWidget *control(game::Control control) const;
    // The same, for a control known to be a panel or a label; anything else is a fault.
    Panel *panel(game::Control control) const;
    QLabel *label(game::Control control) const;
    QAction *menuItem(game::Menu item) const { return m_menuItems[static_cast<std::size_t>(item)]; }
    QTimer *timer(game::GameTimer timer) const { return m_timers[static_cast<std::size_t>(timer)]; }
    QObject *marksRow(int row) const { return m_marksRows[static_cast<std::size_t>(row - 1)]; }
    QObject *clockBar() const { return m_clockBar; }
    QObject *rows() const { return m_rows; }
    // The object that stands for the group, the row's marks for a row's marks.
    QObject *group(game::BoardGroup group, int row) const;

    // The control a widget of the board stands for, if any.
    std::optional<game::Control> controlOf(const QObject *object) const;
    // The row a row group of the marks stands for, if it is one.
    std::optional<int> marksRowOf(const QObject *object) const;
    // The group an object stands for, if it is one, with the row of a row's marks.
    struct GroupOf
    {
        game::BoardGroup group;
        int row;
    };
    std::optional<GroupOf> groupOf(const QObject *object) const;

    static bool isPanel(game::Control control);
    static bool isLabel(game::Control control);

private:
    QWidget *m_client = nullptr;
    game::ControlSlots<QWidget *> m_controls;
    std::array<QAction *, game::MenuCount> m_menuItems{};
    std::array<QTimer *, 3> m_timers{};
    std::array<QObject *, game::RowCount> m_marksRows{};
    QObject *m_clockBar = nullptr;
    QObject *m_rows = nullptr;
    QHash<const QObject *, game::Control> m_controlOf;
    QHash<const QObject *, int> m_rowOf;
};
