#pragma once

#include "app/prompter.h"

class QWidget;

// Shows the boxes as real modal message boxes over `parent`.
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
    QWidget *m_parent;
};
