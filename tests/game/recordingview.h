#pragma once

#include "game/gameview.h"
#include "tests/support/faketime.h"

#include <QStringList>

#include <deque>
#include <functional>

// Writes down every call the game makes on its view, one line each, in the
// order they come, and answers questions from a script.
class RecordingView : public game::GameView
{
public:
    QStringList log;
    QStringList messages;
    std::deque<bool> answers; // answers to ask(), Yes when the script is empty

    void setEnabled(game::Control c, bool on) override { add(on ? "enable " : "disable ", c); }
    void setVisible(game::Control c, bool on) override { add(on ? "show " : "hide ", c); }
    void setColor(game::Control c, game::ColorValue v) override
    {
        add("color ", c, v == game::EmptyColor ? QStringLiteral("empty") : QString::number(v, 16));
    }
    void setBevelWidth(game::Control c, int w) override { add("bevel ", c, QString::number(w)); }
    void setSymbol(game::Control c, int symbol) override { add("symbol ", c, QString::number(symbol)); }
    void setFramed(game::Control c, bool on) override { add(on ? "frame " : "unframe ", c); }
    void setKeyFocus(game::Control c) override { add("focus ", c); }
    void setPicture(game::Control c, game::Mark m) override
    {
        static const char *names[] = {"empty", "RColPla", "RCol"};
        add("picture ", c, QLatin1String(names[static_cast<int>(m)]));
    }
    void setTop(game::Control c, int top) override { add("top ", c, QString::number(top)); }
    void setHeight(game::Control c, int h) override { add("height ", c, QString::number(h)); }
    void setText(game::Control c, const std::string &text) override
    {
        const QString name = c.kind == game::ControlKind::Points
            ? QStringLiteral("Points%1").arg(c.column)
            : QString::fromStdString(game::ControlName(c));
        record(QStringLiteral("text %1 '%2'").arg(name, QString::fromStdString(text)));
    }
    void setMenuEnabled(game::Menu m, bool on) override
    {
        record(QStringLiteral("%1 %2").arg(
            on ? "enable" : "disable", QString::fromStdString(game::MenuName(m))));
    }
    void setMenuChecked(game::Menu m, bool on) override
    {
        record(
            QStringLiteral("%1 %2").arg(on ? "check" : "uncheck", QString::fromStdString(game::MenuName(m))));
    }
    void setTimerRunning(game::GameTimer t, bool on) override
    {
        static const char *names[] = {"Hider", "Shower", "Timer1"};
        record(
            QStringLiteral("timer %1 %2").arg(QLatin1String(names[static_cast<int>(t)]), on ? "on" : "off"));
    }
    void tell(const std::string &text) override { message(QString::fromStdString(text)); }
    void tellBeside(const std::string &text, game::Control c) override
    {
        message(QString::fromStdString(text) + " @" + QString::fromStdString(game::ControlName(c)));
    }
    bool ask(const game::Question &q) override
    {
        message(QStringLiteral("ask [%1] %2")
                    .arg(QString::fromStdString(q.caption), QString::fromStdString(q.text)));
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void reportError(const std::string &text) override { message("error " + QString::fromStdString(text)); }
    // A line for assistive technology: in the log as "say ...", among the
    // calls it comes between, and on its own in `said`.
    QStringList said;
    void announce(const std::string &text) override
    {
        said << QString::fromStdString(text);
        record("say " + said.last());
    }

    // Runs while a modal box is up, as the window's timers do.
    std::function<void()> whileBoxIsOpen;
    // Runs after each call has been written down, with the line just written:
    // a test can look at the game as the view sees it at every step.
    std::function<void(const QString &)> afterEachCall;

    void clear()
    {
        log.clear();
        messages.clear();
        said.clear();
    }

    // The position of the first line at or after `from` equal to `line`, or -1.
    int find(const QString &line, int from = 0) const { return static_cast<int>(log.indexOf(line, from)); }

    // True when the lines appear in the log in this order (others may come between).
    bool inOrder(const QStringList &lines) const
    {
        int at = 0;
        for (const QString &line : lines) {
            at = find(line, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }

private:
    void add(const char *verb, game::Control c, const QString &value = {})
    {
        QString line = QLatin1String(verb) + QString::fromStdString(game::ControlName(c));
        if (!value.isEmpty())
            line += QLatin1Char(' ') + value;
        record(line);
    }
    void record(const QString &line)
    {
        log << line;
        if (afterEachCall)
            afterEachCall(line);
    }
    void message(const QString &text)
    {
        messages << text;
        record("box " + text);
        if (whileBoxIsOpen)
            whileBoxIsOpen();
    }
};
