#pragma once

#include <QWidget>

namespace tovra::community {

/// A lock picture over a grey text, for what the viewer may not see.
class CmBlockIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit CmBlockIndicator(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace tovra::community
