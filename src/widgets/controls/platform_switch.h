#pragma once

#include <QAbstractButton>

#include <functional>

class QVariantAnimation;

namespace tovra {

/// The Material-style switch of the desktop; the thumb slides when the value changes.
class PlatformSwitch final : public QAbstractButton
{
    Q_OBJECT

public:
    PlatformSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    void setValue(bool value);
    [[nodiscard]] bool value() const { return isChecked(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> m_onChanged;
    QVariantAnimation *m_slide = nullptr;
    double m_position = 0;
};

} // namespace tovra
