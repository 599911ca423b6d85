#pragma once

#include "app/prompter.h"

class QWidget;

// Shows the boxes as real modal message boxes over `parent`, or over the
// modal dialog that is up when one opens. Plain boxes without a place of
// their own stand centred on the screen that holds `parent`.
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

    QWidget *m_parent;
};
