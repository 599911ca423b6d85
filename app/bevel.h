#pragma once

#include <QWidget>

// A lowered frame that only decorates the board: a box round a group of
// controls, or a line along its top edge between two rows of marks.
class Bevel : public QWidget
{
    Q_OBJECT

public:
    enum class Shape { Box, TopLine };

    explicit Bevel(Shape shape, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
};
