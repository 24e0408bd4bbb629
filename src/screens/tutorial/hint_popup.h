#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tovra::screens {

/// The hint card of a tour step: the hint as rich text over a button.
class HintPopup final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 285;

    HintPopup(const QString &hintText, const QString &buttonText, std::function<void()> onPressed,
              QWidget *parent = nullptr);

    void setTexts(const QString &hintText, const QString &buttonText);
    void setOnPressed(std::function<void()> onPressed) { m_onPressed = std::move(onPressed); }
    /// The card's size for the overlay's largest allowed size.
    [[nodiscard]] QSize cardSize(const QSizeF &maxSize) const;
    [[nodiscard]] QRect buttonRect() const;
    [[nodiscard]] QString hintText() const;
    [[nodiscard]] const QString &buttonText() const { return m_buttonText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int buttonHeight() const;

    QLabel *m_hint;
    QString m_buttonText;
    std::function<void()> m_onPressed;
};

} // namespace tovra::screens
