/*
 * Lets the user pick a reason for reporting a post, a user, a comment or a reply, sends the report
 * and thanks for it. The chosen reason is the central state: choose() sets it and refresh() brings
 * the markers, the free text box, the counter and the button's colour in line with it. submit()
 * checks the choice and starts sendReport(), which closes the page and opens the thanks sheet only
 * after a success. Labels on the screen are translated, while the reason that is sent uses fixed
 * Vietnamese texts.
 */
#include "features/community/feed/ui/post_options/cm_post_report.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_backend_service.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

// The rows appear in this order. The reason for "none" is left out because it stands for no choice
// yet.
constexpr ReportReason kReasons[] = {
    ReportReason::reportReasonSexualActivityOrViolence, ReportReason::reportReasonSpam,
    ReportReason::reportReasonHateSpeech, ReportReason::reportReasonDeception,
    ReportReason::reportReasonOthers};

/// The round marker at a reason's end, filling over 150 ms when chosen.
class ReasonMarker final : public QWidget
{
public:
    explicit ReasonMarker(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(20, 20);
        m_animation.setDuration(150);
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant &value) {
                             m_fill = value.toDouble();
                             update();
                         });
    }
    // Called for each marker on every refresh, including each edit of the free text. An unchanged
    // marker returns early, or its animation would start again with every letter.
    void setChosen(bool chosen)
    {
        if (chosen == m_chosen)
            return;
        m_chosen = chosen;
        m_animation.stop();
        // Starts from the fill reached so far, so a change of mind midway does not jump. A marker
        // taken back at 0.4 runs from 0.4 to 0, again over the full 150 ms.
        m_animation.setStartValue(m_fill);
        m_animation.setEndValue(chosen ? 1.0 : 0.0);
        m_animation.start();
    }
    [[nodiscard]] bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel, so the box runs from 0.5 to 19.5 in the 20 pixel widget and
        // the 1 pixel outline is neither cut off nor spread over two pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(comment_colors::kRowBorder), 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(box);
        // Unchosen markers end here as an empty ring.
        if (m_fill <= 0)
            return;
        QColor fill(comment_colors::kPrimary);
        // The colour fades in over the white disc: at a fill of 0.4 it is 40 percent opaque.
        fill.setAlphaF(m_fill);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(box);
        // The tick is drawn in full white from the start of the fill. It becomes visible only as
        // the colour behind it grows stronger.
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 7)}));
    }

private:
    bool m_chosen = false;
    double m_fill = 0;
    QVariantAnimation m_animation;
};

// Comments and replies share one hint; their cases leave the switch for the return below it.
QString reportHint(CmReportType type)
{
    switch (type) {
    case CmReportType::post:
        return i18n(QStringLiteral("cm_report_hint_post"));
    case CmReportType::user:
        return i18n(QStringLiteral("cm_report_hint_user"));
    case CmReportType::comment:
    case CmReportType::reply:
        break;
    }
    return i18n(QStringLiteral("cm_report_hint_comment"));
}

// The sender used when the page is given none. The report is taken by value, so the coroutine owns
// it during the request.
QCoro::Task<> reportThroughBackend(CmReport report)
{
    auto backend = communityInjector().create<CmBackendService>();
    auto sending = backend->reports(std::move(report));
    co_await std::move(sending);
}

} // namespace

// The text that goes into the report itself. It does not pass through i18n(), so the backend gets
// the same words whatever language the screen uses. For a reported user most reasons are worded as
// something the user posts; the hate speech and "other" texts are the same for all types.
QString reportReasonText(ReportReason reason, CmReportType type)
{
    const bool user = type == CmReportType::user;
    switch (reason) {
    case ReportReason::none:
        return {};
    case ReportReason::reportReasonSexualActivityOrViolence:
        return user ? QStringLiteral("Đăng nội dung đồi trụy hoặc bạo lực")
                    : QStringLiteral("Nội dung đồi trụy hoặc bạo lực");
    case ReportReason::reportReasonSpam:
        return user ? QStringLiteral("Đăng quảng cáo hoặc spam")
                    : QStringLiteral("Quảng cáo hoặc spam");
    case ReportReason::reportReasonHateSpeech:
        return QStringLiteral("Ngôn ngữ gây thù ghét");
    case ReportReason::reportReasonDeception:
        return user ? QStringLiteral("Đăng nội dung bất hợp pháp, lừa đảo")
                    : QStringLiteral("Nội dung bất hợp pháp, lừa đảo");
    case ReportReason::reportReasonOthers:
        return QStringLiteral("Lý do khác");
    }
    return {};
}

// The translated counterpart of reportReasonText(), used for the rows on the screen. The two
// switches make the same distinctions by type, so a new reason needs a case in both.
QString reportReasonLabel(ReportReason reason, CmReportType type)
{
    const bool user = type == CmReportType::user;
    switch (reason) {
    case ReportReason::none:
        return {};
    case ReportReason::reportReasonSexualActivityOrViolence:
        return i18n(user ? QStringLiteral("cm_report_reason_violence_user")
                         : QStringLiteral("cm_report_reason_violence"));
    case ReportReason::reportReasonSpam:
        return i18n(user ? QStringLiteral("cm_report_reason_spam_user")
                         : QStringLiteral("cm_report_reason_spam"));
    case ReportReason::reportReasonHateSpeech:
        return i18n(QStringLiteral("cm_report_reason_hate"));
    case ReportReason::reportReasonDeception:
        return i18n(user ? QStringLiteral("cm_report_reason_deception_user")
                         : QStringLiteral("cm_report_reason_deception"));
    case ReportReason::reportReasonOthers:
        return i18n(QStringLiteral("cm_report_reason_others"));
    }
    return {};
}

// An empty sender is replaced by the backend call, so sendReport() can call m_sender without
// testing it; another sender can be passed to take its place.
CmPostReport::CmPostReport(CmReportTarget target, NavigationServiceType &navigation, Sender send,
                           QWidget *parent)
    : QWidget(parent)
    , m_target(std::move(target))
    , m_navigation(navigation)
    , m_sender(send ? std::move(send) : Sender(&reportThroughBackend))
{
    setObjectName(QStringLiteral("CmPostReport"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmPostReport { background: %1; }")
                      .arg(QColor(comment_colors::kPageGrey).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto &nav = m_navigation;
    column->addWidget(
        new TovraAppBar({.title = i18n(QStringLiteral("cm_report_title")),
                         .onBack = [&nav] { nav.pop(); },
                         .titleStyle = TextStyle{16, 600, 24, QColor(comment_colors::kInk)},
                         .divider = true,
                         .backgroundColor = QColor(Qt::white)},
                        this));

    auto *scroll = new ScrollPage({}, this);
    QWidget *list = scroll->content();
    list->setObjectName(QStringLiteral("CmReportList"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("#CmReportList { background: white; }"));
    QVBoxLayout *rows = scroll->column();
    // Each row captures its reason by value, since the loop variable is gone by the time of a tap.
    for (ReportReason reason : kReasons) {
        auto *row = new TapArea([this, reason] { choose(reason); }, list);
        row->setObjectName(QStringLiteral("CmReportReason_%1").arg(int(reason)));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 14, 16, 14);
        auto *text = new QLabel(reportReasonLabel(reason, m_target.type), row);
        text->setStyleSheet(TextStyle{16, 400, 24, QColor(comment_colors::kInk)}.styleSheet());
        line->addWidget(text, 1);
        auto *marker = new ReasonMarker(row);
        line->addWidget(marker);
        // Kept in pairs so that refresh() can find the marker that belongs to the chosen reason.
        m_markers.append({reason, marker});
        rows->addWidget(row);
    }
    // Holds the grey gap, the field and the counter, so that refresh() shows or hides the three
    // together.
    m_otherBox = new QWidget(list);
    auto *other = new QVBoxLayout(m_otherBox);
    other->setContentsMargins(0, 0, 0, 0);
    other->setSpacing(0);
    auto *gap = new QWidget(m_otherBox);
    gap->setFixedHeight(8);
    gap->setAttribute(Qt::WA_StyledBackground);
    gap->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor(comment_colors::kPageGrey).name()));
    other->addWidget(gap);
    m_other = new QPlainTextEdit(m_otherBox);
    m_other->setObjectName(QStringLiteral("CmReportOtherText"));
    m_other->setPlaceholderText(reportHint(m_target.type));
    m_other->setFrameShape(QFrame::NoFrame);
    m_other->setFixedHeight(120);
    m_other->setFont(TextStyle{14, 400, 20, QColor(comment_colors::kInk)}.font());
    m_other->setStyleSheet(QStringLiteral("QPlainTextEdit { padding: 8px 12px; }"));
    other->addWidget(m_other);
    m_counter = new QLabel(m_otherBox);
    m_counter->setObjectName(QStringLiteral("CmReportCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setContentsMargins(16, 0, 16, 8);
    m_counter->setStyleSheet(TextStyle{12, 400, 16, QColor(comment_colors::kMuted)}.styleSheet());
    other->addWidget(m_counter);
    connect(m_other, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_other->toPlainText();
        // Setting the shortened text fires textChanged again, and that nested call does the
        // refresh, which is why this one just returns. With a limit of N, pasting N + 3 characters
        // leaves the first N and the counter at N.
        if (text.size() > kMaxOtherLength) {
            // Cut what goes over, keeping the caret at the end.
            m_other->setPlainText(text.left(kMaxOtherLength));
            m_other->moveCursor(QTextCursor::End);
            return;
        }
        refresh();
    });
    rows->addWidget(m_otherBox);
    rows->addStretch(1);
    column->addWidget(scroll, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("CmReportBottom"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#CmReportBottom { background: white; }"));
    auto *bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 12, 16, 20);
    m_send = new RoundedTovraButton({.title = i18n(QStringLiteral("cm_report_send")),
                                     .onPressed = [this] { submit(); },
                                     .cornerRadius = 8},
                                    bottom);
    m_send->setFixedHeight(48);
    bottomRow->addWidget(m_send);
    column->addWidget(bottom);
    // Comes last because refresh() uses the markers, the field, the counter and the button, which
    // must exist by then. It also hides the free text box at the start.
    refresh();
}

// refresh() runs first because it makes the text box visible, and the field can take the focus
// only once it is shown.
void CmPostReport::choose(ReportReason reason)
{
    m_reason = reason;
    refresh();
    if (reason == ReportReason::reportReasonOthers)
        m_other->setFocus();
}

// The free text counts only for the "other" reason, where blanks alone are not enough: three
// spaces trim to nothing and give false. For the fixed reasons a text left in the hidden field is
// ignored.
bool CmPostReport::canSend() const
{
    if (m_reason == ReportReason::none)
        return false;
    return m_reason != ReportReason::reportReasonOthers ||
           !m_other->toPlainText().trimmed().isEmpty();
}

// Copies the target's ids and adds the reason. Call it once canSend() holds, since without a
// chosen reason the text would be empty.
CmReport CmPostReport::report() const
{
    CmReport report;
    report.ownerId = m_target.ownerId;
    report.type = m_target.type;
    report.postId = m_target.postId;
    report.commentId = m_target.commentId;
    report.replyId = m_target.replyId;
    // The user's own words go as typed.
    report.reason = m_reason == ReportReason::reportReasonOthers
                        ? m_other->toPlainText()
                        : reportReasonText(m_reason, m_target.type);
    return report;
}

// Brings all dependent widgets in line with m_reason and the text. It can be called at any time
// after construction and as often as needed.
void CmPostReport::refresh()
{
    // The cast holds because the constructor puts only ReasonMarker objects into this list.
    for (const auto &[reason, marker] : m_markers)
        static_cast<ReasonMarker *>(marker)->setChosen(reason == m_reason);
    m_otherBox->setVisible(m_reason == ReportReason::reportReasonOthers);
    // QString counts UTF-16 units, as the limit does, so many emoji add 2 to the counter.
    m_counter->setText(QString::number(m_other->toPlainText().size()) + QStringLiteral("/") +
                       QString::number(kMaxOtherLength));
    // The arguments are copied, one colour is changed and the whole set is put back, which keeps
    // the title and the handler. Only the look changes: a grey button still calls submit(), which
    // makes its own check.
    RoundedTovraButton::Args args = m_send->args();
    args.fillColor = QColor(canSend() ? comment_colors::kPrimary : comment_colors::kUnselected);
    m_send->setArgs(std::move(args));
}

void CmPostReport::submit()
{
    // m_sending turns away a second tap while a report is under way, so it is not sent twice.
    if (!canSend() || m_sending)
        return;
    // The report is put together now, so edits made while it is being sent do not change it.
    launch(this, sendReport(report()));
}

QCoro::Task<> CmPostReport::sendReport(CmReport report)
{
    // Sent first: only a report the backend took is thanked for; a failure keeps the screen
    // with the reason and the text.
    m_sending = true;
    // The screen may be destroyed during the wait, so what is needed afterwards is copied into
    // locals and the guard is tested before a member is touched.
    QPointer<CmPostReport> self(this);
    NavigationServiceType &navigation = m_navigation;
    const CmReportType type = m_target.type;
    Sender sender = m_sender;
    // The lambda owns copies of the sender and the report and so does not depend on the screen.
    auto sending = runWithLoading(navigation, [sender, report] { return sender(report); });
    const bool sent = co_await std::move(sending);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so that the user can try again after a failure.
    m_sending = false;
    if (!sent)
        co_return;
    // From here on only locals are used, because the pop may take this screen away. The thanks
    // sheet opens after it and so does not lie over the report page.
    navigation.pop();
    launch(nullptr, navigation.modalBottomPage(new BottomReportSuccess(type)));
}

BottomReportSuccess::BottomReportSuccess(CmReportType type, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomReportSuccess"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#BottomReportSuccess { background: white; border-top-left-radius: 16px; "
                       "border-top-right-radius: 16px; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 32);
    column->setSpacing(12);
    auto *check = new QLabel(QStringLiteral("✓"), this);
    // Half of the 36 pixel side is the 18 pixel radius below, which makes the border a circle;
    // change the two together.
    check->setFixedSize(36, 36);
    check->setAlignment(Qt::AlignCenter);
    check->setStyleSheet(QStringLiteral("color: %1; border: 2px solid %1; border-radius: 18px; "
                                        "font-size: 18px; font-weight: 700;")
                             .arg(QColor(comment_colors::kThanks).name()));
    column->addWidget(check, 0, Qt::AlignHCenter);
    auto *title = new QLabel(i18n(QStringLiteral("cm_report_thanks")), this);
    title->setObjectName(QStringLiteral("BottomReportSuccessTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(TextStyle{16, 700, 24, QColor(comment_colors::kInk)}.styleSheet());
    column->addWidget(title);
    auto *text = new QLabel(message(type), this);
    text->setObjectName(QStringLiteral("BottomReportSuccessText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(TextStyle{16, 400, 24, QColor(comment_colors::kInk)}.styleSheet());
    column->addWidget(text);
}

// Comments and replies share the last text, as they share a hint in reportHint().
QString BottomReportSuccess::message(CmReportType type)
{
    if (type == CmReportType::post)
        return i18n(QStringLiteral("cm_report_thanks_post"));
    if (type == CmReportType::user)
        return i18n(QStringLiteral("cm_report_thanks_user"));
    return i18n(QStringLiteral("cm_report_thanks_comment"));
}

} // namespace tovra::community
