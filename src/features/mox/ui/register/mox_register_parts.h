#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::mox {

/// "Tiền có thể chuyển: …đ" in a light blue box; "--" without a value.
class TovraBalance final : public QWidget
{
    Q_OBJECT

public:
    explicit TovraBalance(std::optional<qint64> balance, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text = nullptr;
};

/// "Bạn cần thêm …đ để thực hiện" in green with the link "Nạp thêm".
class NotEnoughPrice final : public QWidget
{
    Q_OBJECT

public:
    NotEnoughPrice(qint64 shortfall, std::function<void()> toDeposit, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    QLabel *m_text = nullptr;
};

/// The registration amount between a minus and a plus button; it cannot be typed.
class MoxInputPrice final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        qint64 inputPrice = 0;
        bool priceValid = false;
        std::function<void()> addPrice;
        std::function<void()> removePrice;
        bool removeButtonActive = false;
    };

    explicit MoxInputPrice(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *minusButton() const { return m_minus; }
    [[nodiscard]] QWidget *plusButton() const { return m_plus; }
    [[nodiscard]] QString amountText() const;

private:
    QWidget *m_minus = nullptr;
    QWidget *m_plus = nullptr;
    QLabel *m_amount = nullptr;
};

/// The terms box with the two links to the contest's terms and the community standards.
class MoxContract final : public QWidget
{
    Q_OBJECT

public:
    MoxContract(bool accepted, std::function<void(bool)> moxOnChange, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *checkBox() const { return m_box; }

private:
    QWidget *m_box = nullptr;
};

/// The full-width 48-high button: blue when active, grey otherwise; it reacts either way.
class MoxWideButton final : public QWidget
{
    Q_OBJECT

public:
    MoxWideButton(const QString &title, bool active, std::function<void()> onTap,
                  QWidget *parent = nullptr);

    [[nodiscard]] bool isActive() const { return m_active; }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    bool m_active;
    std::function<void()> m_onTap;
};

} // namespace tovra::mox
