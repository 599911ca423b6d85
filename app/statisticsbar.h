#pragma once

#include "game/statisticsdialog.h"

#include <QLabel>

// One bar of the statistics' wins by rows used: the row count, then a bar
// as long as the core says with the number of wins written at its end. It
// is a label to assistive technology, named as the core names the bar.
class StatisticsBar : public QLabel
{
    Q_OBJECT

public:
    StatisticsBar(int rows, QWidget *parent = nullptr);

    void setBar(const game::statistics::Bar &bar, std::int64_t mostWins);
    // The bar's length in the widget's pixels, as drawn.
    int barLength() const;
    bool isLast() const { return m_bar.last; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int fullLength() const;
    // The wins on the bar are written in bold, white on its colour.
    QFont numberFont() const;

    int m_rows;
    game::statistics::Bar m_bar;
    std::int64_t m_mostWins = 0;
};
