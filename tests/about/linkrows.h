#pragma once

#include "about/core/contact.h"

#include <QString>
#include <QTest>

// Rows (name, address) for the three hover buttons that open an address.
inline void addLinkRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");

    QTest::newRow("e-mail") << "ActiveButton3"
                            << QStringLiteral("mailto:") + QString::fromUtf8(contact::Email);
    QTest::newRow("address update") << "ActiveButton4" << QString::fromUtf8(contact::AddressUrl);
    QTest::newRow("home page") << "ActiveButton2" << QString::fromUtf8(contact::HomeUrl);
}
