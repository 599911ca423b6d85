#pragma once

#include <QObject>
#include <QString>

#include <array>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Lines for a screen reader to speak that belong to no control: each is a
// notification, an object of assistive technology's tree (a child of the
// window named "SpokenLine") that shows with the line as its name, and a
// screen reader says a notification as it shows. Nothing is drawn for it.
// A reader asks for the name a moment after the event, so each line has an
// object of its own, reused only after the seven lines after it.
class SpokenLines
{
public:
    // The lines are parts of `window` to assistive technology.
    explicit SpokenLines(QWidget *window);
    ~SpokenLines();
    SpokenLines(const SpokenLines &) = delete;
    SpokenLines &operator=(const SpokenLines &) = delete;

    void say(const QString &line);

private:
    class Line;
    class LineAccessible;
    std::array<Line *, 8> m_lines{};
    std::size_t m_next = 0;
};
