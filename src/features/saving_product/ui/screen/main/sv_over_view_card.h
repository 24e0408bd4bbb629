#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tovra::saving_product {

class SvProductBloc;
struct SvProductState;

/// The flexible plan's switch: on (gradient knob at the right) only for an active account;
/// dimmed and inert outside the daily window.
class SvSwitch final : public QAbstractButton
{
public:
    explicit SvSwitch(SvProductBloc &bloc, QWidget *parent = nullptr);
    void render(const SvProductState &state);
    [[nodiscard]] bool isOn() const { return m_on; }
    [[nodiscard]] bool isLive() const { return m_live; }
    [[nodiscard]] QSize sizeHint() const override { return {36, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    SvProductBloc &m_bloc;
    bool m_on = false;
    bool m_live = false;
};

/// The flexible plan's card: the title and switch, the after-hours rule and the four figures.
class SvOverViewCard final : public QWidget
{
public:
    SvOverViewCard(SvProductBloc &bloc, std::function<void()> showTutorial,
                   QWidget *parent = nullptr);
    void render(const SvProductState &state);
    [[nodiscard]] SvSwitch *switchButton() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SvProductBloc &m_bloc;
    QWidget *m_card;
    SvSwitch *m_switch;
    QPushButton *m_eye;
    QLabel *m_totalInterest;
    QLabel *m_todayInterest;
    QLabel *m_expected;
    QLabel *m_principal;
    bool m_hidden = false;
};

} // namespace tovra::saving_product
