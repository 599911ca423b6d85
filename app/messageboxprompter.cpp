#include "app/messageboxprompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// The game's texts separate their lines with a carriage return; the box wants line feeds.
QString displayText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void placeAt(QMessageBox &box, QPoint at)
{
    box.adjustSize();
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize size = box.sizeHint();
    const int x = at.x() >= 0 ? at.x() : area.x() + (area.width() - size.width()) / 2;
    const int y = at.y() >= 0 ? at.y() : area.y() + (area.height() - size.height()) / 2;
    box.move(x, y);
}

} // namespace

void MessageBoxPrompter::tell(const QString &text, std::optional<QPoint> at)
{
    QMessageBox box(
        QMessageBox::NoIcon, QApplication::applicationName(), displayText(text), QMessageBox::Ok, m_parent);
    if (at)
        placeAt(box, *at);
    box.exec();
}

bool MessageBoxPrompter::ask(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
        caption,
        displayText(text),
        QMessageBox::Yes | QMessageBox::No,
        m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompter::fail(const QString &text)
{
    QMessageBox box(
        QMessageBox::Critical, QApplication::applicationName(), displayText(text), QMessageBox::Ok, m_parent);
    box.exec();
}
