#pragma once

#include "about/core/activebutton.h"

#include <QFrame>
#include <QString>

class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// The Qt skin of the flat link button: it turns Qt's mouse, key and focus
// events into calls of the shared behaviour (about::ActiveButton) and paints
// the bevel that behaviour asks for. It reaches the focus only through Tab or
// the behaviour's handlers (a press takes the focus in the mouse-down handler,
// not by Qt's click focus), so a form that replaces mouse-down also decides
// about focus.
class TActiveButton : public QFrame, private about::ActiveButtonHost
{
    Q_OBJECT
    Q_PROPERTY(int BWidthActive READ BWidthActive WRITE setBWidthActive)
    Q_PROPERTY(int BWidthInActive READ BWidthInActive WRITE setBWidthInActive)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    using PanelBevel = about::PanelBevel;

    explicit TActiveButton(QWidget *parent = nullptr);

    // The behaviour, for the handlers a form replaces.
    about::ActiveButton &behaviour() { return m_behaviour; }

    int BWidthActive() const { return m_behaviour.BWidthActive(); }
    void setBWidthActive(int width) { m_behaviour.setBWidthActive(width); }
    int BWidthInActive() const { return m_behaviour.BWidthInActive(); }
    void setBWidthInActive(int width) { m_behaviour.setBWidthInActive(width); }
    PanelBevel BevelOuterInActive() const { return m_behaviour.BevelOuterInActive(); }
    void setBevelOuterInActive(PanelBevel bevel) { m_behaviour.setBevelOuterInActive(bevel); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    int bevelWidth() const { return m_behaviour.bevelWidth(); }
    PanelBevel bevelOuter() const { return m_behaviour.bevelOuter(); }

    static bool isPressed() { return about::ActiveButton::isPressed(); }
    static void resetPressed() { about::ActiveButton::resetPressed(); }

    void setOnClick(about::ActiveButton::Handler handler) { m_behaviour.setOnClick(std::move(handler)); }
    void Click() { m_behaviour.Click(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool focused() const override { return hasFocus(); }
    bool canTakeFocus() const override;
    void takeFocus() override;
    void lookChanged() override { update(); }

    bool formHasDefaultButton() const;

    about::ActiveButton m_behaviour;
    QString m_caption;
};
