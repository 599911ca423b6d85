#pragma once

#include <QLabel>

// A label that shows a picture in its top left corner: the feedback cells.
// It is a plain QLabel to everything that reads it; it only paints its
// picture directly, leaving out the label's frame (it has none) and the
// rest of its general drawing, which costs several times the picture itself
// for sixty small cells.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
