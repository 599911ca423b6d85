#pragma once

#include "game/statisticsdialog.h"
#include "windows/dialogparts.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <windows.h>

namespace settings {
class StoreProvider;
}

// The statistics dialog: the palette-size choice, the figures, the bars of
// the wins by rows used, Reset and Close. It makes the controls where the
// core places them and shows what the core's StatisticsDialog tells it; the
// choice and Reset go straight back to it. Each figure is a static control
// whose text is what it reads, and each bar an owner-drawn static whose
// text is its name, so a screen reader reads both as they stand. Esc and
// Enter close it as Close does.
class StatisticsForm : public DialogBase
{
public:
    // The Yes/No question before a reset, as a box owned by the dialog.
    using AskFunction = std::function<bool(HWND owner, const game::Question &question)>;

    StatisticsForm(settings::StoreProvider &store, int numColors, AskFunction ask);
    ~StatisticsForm() override;

    // Shows the dialog modally over `owner` and returns when it has closed.
    void ShowModal(HWND owner);
    // Shows it without a loop of its own (for tests, which pump the messages).
    HWND show(HWND owner);

    game::StatisticsDialog &dialog() { return m_dialog; }

    void ResetClick();
    void CloseClick();

    // A control by its name: "SizeLabel", "SizeChoice", a figure's name
    // ("Played", ...), "BarsHeading", "Bar1".."Bar12", "Reset", "Close"; or null.
    HWND control(std::string_view name) const;
    // The length of a bar as it is drawn, in pixels.
    int barLength(int rows) const;

private:
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void makeControls() override;
    void destroyControls() override;
    HWND firstFocus() const override { return m_sizeChoice; }
    void opened() override;
    void close() override;
    HWND makeControl(const wchar_t *className,
        std::string_view text,
        DWORD style,
        const game::statistics::Place &place,
        HFONT font,
        int id);
    void showFigures(const game::statistics::Shown &shown);
    void drawBar(const DRAWITEMSTRUCT &item) const;
    int textWidth(const std::wstring &text, HFONT font) const;

    game::StatisticsDialog m_dialog;
    AskFunction m_ask;
    HFONT m_font = nullptr;
    HFONT m_bold = nullptr;

    HWND m_sizeLabel = nullptr;
    HWND m_sizeChoice = nullptr;
    std::array<HWND, game::statistics::FigureCount> m_figures{};
    HWND m_barsHeading = nullptr;
    std::array<HWND, game::RowCount> m_bars{};
    HWND m_reset = nullptr;
    HWND m_close = nullptr;
};
