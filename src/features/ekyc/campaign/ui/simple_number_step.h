#pragma once

#include <QStringList>
#include <QWidget>

namespace tovra::ekyc {

/// Numbered steps in circles, joined by short connectors.
class SimpleNumberStep final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCircleSize = 32;

    explicit SimpleNumberStep(QStringList steps, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &steps() const { return m_steps; }

private:
    QStringList m_steps;
};

} // namespace tovra::ekyc
