#include "about/core/aboutlayout.h"
#include "about/core/contact.h"
#include "about/core/contactlinks.h"
#include "about/tactivebutton.h"
#include "about/tform2.h"
#include "resources/pictures.h"
#include "tests/about/linkrows.h"
#include "tests/support/recordingurlopener.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace layout = about::layout;

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The control of the layout that holds `widget` (the notebook for its tab
// bar), or an empty name.
QString layoutNameOf(const QWidget *widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        for (const std::string_view name : layout::TabOrder) {
            if (widget->objectName() == qs(name))
                return widget->objectName();
        }
    }
    return {};
}

} // namespace

class TForm2Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndPages();
    void controlsSitInTheirPlaces_data();
    void controlsSitInTheirPlaces();
    void hoverButtonsAreSetUpAsLinks_data();
    void hoverButtonsAreSetUpAsLinks();
    void tabOrderOnTheContactPage();
    void tabOrderOnEachPage_data();
    void tabOrderOnEachPage();
    void everyControlTakesItsPlaceAndFontFromTheLayout_data();
    void everyControlTakesItsPlaceAndFontFromTheLayout();
    void buttonsOpenTheirAddresses_data();
    void buttonsOpenTheirAddresses();
    void addressButtonShowsSixLines();
    void enterClosesWhicheverButtonHasTheFocus_data();
    void enterClosesWhicheverButtonHasTheFocus();
    void escapeAndEnterInTheMemoKeepItOpen();
    void formCloseRunsOncePerClose_data();
    void formCloseRunsOncePerClose();
    void formCloseRunsOnceWhenShownModally();
    void okGlyphIsTheTickDrawnForTheScreen_data();
    void okGlyphIsTheTickDrawnForTheScreen();

private:
    void showContactPage();
    template <typename T> T *child(const char *name) const
    {
        auto *found = m_dialog->findChild<T *>(QString::fromLatin1(name));
        if (found == nullptr) {
            qWarning("no %s named %s", T::staticMetaObject.className(), name);
        }
        return found;
    }

    RecordingUrlOpener m_opener;
    QStringList m_messages;
    int m_closes = 0;
    std::unique_ptr<TForm2> m_dialog;
};

void TForm2Test::init()
{
    TActiveButton::resetPressed();
    m_opener.opened.clear();
    m_messages.clear();
    m_closes = 0;
    m_dialog = std::make_unique<TForm2>(
        m_opener, [this](const QString &text) { m_messages.append(text); }, [this] { ++m_closes; });
}

void TForm2Test::cleanup()
{
    m_dialog.reset();
    TActiveButton::resetPressed();
}

void TForm2Test::showContactPage()
{
    m_dialog->show();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    child<QTabWidget>("field")->setCurrentIndex(1);
}

// Guards the dialog's frame: caption, fixed client size, always on top, the
// two tabs with the first one showing.
void TForm2Test::windowAndPages()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("About Zintaro V1.03"));
    QCOMPARE(m_dialog->size(), QSize(379, 360));
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QVERIFY(m_dialog->windowFlags() & Qt::WindowStaysOnTopHint);

    auto *field = child<QTabWidget>("field");
    QVERIFY(field);
    QCOMPARE(field->count(), 2);
    QCOMPARE(field->tabText(0), QStringLiteral("Zintaro"));
    QCOMPARE(field->tabText(1), QStringLiteral("Contact"));
    QCOMPARE(field->currentIndex(), 0);
    QVERIFY(field->widget(0)->isAncestorOf(child<QPlainTextEdit>("Memo1")));
    QVERIFY(field->widget(1)->isAncestorOf(child<QGroupBox>("GroupBox2")));
    QCOMPARE(child<QPushButton>("ok")->parentWidget(), m_dialog.get());

    const auto *title = child<QLabel>("Label1");
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(title->font().bold());
    QVERIFY(title->font().underline());
    QVERIFY(child<QLabel>("Label2")->wordWrap());
    QVERIFY(!child<QLabel>("Label2")->text().isEmpty());

    const auto *memo = child<QPlainTextEdit>("Memo1");
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(memo->toPlainText().contains(QStringLiteral("black square")));
    QVERIFY(memo->toPlainText().contains(QStringLiteral("white square")));
}

void TForm2Test::controlsSitInTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("growsToText"); // a single-line label keeps its top left only

    // clang-format off
    QTest::newRow("Label1") << "Label1"
                            << "Zintaro" << QRect(120, 8, 85, 16) << true;
    QTest::newRow("Label4") << "Label4"
                            << "Version 1.03 March 1999" << QRect(104, 32, 119, 13) << true;
    QTest::newRow("Label2") << "Label2" << QString() << QRect(8, 50, 329, 42) << false;
    QTest::newRow("Memo1") << "Memo1" << QString() << QRect(8, 104, 337, 153) << false;
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "E-mail" << QRect(8, 8, 337, 70) << false;
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "Adress" << QRect(8, 80, 337, 113) << false;
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "My Page" << QRect(8, 200, 337, 65) << false;
    QTest::newRow("ActiveButton3") << "ActiveButton3"
                                   << "If you have got any comments or critisisms, click here to e-mail me"
                                   << QRect(16, 19, 313, 40) << false;
    QTest::newRow("ActiveButton1") << "ActiveButton1"
                                   << "Click here to get my Current Address (till 24 August 1999)"
                                   << QRect(16, 21, 313, 40) << false;
    QTest::newRow("ActiveButton4") << "ActiveButton4"
                                   << "Check an update of my address in the web" << QRect(16, 68, 313, 40)
                                   << false;
    QTest::newRow("ActiveButton2") << "ActiveButton2"
                                   << "Vist my page in the web" << QRect(16, 16, 313, 40) << false;
    QTest::newRow("ok") << "ok"
                        << "Ok" << QRect(136, 308, 75, 25) << false;
    // clang-format on
}

// Guards each control's name, text and place in its parent.
void TForm2Test::controlsSitInTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(bool, growsToText);

    const QWidget *widget = m_dialog->findChild<QWidget *>(name);
    QVERIFY(widget);
    if (growsToText) {
        QCOMPARE(widget->pos(), place.topLeft());
        QVERIFY(widget->width() >= place.width());
        QVERIFY(widget->width() >= widget->sizeHint().width());
    } else {
        QCOMPARE(widget->geometry(), place);
    }

    if (const auto *label = qobject_cast<const QLabel *>(widget); label && !text.isEmpty()) {
        QCOMPARE(label->text(), text);
    } else if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
        QCOMPARE(box->title(), text);
    } else if (const auto *hover = qobject_cast<const TActiveButton *>(widget)) {
        QCOMPARE(hover->caption(), text);
    } else if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        QCOMPARE(push->text(), text);
        QVERIFY(push->isDefault());
        QVERIFY(!push->icon().isNull());
    }
}

void TForm2Test::hoverButtonsAreSetUpAsLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    // clang-format off
    QTest::newRow("ActiveButton3") << "ActiveButton3" << QString::fromUtf8(contact::Email);
    QTest::newRow("ActiveButton1") << "ActiveButton1"
                                   << "Address untill 24 August 1999";
    QTest::newRow("ActiveButton4") << "ActiveButton4" << QString::fromUtf8(contact::AddressUrl);
    QTest::newRow("ActiveButton2") << "ActiveButton2" << QString::fromUtf8(contact::HomeUrl);
    // clang-format on
}

// Guards the hint of each link and that it idles flat.
void TForm2Test::hoverButtonsAreSetUpAsLinks()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    const auto *button = m_dialog->findChild<TActiveButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->BevelOuterInActive(), TActiveButton::PanelBevel::None);
    QCOMPARE(button->bevelOuter(), TActiveButton::PanelBevel::None);
    QCOMPARE(button->bevelWidth(), 1);
}

// Guards the Tab order of the contact page and that each focused link looks active.
void TForm2Test::tabOrderOnTheContactPage()
{
    showContactPage();
    auto *first = child<TActiveButton>("ActiveButton3");
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->bevelOuter(), TActiveButton::PanelBevel::Raised);

    const char *following[] = {"ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"};
    for (const char *name : following) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        if (const auto *hover = qobject_cast<TActiveButton *>(QApplication::focusWidget())) {
            QCOMPARE(hover->bevelOuter(), TActiveButton::PanelBevel::Raised);
            QCOMPARE(hover->bevelWidth(), 3);
        }
    }
    QCOMPARE(first->bevelOuter(), TActiveButton::PanelBevel::None);
    QCOMPARE(first->bevelWidth(), 1);
}

void TForm2Test::tabOrderOnEachPage_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Zintaro") << 0;
    QTest::newRow("Contact") << 1;
}

// Guards the Tab order of both pages, as the one list both dialogs follow
// has it: Tab as the player presses it goes from each control showing to
// the next, from the last round to the first, and Shift+Tab back.
void TForm2Test::tabOrderOnEachPage()
{
    QFETCH(int, page);
    m_dialog->show();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    child<QTabWidget>("field")->setCurrentIndex(page);
    QStringList order;
    for (const std::string_view name : layout::TabOrder) {
        const QWidget *control = m_dialog->findChild<QWidget *>(qs(name));
        QVERIFY2(control, name.data());
        if (control->isVisible())
            order << qs(name);
    }
    QCOMPARE(order.size(), page == 0 ? 3 : 6);
    const qsizetype n = order.size();
    for (const bool back : {false, true}) {
        for (qsizetype i = 0; i < n; ++i) {
            const QString to = order[back ? (i + n - 1) % n : (i + 1) % n];
            m_dialog->findChild<QWidget *>(order[i])->setFocus(Qt::TabFocusReason);
            QCOMPARE(layoutNameOf(QApplication::focusWidget()), order[i]);
            QTest::keyClick(
                QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY2(layoutNameOf(QApplication::focusWidget()) == to,
                qPrintable(QStringLiteral("%1 from %2 reached %3, not %4")
                               .arg(back ? "Shift+Tab" : "Tab",
                                   order[i],
                                   layoutNameOf(QApplication::focusWidget()),
                                   to)));
        }
    }
}

void TForm2Test::everyControlTakesItsPlaceAndFontFromTheLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("growsToText");
    auto addRow = [](std::string_view name, const layout::Font &font, const layout::Place &p, bool grows) {
        QTest::newRow(name.data()) << qs(name) << qs(font.face) << font.points << font.bold << font.underline
                                   << QRect(p.left, p.top, p.width, p.height) << grows;
    };
    for (const layout::Control &control : layout::Controls)
        addRow(control.name, control.font, control.place, control.growsToText);
    // A link's place is in its group box.
    for (const about::ContactLink &link : about::ContactLinks())
        addRow(link.name, layout::DialogFont, link.place, false);
}

// Guards every control's place and font against the layout's table: the
// place in its parent (a single-line label keeps its top left and may only
// grow); the font's height the layout's rule in Qt's device-independent
// pixels (13 for 10 points, which Qt draws at 26 of the screen's pixels at
// 2x), bold and underline, and the face, the desktop's own where the layout
// names none, else the one named (Arial, or a face of its metrics that the
// system's font matching stands in for it).
void TForm2Test::everyControlTakesItsPlaceAndFontFromTheLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QRect, place);
    QFETCH(bool, growsToText);
    const QWidget *control = m_dialog->findChild<QWidget *>(name);
    QVERIFY(control);
    if (growsToText) {
        QCOMPARE(control->pos(), place.topLeft());
        QVERIFY(control->width() >= place.width() && control->height() >= place.height());
    } else {
        QCOMPARE(control->geometry(), place);
    }
    const QFont font = control->font();
    // The size the face is loaded and drawn at.
    QCOMPARE(QRawFont::fromFont(font).pixelSize(), qreal(layout::FontPixels(points, layout::LayoutDpi)));
    QCOMPARE(QFontInfo(font).bold(), bold);
    QCOMPARE(font.underline(), underline);
    const QString family = QFontInfo(font).family();
    if (face.isEmpty()) {
        QCOMPARE(family, QFontInfo(QApplication::font()).family());
    } else {
        QCOMPARE(face, QStringLiteral("Arial"));
        const QStringList arialMetrics{"Arial", "Liberation Sans", "Arimo"};
        QVERIFY2(arialMetrics.contains(family), qPrintable(family));
    }
}

void TForm2Test::buttonsOpenTheirAddresses_data()
{
    addLinkRows();
}

// Guards that a mouse click on a link hands exactly its address to the opener.
void TForm2Test::buttonsOpenTheirAddresses()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    showContactPage();
    auto *button = m_dialog->findChild<TActiveButton *>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(m_opener.opened.size(), 1);
    QCOMPARE(m_opener.opened.first().toString(), address);
    QVERIFY(m_opener.opened.first().isValid());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_dialog->isVisible());
}

// Guards that the postal address is told as a plain message of six lines.
void TForm2Test::addressButtonShowsSixLines()
{
    showContactPage();
    QTest::mouseClick(child<TActiveButton>("ActiveButton1"), Qt::LeftButton);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first(), QString::fromUtf8(contact::PostalAddress));
    QCOMPARE(m_messages.first().split(u'\n').size(), 6);
    QVERIFY(m_opener.opened.isEmpty());
}

void TForm2Test::enterClosesWhicheverButtonHasTheFocus_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"ActiveButton3", "ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// Guards that the default button takes Enter before a focused link clicks itself.
void TForm2Test::enterClosesWhicheverButtonHasTheFocus()
{
    QFETCH(QString, name);
    showContactPage();
    auto *focused = m_dialog->findChild<QWidget *>(name);
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);

    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_closes, 1);
    QVERIFY(m_opener.opened.isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// Guards that Esc (no cancel button) and Enter in the text box leave the dialog open.
void TForm2Test::escapeAndEnterInTheMemoKeepItOpen()
{
    m_dialog->show();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    auto *memo = child<QPlainTextEdit>("Memo1");
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Escape);
    showContactPage();
    auto *link = child<TActiveButton>("ActiveButton4");
    link->setFocus(Qt::TabFocusReason);
    QTest::keyClick(link, Qt::Key_Escape);

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_closes, 0);
    QCOMPARE(memo->toPlainText().count(u'\n'), child<QPlainTextEdit>("Memo1")->toPlainText().count(u'\n'));
    QVERIFY(!memo->toPlainText().startsWith(u'\n'));
}

void TForm2Test::formCloseRunsOncePerClose_data()
{
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("ok clicked") << "ok";
    QTest::newRow("close box") << "close";
    QTest::newRow("accept") << "accept";
    QTest::newRow("reject") << "reject";
    // clang-format on
}

// Guards that FormClose runs exactly once for each way of closing, and not
// again when a closed dialog is closed once more.
void TForm2Test::formCloseRunsOncePerClose()
{
    QFETCH(QString, how);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    if (how == u"ok") {
        QTest::mouseClick(child<QPushButton>("ok"), Qt::LeftButton);
    } else if (how == u"close") {
        QVERIFY(m_dialog->close());
    } else if (how == u"accept") {
        m_dialog->accept();
    } else {
        m_dialog->reject();
    }
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_closes, 1);

    m_dialog->close();
    m_dialog->reject();
    QCOMPARE(m_closes, 1);

    m_dialog->show();
    m_dialog->close();
    QCOMPARE(m_closes, 2);
}

// Guards the way the main window uses it: exec() returns after Ok with
// FormClose run once.
void TForm2Test::formCloseRunsOnceWhenShownModally()
{
    QTimer::singleShot(0, this, [this] { child<QPushButton>("ok")->click(); });
    QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(m_closes, 1);
}

void TForm2Test::okGlyphIsTheTickDrawnForTheScreen_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("enabled");
    // clang-format off
    QTest::newRow("100 %")          << 1.0  << true;
    QTest::newRow("150 %")          << 1.5  << true;
    QTest::newRow("200 %")          << 2.0  << true;
    QTest::newRow("250 %")          << 2.5  << true;
    QTest::newRow("150 %, greyed")  << 1.5  << false;
    // clang-format on
}

// The Ok glyph is the board's tick, drawn at the size a screen of each
// pixel ratio asks for (in its grey form on a disabled button).
void TForm2Test::okGlyphIsTheTickDrawnForTheScreen()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, enabled);
    auto *ok = child<QPushButton>("ok");
    const pictures::Picture want
        = pictures::picture(enabled ? pictures::Name::Tick : pictures::Name::TickDisabled, ratio);
    const QImage glyph = ok->icon()
                             .pixmap(ok->iconSize(), ratio, enabled ? QIcon::Normal : QIcon::Disabled)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(glyph.size(), QSize(want.width, want.height));
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb got = qAlpha(glyph.pixel(x, y)) == 0 ? 0 : glyph.pixel(x, y);
            if (got != want.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TForm2Test)
#include "tst_tform2.moc"
