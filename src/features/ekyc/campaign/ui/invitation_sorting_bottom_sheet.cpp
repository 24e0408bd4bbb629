/*
 * Lets the user pick the sort order of the invitations. A click on an option only changes the
 * stored key and redraws the marks; the choice is reported when the finish button is pressed, and
 * then the sheet is closed. The stored key is the single source of the marks, and each option
 * carries its key as its object name so that render can compare them.
 */
#include "features/ekyc/campaign/ui/invitation_sorting_bottom_sheet.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/domain/invitation_rules.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tovra::ekyc {

InvitationSortingBottomSheet::InvitationSortingBottomSheet(std::function<void(QString)> onResult,
                                                           std::optional<QString> preselected,
                                                           std::function<void()> close,
                                                           QWidget *parent)
    : QWidget(parent), m_onResult(std::move(onResult)), m_close(std::move(close))
{
    setObjectName(QStringLiteral("InvitationSortingBottomSheet"));
    if (preselected)
        m_selected = *preselected;
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(8);
    auto *title =
        referralLabel(i18n(QStringLiteral("referral_sort_by")), 16, 700, referralText(), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(palette::css(palette::kDivider)));
    column->addWidget(divider);
    for (const QString &key : invitationSortKeys()) {
        auto *option = new QRadioButton(i18n(key), this);
        option->setObjectName(key);
        // Exclusive radio buttons refuse to uncheck the last checked one. Switched off, render
        // alone sets the marks, and having none marked is possible.
        option->setAutoExclusive(false);
        option->setStyleSheet(QStringLiteral("QRadioButton{font-size:16px;color:%1;padding:6px 0;}")
                                  .arg(referralText().name()));
        // The clicked signal is not emitted by setChecked, so render does not come back here.
        // Clicking the marked option unchecks it at first, and render then marks it again.
        connect(option, &QRadioButton::clicked, this, [this, key] { select(key); });
        m_options.append(option);
        column->addWidget(option);
    }
    auto *done = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("Finish")), .onPressed = [this] { finish(); }}, this);
    done->setObjectName(QStringLiteral("sortingFinish"));
    column->addWidget(done);
    render();
}

void InvitationSortingBottomSheet::select(const QString &key)
{
    m_selected = key;
    render();
}

void InvitationSortingBottomSheet::finish()
{
    // Local copies, so that the remaining steps do not touch members if a callback destroys the
    // sheet. The result is delivered before closing.
    const auto onResult = m_onResult;
    const auto close = m_close;
    const QString selected = m_selected;
    if (onResult)
        onResult(selected);
    if (close)
        close();
}

void InvitationSortingBottomSheet::render()
{
    // A key that is none of the five marks no option.
    for (QRadioButton *option : m_options)
        option->setChecked(option->objectName() == m_selected);
}

} // namespace tovra::ekyc
