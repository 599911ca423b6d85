#pragma once

#include "game/colorvalue.h"

#include <QWidget>

// A flat coloured box with a raised bevel and an optional centred caption:
// the guess cells, the code cells, the palette cells and the cover. A cell
// without a colour (EmptyColor) shows the system's button colour, so it
// follows the desktop theme.
class Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Panel(QWidget *parent = nullptr);

    game::ColorValue colorValue() const { return m_color; }
    void setColorValue(game::ColorValue color);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The symbol drawn over the colour, 1..12, or 0 for none.
    int symbol() const { return m_symbol; }
    void setSymbol(int symbol);

    // The colour a ColorValue (0x00BBGGRR) stands for on screen.
    static QColor toColor(game::ColorValue value, const QPalette &palette);
    // The plain ColorValue of a colour on screen, its alpha left out.
    static game::ColorValue toValue(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    game::ColorValue m_color = game::EmptyColor;
    int m_bevelWidth = 1;
    int m_symbol = 0;
    QString m_caption;
};
