#include "features/totp/ui/screen/totp_rules_page.h"

#include "core/launch.h"
#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"
#include "platform/net/http_transport.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <stdexcept>

namespace tovra::totp {

TotpRulesPage::TotpRulesPage(bool isConfirm, QString documentUrl, std::function<void()> onConfirm,
                             std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_isConfirm(isConfirm)
    , m_onConfirm(std::move(onConfirm))
    , m_document(new QPdfDocument(this))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *view = new QPdfView;
    view->setDocument(m_document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    column->addWidget(view, 1);
    if (m_isConfirm) {
        auto *panel = new QWidget;
        panel->setStyleSheet(QStringLiteral("border-top:1px solid #E0E0E0;"));
        auto *panelColumn = new QVBoxLayout(panel);
        panelColumn->setContentsMargins(16, 12, 16, 16);
        auto *row = new QHBoxLayout;
        m_check = new QCheckBox;
        connect(m_check, &QCheckBox::toggled, this, [this](bool) { setAgreed(!m_agreed); });
        auto *text = new QLabel(QStringLiteral(
            "Tôi đã đọc, hiểu rõ, đồng ý và cam kết tuân thủ với điều khoản và điều kiện trên"));
        text->setWordWrap(true);
        row->addWidget(m_check);
        row->addWidget(text, 1);
        panelColumn->addLayout(row);
        m_button = new RoundedTovraButton(
            {.title = QStringLiteral("Xác nhận"), .onPressed = [this] { pressConfirm(); }});
        m_button->setFixedHeight(48);
        panelColumn->addWidget(m_button);
        column->addWidget(panel);
        setAgreed(false);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TotpWrapper(
        new TotpAppBar(QStringLiteral("Điều kiện và điều khoản"), false, std::move(onBack)),
        content));
    if (!documentUrl.isEmpty())
        launch(this, loadDocument(std::move(documentUrl)));
}

void TotpRulesPage::setAgreed(bool agreed)
{
    m_agreed = agreed;
    if (!m_button)
        return;
    RoundedTovraButton::Args args = m_button->args();
    args.fillColor =
        agreed ? ThemeModel::current().primaryColor : ThemeModel::current().unselectedWidgetColor;
    m_button->setArgs(args);
}

void TotpRulesPage::pressConfirm()
{
    if (m_agreed && m_onConfirm)
        m_onConfirm();
}

QCoro::Task<> TotpRulesPage::loadDocument(QString url)
{
    QPointer<TotpRulesPage> self(this);
    const QString name = url.section(QLatin1Char('/'), -1);
    net::HttpRequest request;
    request.url = QUrl(url);
    std::optional<net::HttpAnswer> answer;
    bool failed = false;
    try {
        answer = co_await net::send(request);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    if (!failed && answer && answer->status < 300 && !name.isEmpty()) {
        QFile file(path);
        failed = !file.open(QIODevice::WriteOnly) ||
                 file.write(answer->body) != answer->body.size() || !file.flush();
    } else {
        failed = true;
    }
    if (failed)
        throw std::runtime_error("Error parsing asset file!");
    m_pdfPath = path;
    m_document->load(path);
}

} // namespace tovra::totp
