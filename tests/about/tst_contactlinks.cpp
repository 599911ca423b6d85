#include "about/core/aboutlayout.h"
#include "about/core/contact.h"
#include "about/core/contactlinks.h"

#include <QTest>

#include <stdexcept>
#include <string>

using about::ContactLink;

class ContactLinksTest : public QObject
{
    Q_OBJECT

private slots:
    void linksInTabOrder();
    void whatEachLinkDoes_data();
    void whatEachLinkDoes();
    void everyLinkSitsInsideItsGroupBox();
    void unknownNameIsRefused();
};

// Guards the Tab order of the contact page, which both dialogs take from here.
void ContactLinksTest::linksInTabOrder()
{
    QStringList names;
    for (const ContactLink &link : about::ContactLinks()) {
        names << QString::fromUtf8(link.name.data(), static_cast<qsizetype>(link.name.size()));
    }
    QCOMPARE(names, QStringList({"ActiveButton3", "ActiveButton1", "ActiveButton4", "ActiveButton2"}));
}

void ContactLinksTest::whatEachLinkDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hint");

    const auto open = static_cast<int>(ContactLink::Action::Open);
    const auto tell = static_cast<int>(ContactLink::Action::Tell);
    const QString email = QString::fromUtf8(contact::Email);
    const QString update = QString::fromUtf8(contact::AddressUrl);
    const QString home = QString::fromUtf8(contact::HomeUrl);
    // clang-format off
    QTest::newRow("e-mail")      << "ActiveButton3" << open << "mailto:" + email << email;
    QTest::newRow("postal")      << "ActiveButton1" << tell << QString::fromUtf8(contact::PostalAddress)
                                 << "Address untill 24 August 1999";
    QTest::newRow("update page") << "ActiveButton4" << open << update << update;
    QTest::newRow("home page")   << "ActiveButton2" << open << home << home;
    // clang-format on
}

// Guards what a click on each link does, and that its hint shows the address
// it opens (the e-mail address without its scheme).
void ContactLinksTest::whatEachLinkDoes()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, target);
    QFETCH(QString, hint);
    const ContactLink &link = about::ContactLinkNamed(name.toStdString());
    QCOMPARE(static_cast<int>(link.action), action);
    QCOMPARE(QString::fromStdString(link.target), target);
    QCOMPARE(QString::fromStdString(link.hint), hint);
    if (link.action == ContactLink::Action::Tell) {
        QCOMPARE(QString::fromStdString(link.target).split(u'\n').size(), 6);
    }
}

// Guards the places against a slip in the table: each button lies wholly
// inside its group box, and the boxes inside the notebook's page.
void ContactLinksTest::everyLinkSitsInsideItsGroupBox()
{
    for (const ContactLink &link : about::ContactLinks()) {
        QVERIFY(link.groupBox >= 0 && link.groupBox < 3);
        const auto &box = about::layout::GroupBoxes[link.groupBox].place;
        QVERIFY(link.place.left >= 0 && link.place.top >= 0);
        QVERIFY(link.place.left + link.place.width <= box.width);
        QVERIFY(link.place.top + link.place.height <= box.height);
    }
    for (const auto &box : about::layout::GroupBoxes) {
        QVERIFY(box.place.left + box.place.width <= about::layout::Field.width);
        QVERIFY(box.place.top + box.place.height <= about::layout::Field.height);
    }
}

void ContactLinksTest::unknownNameIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, about::ContactLinkNamed("ActiveButton5"));
}

QTEST_GUILESS_MAIN(ContactLinksTest)
#include "tst_contactlinks.moc"
