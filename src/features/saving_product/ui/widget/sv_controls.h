#pragma once

#include "widgets/controls/tap_area.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLinearGradient>
#include <QWidget>

#include <functional>

namespace tovra::saving_product {

[[nodiscard]] inline QColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

/// The savings gradient across `rect`, light salmon at the left to orange at the right, or between
/// the colours given.
[[nodiscard]] QLinearGradient savingGradient(const QRectF &rect, QColor from = {}, QColor to = {});

/// A label in the given size, weight and colour.
[[nodiscard]] QLabel *svLabel(const QString &text, int size, int weight, const QColor &color,
                              QWidget *parent);

/// An SVG picture of assets/sv_product/ drawn at a fixed size.
class SvPicture final : public QWidget
{
public:
    SvPicture(const QString &fileName, QSize size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
};

/// The full-width savings gradient button, 48 high; greyed it still runs its action.
class SvButton final : public QAbstractButton
{
public:
    SvButton(const QString &title, std::function<void()> onPressed, bool greyed = false,
             QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {200, 48}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_greyed;
};

/// The bottom bar of the fixed-term pages: a gradient button over the page background; a tap
/// anywhere on the bar runs the action.
class SavingButton final : public TapArea
{
public:
    SavingButton(const QString &title, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

/// A text painted with the savings gradient (or the given colours); without `onTap` clicks go
/// through it to what lies below.
class SvText final : public TapArea
{
public:
    struct Args
    {
        QString text;
        std::function<void()> onTap;
        int size = 14;
        int weight = 700;
        QColor from;
        QColor to;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    explicit SvText(Args args, QWidget *parent = nullptr);
    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_args.text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

/// "Chưa có ghi nhận trả lãi" under the empty picture.
class SvProductCardEmpty final : public QWidget
{
public:
    explicit SvProductCardEmpty(QWidget *parent = nullptr);
};

/// The round translucent back button laid over the savings pictures.
class SvBackButton final : public QAbstractButton
{
public:
    explicit SvBackButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// The savings gradient over the whole box, light at the left and orange at the right.
class SavingProductGradient final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// The savings page: the content fills it; with `showBack` a round back button over it.
class SvProductOverview final : public QWidget
{
public:
    SvProductOverview(QWidget *child, bool showBack, std::function<void()> back,
                      QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    QWidget *m_back = nullptr;
};

} // namespace tovra::saving_product
