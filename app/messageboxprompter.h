#pragma once

#include "app/prompter.h"

class QMessageBox;
class QWidget;

// Shows the boxes as real modal message boxes owned by `parent`, or by the
// modal dialog that is up when one opens. Every box but a plain one given a
// place of its own stands centred on the screen that holds `parent`, as the
// application's boxes do, not over the window that opened it.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }

    void setParent(QWidget *parent) { m_parent = parent; }

    void tell(const QString &text, std::optional<QPoint> at = std::nullopt) override;
    bool ask(const QString &text, const QString &caption, Icon icon = Icon::None) override;
    void fail(const QString &text) override;

private:
    QWidget *owner() const;
    // The window whose screen the box stands on.
    const QWidget *screenHolder(const QMessageBox &box) const;

    QWidget *m_parent;
};
