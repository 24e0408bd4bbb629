#pragma once

#include <QWidget>

namespace tovra::mox {

/// A white card with rounded corners and a light shadow; the contest's forms and tables sit on
/// it. `flatBottom` squares the lower corners where another block attaches.
class MoxWhiteCard final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxWhiteCard(QWidget *parent = nullptr, double radius = 8);

    void setFlatBottom(bool flat);
    [[nodiscard]] bool flatBottom() const { return m_flatBottom; }
    void setFill(QColor fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    bool m_flatBottom = false;
    QColor m_fill = Qt::white;
};

} // namespace tovra::mox
