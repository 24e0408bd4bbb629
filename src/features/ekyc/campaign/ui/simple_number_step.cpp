#include "features/ekyc/campaign/ui/simple_number_step.h"

#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

constexpr int kConnectorHeight = 12;

class StepCircle final : public QWidget
{
public:
    StepCircle(int number, QWidget *parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(SimpleNumberStep::kCircleSize, SimpleNumberStep::kCircleSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(referralPaleBlue());
        painter.drawEllipse(rect());
        painter.setPen(referralPrimary());
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
};

class StepConnector final : public QWidget
{
public:
    explicit StepConnector(QWidget *parent) : QWidget(parent) { setFixedHeight(kConnectorHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(referralPaleBlue(), 2));
        const int x = SimpleNumberStep::kCircleSize / 2;
        painter.drawLine(x, 0, x, height());
    }
};

} // namespace

SimpleNumberStep::SimpleNumberStep(QStringList steps, QWidget *parent)
    : QWidget(parent), m_steps(std::move(steps))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_steps.size(); ++i) {
        if (i > 0)
            column->addWidget(new StepConnector(this));
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new StepCircle(i + 1, this));
        row->addWidget(referralLabel(m_steps[i], 14, 400, referralText(), this), 1);
        column->addLayout(row);
    }
}

} // namespace tovra::ekyc
