#include "app/messageboxprompter.h"

#include "app/screenplace.h"

#include <QApplication>
#include <QMessageBox>
#include <QRect>

namespace {

// The game's texts separate their lines with a carriage return; the box wants line feeds.
QString displayText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

QWidget *MessageBoxPrompter::owner() const
{
    // A box that opens while a modal dialog is up belongs to that dialog, so
    // that it stands above it even when the dialog stays on top of the rest.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

const QWidget *MessageBoxPrompter::screenHolder(const QMessageBox &box) const
{
    return m_parent != nullptr ? m_parent : box.parentWidget();
}

void MessageBoxPrompter::tell(const QString &text, std::optional<QPoint> at)
{
    QMessageBox box(
        QMessageBox::NoIcon, QApplication::applicationName(), displayText(text), QMessageBox::Ok, owner());
    box.adjustSize();
    const QWidget *reference = screenHolder(box);
    if (!at) {
        centreOnScreen(box, reference);
    } else {
        // The box's top-left corner goes where it is told; a negative
        // coordinate leaves it centred along that axis.
        placeOnScreen(box, reference, [at = *at](const QSize &frame, const QRect &area) {
            const QPoint centred = centredFrame(frame, area);
            return QPoint(at.x() >= 0 ? at.x() : centred.x(), at.y() >= 0 ? at.y() : centred.y());
        });
    }
    box.exec();
}

bool MessageBoxPrompter::ask(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
        caption,
        displayText(text),
        QMessageBox::Yes | QMessageBox::No,
        owner());
    box.setDefaultButton(QMessageBox::Yes);
    // The application's question, not the window's: centred on the screen
    // rather than over the window (or dialog) that asks.
    box.adjustSize();
    centreOnScreen(box, screenHolder(box));
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxPrompter::fail(const QString &text)
{
    QMessageBox box(
        QMessageBox::Critical, QApplication::applicationName(), displayText(text), QMessageBox::Ok, owner());
    box.adjustSize();
    centreOnScreen(box, screenHolder(box));
    box.exec();
}
