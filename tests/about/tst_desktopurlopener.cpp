#include "about/core/contact.h"
#include "about/desktopurlopener.h"
#include "about/tactivebutton.h"
#include "about/tform2.h"
#include "tests/about/linkrows.h"

#include <QFile>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// Runs the real opener against a stand-in for the desktop's handler. On X11 Qt
// hands an address to the first xdg-open on PATH, so a script of that name put
// first on PATH records what it is given. The offscreen platform has no
// handler at all, so this test needs an X server (CTest runs it in xvfb-run).
class DesktopUrlOpenerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linksReachTheDesktopHandler_data();
    void linksReachTheDesktopHandler();

private:
    QStringList recorded() const;

    QTemporaryDir m_bin;
    QString m_record;
};

void DesktopUrlOpenerTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb",
        "needs the xcb platform and an X server, e.g. xvfb-run ... -platform xcb");
    QVERIFY(m_bin.isValid());
    m_record = m_bin.filePath(QStringLiteral("opened.txt"));

    QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(m_record).toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Qt looks the handler up when it first opens an address, so this is early enough.
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
}

QStringList DesktopUrlOpenerTest::recorded() const
{
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void DesktopUrlOpenerTest::linksReachTheDesktopHandler_data()
{
    addLinkRows();
}

// Guards the whole road of a link: click, the desktop opener, Qt's handler
// look-up, and the one argument the handler gets.
void DesktopUrlOpenerTest::linksReachTheDesktopHandler()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFile::remove(m_record);

    DesktopUrlOpener opener;
    TForm2 dialog(
        opener, [](const QString &) {}, [] {});
    dialog.findChild<QTabWidget *>(QStringLiteral("field"))->setCurrentIndex(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *button = dialog.findChild<TActiveButton *>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QTRY_COMPARE(recorded(), QStringList{address});
    TActiveButton::resetPressed();
}

QTEST_MAIN(DesktopUrlOpenerTest)
#include "tst_desktopurlopener.moc"
