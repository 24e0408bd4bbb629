#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace tovra::ekyc {

/// Numbered steps in circles, each circle joined to the next by a thin connector.
class SimpleNumberStep final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCircleSize = 32;

    /// `html` renders the texts as rich text (bold runs).
    explicit SimpleNumberStep(QStringList steps, bool html = false, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &steps() const { return m_steps; }
    /// The connectors' lines, from each circle's bottom to the next one's top.
    [[nodiscard]] QList<QLine> connectors() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_steps;
    QList<QWidget *> m_circles;
};

} // namespace tovra::ekyc
