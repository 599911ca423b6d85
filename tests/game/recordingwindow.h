#pragma once

#include "game/windowflows.h"
#include "tests/game/recordingview.h"

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

// The window's side of its flows, written down in the log of the game's
// recording view as "window ..." lines, so one log shows the order of the
// game's calls and the window's.
class RecordingWindow : public game::FlowWindow
{
public:
    explicit RecordingWindow(RecordingView &view)
        : m_view(view)
    {
    }

    std::array<bool, game::WindowTimerCount> running{};
    bool input = true;
    int height = 420;
    // The About dialog's close, as the dialog would call it.
    std::function<void()> aboutClosed;
    // Runs inside each roll step, as the event loop a step runs may fire timers.
    std::function<void(int)> duringRollStep;
    // Runs while the statistics dialog is open.
    std::function<void()> whileStatisticsOpen;

    void setTimerRunning(game::WindowTimer t, bool on) override
    {
        running[static_cast<std::size_t>(t)] = on;
        add(QStringLiteral("timer %1 %2").arg(QLatin1String(game::TimerSpecOf(t).name), on ? "on" : "off"));
    }
    bool isTimerRunning(game::WindowTimer t) const override { return running[static_cast<std::size_t>(t)]; }
    bool takesInput() const override { return input; }
    int outerHeight() const override { return height; }
    void showRollStep(int outer) override
    {
        add(QStringLiteral("roll %1").arg(outer));
        if (duringRollStep)
            duringRollStep(outer);
    }
    void centre() override { add("centre"); }
    void closeWindow() override { add("close"); }
    void enableWindow() override { add("enable"); }
    void tell(const std::string &text) override { m_view.tell(text); }
    bool ask(const game::Question &q) override { return m_view.ask(q); }
    void openAbout(std::function<void()> closed) override
    {
        add("about");
        aboutClosed = std::move(closed);
    }
    void openStatistics(int numColors) override
    {
        add(QStringLiteral("statistics %1").arg(numColors));
        if (whileStatisticsOpen)
            whileStatisticsOpen();
    }
    void openReviewDialog() override
    {
        reviewOpen = true;
        add("open review");
    }
    void showReviewLines(const std::vector<std::string> &lines) override
    {
        add(QStringLiteral("review lines %1").arg(lines.size()));
    }
    void closeReviewDialog() override
    {
        reviewOpen = false;
        add("close review");
    }
    bool reviewDialogOpen() const override { return reviewOpen; }
    // On the review's worker: only noted, for the test to take on its own thread.
    void postReviewReady(unsigned run) override
    {
        const std::lock_guard<std::mutex> lock(m_posted);
        postedRun = run;
    }
    std::optional<unsigned> takePostedRun()
    {
        const std::lock_guard<std::mutex> lock(m_posted);
        return std::exchange(postedRun, std::nullopt);
    }
    bool reviewOpen = false;
    void pickColor(int paletteIndex) override { add(QStringLiteral("pick %1").arg(paletteIndex)); }
    void clickMove() override { add("click Move"); }

private:
    void add(const QString &line) { m_view.log << "window " + line; }

    RecordingView &m_view;
    std::mutex m_posted;
    std::optional<unsigned> postedRun;
};
