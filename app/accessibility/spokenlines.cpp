#include "app/accessibility/spokenlines.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

// The object behind one line.
class SpokenLines::Line : public QObject
{
public:
    explicit Line(QWidget *owner)
        : QObject(owner)
        , window(owner)
    {
        setObjectName(QStringLiteral("SpokenLine"));
    }
    QWidget *const window;
    QString text;
};

// Its interface, registered by hand: no factory knows a plain object.
class SpokenLines::LineAccessible : public QAccessibleObject
{
public:
    explicit LineAccessible(Line *line)
        : QAccessibleObject(line)
        , m_line(line)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_line->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_line->window);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    Line *m_line;
};

SpokenLines::SpokenLines(QWidget *window)
{
    for (Line *&line : m_lines)
        line = new Line(window);
}

SpokenLines::~SpokenLines() = default;

void SpokenLines::say(const QString &text)
{
    Line *line = m_lines[m_next];
    m_next = (m_next + 1) % m_lines.size();
    line->text = text;
    // The event goes nowhere while nobody listens; the interface, built once
    // for each of the eight, is there for whoever asks.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(line);
    if (!iface) {
        iface = new LineAccessible(line);
        QAccessible::registerAccessibleInterface(iface);
    }
    QAccessibleEvent event(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
