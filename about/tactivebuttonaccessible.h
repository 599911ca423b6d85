#pragma once

#include <QAccessibleWidget>

class TActiveButton;

// A hover button as assistive technology sees it: a button named by its
// caption, whose press action clicks it.
class TActiveButtonAccessible : public QAccessibleWidget
{
public:
    explicit TActiveButtonAccessible(TActiveButton *button);

    static QAccessibleInterface *factory(const QString &key, QObject *object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TActiveButton *button() const;
};
