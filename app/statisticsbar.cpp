/*
 * Draws one row of a bar chart: the row's number in a fixed column, then a gap, then a filled bar
 * with bold text at its right end. setBar() stores the data and asks for a repaint. The length is
 * worked out again at each paint from the current width and font, so a resize needs no new call.
 */
#include "app/statisticsbar.h"

#include "app/panel.h"

#include <QPainter>

namespace st = game::statistics;

StatisticsBar::StatisticsBar(int rows, QWidget *parent)
    : QLabel(parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("Bar%1").arg(rows));
}

void StatisticsBar::setBar(const st::Bar &bar, std::int64_t mostWins)
{
    m_bar = bar;
    m_mostWins = mostWins;
    // The label's own text is never drawn; it is what a screen reader reads.
    setText(QString::fromStdString(bar.name));
    setAccessibleName(QString::fromStdString(bar.name));
    update();
}

int StatisticsBar::fullLength() const
{
    // Negative when the label is narrower than the number column and gap; BarLengthFor() is given
    // it as it is.
    return width() - st::BarNumberWidth - st::BarGap;
}

QFont StatisticsBar::numberFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

int StatisticsBar::barLength() const
{
    // Measured in the bold font paintEvent() draws the text with, as the regular font's widths can
    // differ.
    const int textLength = QFontMetrics(numberFont()).horizontalAdvance(QString::fromStdString(m_bar.text));
    return st::BarLengthFor(m_bar, m_mostWins, fullLength(), textLength);
}

void StatisticsBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect number(0, 0, st::BarNumberWidth, height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(m_rows));

    const QRect bar(st::BarNumberWidth + st::BarGap, 0, barLength(), height());
    painter.fillRect(bar, Panel::toColor(m_bar.last ? st::LastBarColor : st::BarColor, palette()));
    painter.setPen(Panel::toColor(st::BarTextColor, palette()));
    painter.setFont(numberFont());
    painter.drawText(bar.adjusted(st::BarTextMargin, 0, -st::BarTextMargin, 0),
        Qt::AlignRight | Qt::AlignVCenter,
        QString::fromStdString(m_bar.text));
}
