/*
 * Keeps one handle per control in fixed arrays, so that a front end can go from a control to its
 * widget by plain indexing. Both subscript operators go through one switch, which picks the array
 * by kind and turns the 1-based row and column into 0-based indices. A reference it returns stays
 * valid as long as the container does.
 */
#pragma once

#include "game/colorvalue.h"
#include "game/controls.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace game {

// One slot per control of the board, found by the control it stands for: how
// a front end keeps the widget or window that shows each control. The status
// bar itself is `StatusPanel(0)`, its three panels 1..3.
template <typename Handle> class ControlSlots
{
public:
    Handle &operator[](Control control) { return slot(*this, control); }
    const Handle &operator[](Control control) const { return slot(*this, control); }

private:
    // Self is deduced as const or not, so the same switch gives a read-only or a writable
    // reference.
    template <typename Self> static auto &slot(Self &self, Control c)
    {
        switch (c.kind) {
        case ControlKind::GuessCell:
            return self.m_guessCells[at(c.row, RowCount)][at(c.column, ColumnCount)];
        case ControlKind::CodeCell:
            return self.m_codeCells[at(c.column, ColumnCount)];
        case ControlKind::PaletteCell:
            return self.m_paletteCells[at(c.column, PaletteSize)];
        case ControlKind::FeedbackCell:
            return self.m_feedbackCells[at(c.row, RowCount)][at(c.column, ColumnCount)];
        case ControlKind::RowLabel:
            return self.m_rowLabels[at(c.row, RowCount)];
        case ControlKind::Cover:
            return self.m_cover;
        case ControlKind::Pointer:
            return self.m_pointer;
        case ControlKind::Move:
            return self.m_move;
        case ControlKind::Timecounter:
            return self.m_timecounter;
        case ControlKind::Points:
            // Panels count from 0, so one is added to fit the 1-based check: panel 0 lands in slot
            // 0, panel 3 in slot 3.
            return self.m_points[static_cast<std::size_t>(at(c.column + 1, 4))];
        }
        assert(false && "not a control of the board");
        return self.m_cover;
    }

    static std::size_t at(int n, int count)
    {
        // The range is checked in debug builds alone; without asserts a 0 would wrap round to a
        // huge index.
        assert(n >= 1 && n <= count);
        (void)count;
        return static_cast<std::size_t>(n - 1);
    }

    // The braces value-initialise the slots, so pointer handles start out null.
    std::array<std::array<Handle, ColumnCount>, RowCount> m_guessCells{};
    std::array<std::array<Handle, ColumnCount>, RowCount> m_feedbackCells{};
    std::array<Handle, ColumnCount> m_codeCells{};
    std::array<Handle, PaletteSize> m_paletteCells{};
    std::array<Handle, RowCount> m_rowLabels{};
    std::array<Handle, 4> m_points{};
    Handle m_cover{};
    Handle m_pointer{};
    Handle m_move{};
    Handle m_timecounter{};
};

} // namespace game
