#include "about/tform2.h"

#include "about/contact.h"
#include "about/tactivebutton.h"
#include "about/urlopener.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>

namespace {

constexpr QSize ClientSize{379, 360};
// The layout was drawn for an 8 point face at 96 dpi (11 pixels) and a 10 point
// face (13 pixels) for the title and the text box. Pixel sizes keep the texts
// inside their fixed places whatever the screen's dpi.
constexpr int SmallPixels = 11;
constexpr int LargePixels = 13;

QFont sansFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QString aboutText()
{
    return QStringLiteral(
        "Zintaro hides a row of five colours under the cover at the top of the board. "
        "The colours come from a palette of 6, 8, 10 or 12, and a colour may appear more than once.\n"
        "\n"
        "How to play: drag a colour from the palette into a cell of the lowest open row, or click a cell "
        "to put the last colour you picked into it. When all five cells are filled, press the tick-mark "
        "button to check the row.\n"
        "\n"
        "The marks beside a row:\n"
        "  black square - a right colour in the right place;\n"
        "  white square - a right colour in the wrong place.\n"
        "\n"
        "You have twelve rows to find the hidden colours. The fewer rows you need and the more colours "
        "in play, the higher your score. Options / Pause stops the clock and the board.");
}

} // namespace

TForm2::TForm2(UrlOpener &opener, MessageFunction showMessage, CloseFunction onClose, QWidget *parent)
    : QDialog(parent)
    , m_opener(opener)
    , m_showMessage(std::move(showMessage))
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Zintaro V1.03"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowStaysOnTopHint);
    setFont(sansFont(SmallPixels));
    setFixedSize(ClientSize);

    field = new QTabWidget(this);
    field->setObjectName(QStringLiteral("field"));
    field->setGeometry(8, 16, 361, 329);
    field->addTab(buildAboutPage(), QStringLiteral("Zintaro"));
    field->addTab(buildContactPage(), QStringLiteral("Contact"));
    field->setCurrentIndex(0);

    // Ok belongs to the dialog, not to a page, and sits over the lower edge of
    // the notebook so that both pages show it.
    ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(136, 308, 75, 25);
    ok->setDefault(true);
    ok->raise();
    connect(ok, &QPushButton::clicked, this, &TForm2::okClick);

    setTabOrder(field, Memo1);
    setTabOrder(Memo1, ActiveButton3);
    setTabOrder(ActiveButton3, ActiveButton1);
    setTabOrder(ActiveButton1, ActiveButton4);
    setTabOrder(ActiveButton4, ActiveButton2);
    setTabOrder(ActiveButton2, ok);

    // Centred on the screen rather than over the main window. Moving here also
    // keeps QDialog from placing it over its parent when shown.
    const QScreen *screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget *TForm2::buildAboutPage()
{
    auto *page = new QWidget;

    Label1 = new QLabel(QStringLiteral("Zintaro"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = sansFont(LargePixels);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(titlePalette);
    Label1->setGeometry(120, 8, 85, 16);

    Label4 = new QLabel(QStringLiteral("Version 1.03 March 1999"), page);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(104, 32, 119, 13);

    Label2
        = new QLabel(QStringLiteral("Zintaro is free. You may copy it and give it to anyone, as often as you "
                                    "like, as long as it is passed on whole and unchanged and nobody is "
                                    "asked to pay for it."),
            page);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(8, 50, 329, 42);

    // The single-line labels grow to their text, keeping their left edge, so a
    // face wider than the one they were placed for does not cut them off.
    for (QLabel *label : {Label1, Label4}) {
        label->resize(std::max(label->width(), label->sizeHint().width()),
            std::max(label->height(), label->sizeHint().height()));
    }

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 104, 337, 153);
    Memo1->setFont(sansFont(LargePixels));
    QPalette memoPalette = Memo1->palette();
    // Black text wants a light page under it, whatever the desktop's theme.
    memoPalette.setColor(QPalette::Text, Qt::black);
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(aboutText());
    // Enter in the text box stays there instead of reaching the default button.
    Memo1->installEventFilter(this);

    return page;
}

QWidget *TForm2::buildContactPage()
{
    auto *page = new QWidget;

    GroupBox1 = new QGroupBox(QStringLiteral("E-mail"), page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 337, 70);
    ActiveButton3 = addLinkButton(GroupBox1,
        "ActiveButton3",
        {16, 19, 313, 40},
        QStringLiteral("If you have got any comments or critisisms, click here to e-mail me"),
        QString::fromUtf8(contact::Email),
        &TForm2::ActiveButton3Click);

    GroupBox2 = new QGroupBox(QStringLiteral("Adress"), page);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 80, 337, 113);
    ActiveButton1 = addLinkButton(GroupBox2,
        "ActiveButton1",
        {16, 21, 313, 40},
        QStringLiteral("Click here to get my Current Address (till 24 August 1999)"),
        QStringLiteral("Address untill 24 August 1999"),
        &TForm2::ActiveButton1Click);
    ActiveButton4 = addLinkButton(GroupBox2,
        "ActiveButton4",
        {16, 68, 313, 40},
        QStringLiteral("Check an update of my address in the web"),
        QString::fromUtf8(contact::AddressUrl),
        &TForm2::ActiveButton4Click);

    GroupBox3 = new QGroupBox(QStringLiteral("My Page"), page);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(8, 200, 337, 65);
    ActiveButton2 = addLinkButton(GroupBox3,
        "ActiveButton2",
        {16, 16, 313, 40},
        QStringLiteral("Vist my page in the web"),
        QString::fromUtf8(contact::HomeUrl),
        &TForm2::ActiveButton2Click);

    return page;
}

TActiveButton *TForm2::addLinkButton(QGroupBox *box,
    const char *name,
    const QRect &place,
    const QString &caption,
    const QString &hint,
    void (TForm2::*click)())
{
    auto *button = new TActiveButton(box);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setCaption(caption);
    button->setToolTip(hint);
    button->setBevelOuterInActive(TActiveButton::PanelBevel::None);
    // Only click is replaced; the button keeps its own hover, focus and press handling.
    button->setOnClick([this, click] { (this->*click)(); });
    return button;
}

void TForm2::ActiveButton1Click()
{
    if (m_showMessage) {
        m_showMessage(QString::fromUtf8(contact::PostalAddress));
    }
}

void TForm2::ActiveButton2Click()
{
    m_opener.open(QUrl(QString::fromUtf8(contact::HomeUrl)));
}

void TForm2::ActiveButton3Click()
{
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(QString::fromUtf8(contact::Email));
    m_opener.open(mail);
}

void TForm2::ActiveButton4Click()
{
    m_opener.open(QUrl(QString::fromUtf8(contact::AddressUrl)));
}

void TForm2::okClick()
{
    accept();
}

void TForm2::FormClose()
{
    if (m_onClose) {
        m_onClose();
    }
}

void TForm2::done(int result)
{
    // Every way of closing (Ok, Enter, the close box, accept or reject from
    // code) ends here; a dialog that is already hidden is not closing again.
    if (isVisible()) {
        FormClose();
    }
    QDialog::done(result);
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button, so Esc has nothing to do.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
