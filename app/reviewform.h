#pragma once

#include <QDialog>

#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QListWidget;
class QPushButton;
QT_END_NAMESPACE

// The review of the last game: one line per row, the summary and the
// solver's own game, as the core words and places them. It shows the
// core's working text until the lines come; the window stays usable.
class ReviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit ReviewForm(QWidget *parent = nullptr);

    void showWorking();
    void showLines(const std::vector<std::string> &lines);
    // What the dialog shows now, line by line.
    QStringList lines() const;

    QListWidget *Lines = nullptr;
    QPushButton *Close = nullptr;
};
