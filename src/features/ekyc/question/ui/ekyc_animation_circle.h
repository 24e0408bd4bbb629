#pragma once

#include <QMarginsF>
#include <QString>
#include <QWidget>

class QSvgRenderer;
class QVariantAnimation;

namespace tovra::ekyc {

/// The illustration of the verification screens: a light-blue disc with a looping picture
/// inside it, inset by the given margins.
class EkycAnimationCircle final : public QWidget
{
    Q_OBJECT

public:
    /// `asset` names the picture under the assets folder ("ekyc/answer_question.svg").
    explicit EkycAnimationCircle(QString asset, QMarginsF inset = {}, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    QMarginsF m_inset;
    double m_phase = 0;
    QSvgRenderer *m_renderer = nullptr;
    QVariantAnimation *m_loop = nullptr;
};

} // namespace tovra::ekyc
