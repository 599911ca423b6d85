#include "app/messageboxprompter.h"

#include "app/screenplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRect>

namespace {

// The game's texts separate their lines with a carriage return; the box wants line feeds.
QString displayText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A box with one button tells its text to assistive technology as the
// button's description, and no more as a text of its own (its label is the
// button's now), so that a screen reader says it once as the button takes
// the focus: also when the reader took the box for a window it already knew
// (after its own click, which it makes while the box opens) and so said
// nothing of the box itself.
void describeTheButton(QMessageBox &box, QMessageBox::StandardButton which)
{
    auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QAbstractButton *button = box.button(which);
    if (!text || !button)
        return;
    button->setAccessibleDescription(text->text());
    // A label with a buddy takes an ampersand for a mnemonic's mark; doubled, it shows as itself.
    text->setText(text->text().replace(QLatin1Char('&'), QStringLiteral("&&")));
    text->setBuddy(button);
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
    describeTheButton(box, QMessageBox::Ok);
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
    describeTheButton(box, QMessageBox::Ok);
    box.adjustSize();
    centreOnScreen(box, screenHolder(box));
    box.exec();
}
