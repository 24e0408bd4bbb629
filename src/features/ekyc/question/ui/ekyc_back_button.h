#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace tovra::ekyc {

/// The leading button of the verification screens' bars: a back arrow or a close cross.
class EkycBackButton final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { back, close };

    EkycBackButton(Kind kind, QColor color, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_color;
};

} // namespace tovra::ekyc
