#include "about/tform2.h"

#include "about/core/aboutlayout.h"
#include "about/core/contactlinks.h"
#include "about/tactivebutton.h"
#include "about/urlopener.h"
#include "resources/qtpictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>

namespace {

namespace layout = about::layout;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A font of the layout, in the desktop's face where the layout names none.
// Qt lays the dialog out in its device-independent pixels, the layout's own
// pixels at 96 dpi, and draws a font only at a whole number of them: the
// height is the layout's rule at that dpi, which Qt scales with the screen
// (26 pixels for 10 points at 2x, where a window of 192 dpi on Windows
// rounds to 27). A pixel size does not follow the desktop's font dpi, which
// keeps the texts inside their fixed places.
QFont layoutFont(const layout::Font &spec)
{
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    if (!spec.face.empty())
        font.setFamily(qs(spec.face));
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    font.setPixelSize(layout::FontPixels(spec.points, layout::LayoutDpi));
    return font;
}

QRect rectOf(const layout::Place &place)
{
    return {place.left, place.top, place.width, place.height};
}

} // namespace

TForm2::TForm2(UrlOpener &opener, MessageFunction showMessage, CloseFunction onClose, QWidget *parent)
    : QDialog(parent)
    , m_opener(opener)
    , m_showMessage(std::move(showMessage))
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(qs(layout::Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
        | Qt::WindowStaysOnTopHint);
    setFont(layoutFont(layout::DialogFont));
    setFixedSize(layout::ClientWidth, layout::ClientHeight);

    field = new QTabWidget(this);
    field->setObjectName(QStringLiteral("field"));
    field->setGeometry(rectOf(layout::Field));
    field->addTab(buildAboutPage(), qs(layout::AboutTab));
    field->addTab(buildContactPage(), qs(layout::ContactTab));
    field->setCurrentIndex(0);

    // Ok belongs to the dialog, not to a page.
    // The Ok glyph is the board's tick, drawn for the screen as the board's is.
    ok = new QPushButton(
        pictures::iconOf(pictures::Name::Tick, pictures::Name::TickDisabled), qs(layout::OkText), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(rectOf(layout::Ok));
    ok->setDefault(true);
    ok->raise();
    connect(ok, &QPushButton::clicked, this, &TForm2::okClick);

    QWidget *previous = nullptr;
    for (const std::string_view name : layout::TabOrder) {
        QWidget *current = findChild<QWidget *>(qs(name));
        if (previous != nullptr && current != nullptr)
            setTabOrder(previous, current);
        previous = current;
    }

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

    Label1 = new QLabel(qs(layout::Label1Text), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(layoutFont(layout::Label1Font));
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(titlePalette);
    Label1->setGeometry(rectOf(layout::Label1));

    Label4 = new QLabel(qs(layout::Label4Text), page);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(rectOf(layout::Label4));

    Label2 = new QLabel(qs(layout::Label2Text), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(rectOf(layout::Label2));

    for (const layout::Control &control : layout::Controls) {
        if (auto *label = page->findChild<QLabel *>(qs(control.name));
            label != nullptr && control.growsToText) {
            label->resize(std::max(label->width(), label->sizeHint().width()),
                std::max(label->height(), label->sizeHint().height()));
        }
    }

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(rectOf(layout::Memo1));
    Memo1->setFont(layoutFont(layout::Memo1Font));
    QPalette memoPalette = Memo1->palette();
    // Black text wants a light page under it, whatever the desktop's theme.
    memoPalette.setColor(QPalette::Text, Qt::black);
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(qs(layout::Memo1Text));
    // Enter in the text box stays there instead of reaching the default button.
    Memo1->installEventFilter(this);

    return page;
}

QWidget *TForm2::buildContactPage()
{
    auto *page = new QWidget;

    QGroupBox **boxes[] = {&GroupBox1, &GroupBox2, &GroupBox3};
    int index = 0;
    for (const layout::GroupBox &group : layout::GroupBoxes) {
        auto *box = new QGroupBox(qs(group.title), page);
        box->setObjectName(qs(group.name));
        box->setGeometry(rectOf(group.place));
        *boxes[index++] = box;
    }

    const struct
    {
        const char *name;
        TActiveButton **button;
        void (TForm2::*click)();
    } handlers[] = {
        {"ActiveButton1", &ActiveButton1, &TForm2::ActiveButton1Click},
        {"ActiveButton2", &ActiveButton2, &TForm2::ActiveButton2Click},
        {"ActiveButton3", &ActiveButton3, &TForm2::ActiveButton3Click},
        {"ActiveButton4", &ActiveButton4, &TForm2::ActiveButton4Click},
    };
    for (const auto &handler : handlers) {
        const about::ContactLink &link = about::ContactLinkNamed(handler.name);
        auto *button = new TActiveButton(*boxes[link.groupBox]);
        button->setObjectName(qs(link.name));
        button->setGeometry(rectOf(link.place));
        button->setCaption(qs(link.caption));
        button->setToolTip(qs(link.hint));
        button->setBevelOuterInActive(TActiveButton::PanelBevel::None);
        // Only click is replaced; the button keeps its own hover, focus and press handling.
        button->setOnClick([this, click = handler.click] { (this->*click)(); });
        *handler.button = button;
    }

    return page;
}

void TForm2::follow(std::string_view name)
{
    about::FollowLink(
        name,
        [this](const std::string &address) { m_opener.open(QUrl(QString::fromStdString(address))); },
        [this](const std::string &text) {
            if (m_showMessage) {
                m_showMessage(QString::fromStdString(text));
            }
        });
}

void TForm2::ActiveButton1Click()
{
    follow("ActiveButton1");
}

void TForm2::ActiveButton2Click()
{
    follow("ActiveButton2");
}

void TForm2::ActiveButton3Click()
{
    follow("ActiveButton3");
}

void TForm2::ActiveButton4Click()
{
    follow("ActiveButton4");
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
