#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string_view>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TActiveButton;
class UrlOpener;

// The About box: a page about the game and a page of contact links, each link
// a hover button. The caller pauses a running game before showing it and gets
// FormClose back once for every close, however the dialog is closed (Ok,
// Enter, the close box). Esc does nothing, as the dialog has no cancel button.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    using MessageFunction = std::function<void(const QString &)>;
    using CloseFunction = std::function<void()>;

    // showMessage shows a plain message box (Ok, no icon, the game's title);
    // onClose runs from FormClose.
    TForm2(UrlOpener &opener, MessageFunction showMessage, CloseFunction onClose, QWidget *parent = nullptr);

    void ActiveButton1Click();
    void ActiveButton2Click();
    void ActiveButton3Click();
    void ActiveButton4Click();
    void okClick();
    void FormClose();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildAboutPage();
    QWidget *buildContactPage();
    // Runs the action of the contact link of that name.
    void follow(std::string_view name);

    UrlOpener &m_opener;
    MessageFunction m_showMessage;
    CloseFunction m_onClose;

    QTabWidget *field = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    TActiveButton *ActiveButton1 = nullptr;
    TActiveButton *ActiveButton2 = nullptr;
    TActiveButton *ActiveButton3 = nullptr;
    TActiveButton *ActiveButton4 = nullptr;
    QPushButton *ok = nullptr;
};
