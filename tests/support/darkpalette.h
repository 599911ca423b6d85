#pragma once

#include <QColor>
#include <QPalette>

// A dark desktop theme, for the tests that check the board reads on one.
inline QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Button, QColor(0x40, 0x40, 0x48));
    p.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    p.setColor(QPalette::Light, QColor(0x60, 0x60, 0x68));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    return p;
}
