#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QPropertyAnimation;
class QScrollArea;

namespace tovra::portfolio {

/// The explanation sheet of the portfolio's figures, opened at one of five entries.
class PortfolioIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit PortfolioIndicator(int index, QWidget *parent = nullptr);

    [[nodiscard]] int selected() const { return m_selected; }
    void select(int index);

private:
    void render();

    /// Slides the strip towards the chip just tapped, keeping it whole with its margin in view.
    void scrollTo(int index);

    int m_selected = 0;
    int m_lastIndex = 0;
    QScrollArea *m_stripArea = nullptr;
    QPropertyAnimation *m_slide = nullptr;
    QList<QPushButton *> m_chips;
    QLabel *m_text = nullptr;
    QWidget *m_strip = nullptr;
};

} // namespace tovra::portfolio
