#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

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

    int m_selected = 0;
    QList<QPushButton *> m_chips;
    QLabel *m_text = nullptr;
    QWidget *m_strip = nullptr;
};

} // namespace tovra::portfolio
