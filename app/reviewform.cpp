/*
 * Builds a fixed-size dialog around one list whose items are also where the text is kept: each
 * show call replaces them all, and lines() reads them back.
 */
#include "app/reviewform.h"

#include "app/dialogplaces.h"
#include "game/reviewrun.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace rv = game::review;

ReviewForm::ReviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReviewForm"));
    setWindowTitle(qs(rv::Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(rv::ClientWidth, rv::ClientHeight);

    Lines = new QListWidget(this);
    Lines->setObjectName(QStringLiteral("Lines"));
    Lines->setGeometry(rectOf(rv::Lines));
    Lines->setWordWrap(true);
    Lines->setAccessibleName(qs(rv::Caption));
    Close = new QPushButton(qs(rv::CloseText), this);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setGeometry(rectOf(rv::CloseButton));
    Close->setDefault(true);
    // Nothing here sets WA_DeleteOnClose, so closing only hides the dialog and its lines stay in
    // the list.
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
    setTabOrder(Lines, Close);
    // Comes last, since it fills the list made above.
    showWorking();
}

void ReviewForm::showWorking()
{
    Lines->clear();
    Lines->addItem(qs(rv::WorkingText));
}

void ReviewForm::showLines(const std::vector<std::string> &lines)
{
    Lines->clear();
    for (const std::string &line : lines)
        Lines->addItem(QString::fromStdString(line));
    // Starts keyboard and screen reader at the top; with no lines there is no row to select.
    Lines->setCurrentRow(0);
}

QStringList ReviewForm::lines() const
{
    QStringList out;
    for (int i = 0; i < Lines->count(); ++i)
        out << Lines->item(i)->text();
    return out;
}
