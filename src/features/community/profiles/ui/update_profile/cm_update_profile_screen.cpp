/*
 * Builds the profile edit form once and afterwards redraws only its changing parts: counter, error
 * line and industry chips. Typing and chip taps go straight to the view model, which emits
 * changed(); render() then reads the new state back, so the widgets hold no second copy of the
 * selection. The constructor fixes the order: the view model must be in place before build(),
 * because the field and the switch take their first values from it. Saving is left to the view
 * model's update(), which decides whether to send, close or do nothing.
 */
#include "features/community/profiles/ui/update_profile/cm_update_profile_screen.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_injector.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_view_model.h"
#include "widgets/controls/platform_switch.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;

QLabel *editLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

/// Wraps chips into rows of at most `width` points.
QWidget *chipRows(const QList<QWidget *> &chips, int width, QWidget *parent)
{
    auto *area = new QWidget(parent);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    QHBoxLayout *row = nullptr;
    int used = 0;
    for (QWidget *chip : chips) {
        chip->setParent(area);
        const int chipWidth = chip->sizeHint().width();
        // The first chip opens a row because `row` is still null. With a width of 500 and chips of
        // 200, 180 and 150, `used` goes to 208 and then 396; 396 + 150 is 546, so the third chip
        // starts a new row. A chip wider than `width` gets a row of its own instead of being
        // dropped.
        if (!row || used + chipWidth > width) {
            row = new QHBoxLayout();
            row->setSpacing(8);
            rows->addLayout(row);
            used = 0;
        }
        row->addWidget(chip);
        // The 8 matches the row's spacing, so `used` already includes the gap before the next
        // chip. Change both together.
        used += chipWidth + 8;
    }
    // The stretch keeps the chips at the left at their own width. It is added in a second pass
    // because a row is known to be complete only once a later chip has not fitted or the list has
    // ended.
    for (int i = 0; i < rows->count(); ++i)
        if (auto *line = qobject_cast<QHBoxLayout *>(rows->itemAt(i)->layout()))
            line->addStretch(1);
    return area;
}

} // namespace

CmUpdateProfileScreen *CmUpdateProfileScreen::create()
{
    return new CmUpdateProfileScreen(communityInjector().create<CmUpdateProfileViewModel>());
}

CmUpdateProfileScreen::CmUpdateProfileScreen(std::unique_ptr<CmUpdateProfileViewModel> viewModel,
                                             QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel.release())
{
    // release() gave up the unique_ptr's ownership; from here the screen owns the view model as
    // its QObject parent and deletes it.
    m_viewModel->setParent(this);
    build();
    m_viewModel->initData();
    TrackingService::shared().trackScreen(QStringLiteral("screen_view_cm_update_profile"));
    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The first draw, which also picks up a changed() that initData() may have emitted before the
    // connection above existed.
    render();
}

QString CmUpdateProfileScreen::errorText() const
{
    // isVisible() is true only when the parents are shown too, so the result is also empty while
    // the screen itself is not on display.
    return m_error->isVisible() ? m_error->text() : QString();
}

void CmUpdateProfileScreen::build()
{
    setObjectName(QStringLiteral("cmUpdateProfileScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#cmUpdateProfileScreen{background:white;}"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(
        new TovraAppBar({.title = i18n(QStringLiteral("cm_update_profile_title")),
                         .onBack = [this] { m_viewModel->navigation().pop(); },
                         .titleStyle = TextStyle{18, 700, 24, QColor(palette::community::kInk)},
                         .divider = true},
                        this));
    auto *scroll = new ScrollPage({.margins = {16, 16, 16, 16}, .spacing = 12}, this);
    QWidget *body = scroll->content();
    body->setObjectName(QStringLiteral("cmUpdateProfileBody"));
    body->setStyleSheet(QStringLiteral("#cmUpdateProfileBody{background:white;}"));
    QVBoxLayout *column = scroll->column();
    const TextStyle ink{16, 500, 22, QColor(palette::community::kInk)};

    auto *publicRow = new QHBoxLayout();
    publicRow->addWidget(editLabel(i18n(QStringLiteral("cm_update_profile_public")), ink, body), 1);
    m_switch = new PlatformSwitch(
        m_viewModel->privateDataShown(), [this](bool on) { m_viewModel->setPrivateDataShown(on); },
        body);
    publicRow->addWidget(m_switch);
    column->addLayout(publicRow);

    // arg() applies to the span alone, not to the joined text, so a percent sign in the translated
    // nickname label is left as it is.
    auto *label = editLabel(i18n(QStringLiteral("cm_nickname")) +
                                QStringLiteral(" <span style=\"color:%1\">*</span>")
                                    .arg(QColor(profileColors::kRequired).name()),
                            ink, body);
    label->setTextFormat(Qt::RichText);
    column->addWidget(label);
    m_field = new QLineEdit(m_viewModel->nickname(), body);
    m_field->setObjectName(QStringLiteral("cmNicknameField"));
    m_field->setPlaceholderText(i18n(QStringLiteral("cm_update_profile_nickname_hint")));
    // The same limit is written into the counter text in render(); change both together.
    m_field->setMaxLength(20);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;"
                                          "padding:0 12px;font-size:16px;}")
                               .arg(QColor(profileColors::kChipBorder).name()));
    column->addWidget(m_field);
    auto *below = new QHBoxLayout();
    m_error = editLabel(QString(), TextStyle{12, 400, 16, QColor(profileColors::kRequired)}, body);
    m_error->setWordWrap(true);
    below->addWidget(m_error, 1);
    below->addStretch(0);
    m_counter =
        editLabel(QString(), TextStyle{12, 400, 16, QColor(palette::community::kMuted)}, body);
    m_counter->setAlignment(Qt::AlignRight);
    below->addWidget(m_counter, 1, Qt::AlignTop | Qt::AlignRight);
    column->addLayout(below);
    // textEdited reports only the user's edits, not text set by code, so no validation error shows
    // on a form nobody has typed in. `m_typed` has to be set before setNickname(), which emits
    // changed() at once and so runs render() within this call.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_typed = true;
        m_viewModel->setNickname(text);
    });

    column->addWidget(editLabel(i18n(QStringLiteral("cm_update_profile_sectors")), ink, body));
    // Stays an empty container here; renderIndustries() fills and clears its layout, so the layout
    // must exist before the first render().
    m_industries = new QWidget(body);
    m_industries->setObjectName(QStringLiteral("cmIndustryArea"));
    new QVBoxLayout(m_industries);
    m_industries->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_industries);
    column->addStretch(1);

    // The nickname is not read from the field here, as each edit has already reached the view
    // model. update() may close the screen or return without doing anything, for example while the
    // nickname check is still open.
    auto *save = new TapArea(
        [this] {
            m_field->clearFocus();
            m_viewModel->update();
        },
        body);
    save->setObjectName(QStringLiteral("cmUpdateProfileSave"));
    save->setAttribute(Qt::WA_StyledBackground, true);
    save->setStyleSheet(QStringLiteral("#cmUpdateProfileSave{background:%1;border-radius:8px;}")
                            .arg(QColor(profileColors::kAction).name()));
    save->setFixedHeight(58);
    auto *saveRow = new QHBoxLayout(save);
    auto *saveText = editLabel(i18n(QStringLiteral("cm_update_profile_save")),
                               TextStyle{16, 700, 22, Qt::white}, save);
    saveText->setAlignment(Qt::AlignCenter);
    saveText->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveRow->addWidget(saveText);
    column->addWidget(save);
    m_save = save;
    root->addWidget(scroll, 1);
}

void CmUpdateProfileScreen::render()
{
    // Both the counter and the validation work on the field's text. size() counts UTF-16 units, so
    // a character outside the basic plane, such as many emoji, counts as two.
    const QString text = m_field->text();
    m_counter->setText(QStringLiteral("%1/20").arg(text.size()));
    QString error;
    if (m_typed)
        error = m_viewModel->validateNickname(text).value_or(QString());
    // A validation error takes precedence over a taken name. The availability is an optional:
    // while it is empty the comparison with false does not hold, so an open check shows no error.
    if (error.isEmpty() && m_viewModel->availability() == false)
        error = i18n(QStringLiteral("cm_update_profile_nickname_taken"));
    m_error->setText(error);
    // errorText() relies on this visibility, so the label must be hidden whenever there is no
    // error.
    m_error->setVisible(!error.isEmpty());
    renderIndustries();
}

void CmUpdateProfileScreen::renderIndustries()
{
    // Rebuilds the whole area on every changed(), which includes each typed character and each
    // chip tap. Nothing that must survive a redraw may be kept in the chips; the selection lives
    // in the view model.
    auto *layout = m_industries->layout();
    const auto &industries = m_viewModel->industries();
    const QSet<QString> &selected = m_viewModel->selectedSectorCodes();
    while (QLayoutItem *item = layout->takeAt(0)) {
        // A chip's own tap rebuilds the chips.
        if (QWidget *widget = item->widget()) {
            // hide() takes the old widget off the screen at once, while deleteLater() waits for
            // the event loop, so a chip whose tap handler is still running is not destroyed under
            // it.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item to the caller. Deleting it frees only the layout's entry, not
        // the widget.
        delete item;
    }
    // An empty list is the only sign looked at, so the indicator shows before the first load has
    // finished and stays after a failed one.
    if (industries.isEmpty()) {
        layout->addWidget(new PlatformLoadingIndicator(25, std::nullopt, m_industries));
        return;
    }
    QList<QWidget *> chips;
    for (const market::CompanySector &industry : industries) {
        // A copy, which the tap handler captures by value, so that it does not depend on the view
        // model's list staying in place.
        const QString code = industry.code;
        auto *chip = new TapArea([this, code] { m_viewModel->toggleSectorChip(code); });
        chip->setObjectName(QStringLiteral("chip_") + code);
        chip->setAttribute(Qt::WA_StyledBackground, true);
        const bool on = selected.contains(code);
        chip->setProperty("selected", on);
        // The object name serves as the style selector, which keeps the border and fill on the
        // chip itself and off its icon and title.
        chip->setStyleSheet(
            QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:16px;}")
                .arg(chip->objectName(),
                     on ? QColor(profileColors::kChipSelectedFill).name()
                        : QStringLiteral("transparent"),
                     on ? QColor(palette::community::kLink).name()
                        : QColor(profileColors::kChipBorder).name()));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 5, 12, 5);
        row->setSpacing(6);
        // The URL is empty when the icon lookup failed or gave none; a plain square then takes the
        // icon's place.
        const QString url = m_viewModel->getIconUrl(code);
        QWidget *icon = nullptr;
        if (url.isEmpty()) {
            icon = new QWidget(chip);
            icon->setAttribute(Qt::WA_StyledBackground, true);
            icon->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;")
                                    .arg(QColor(profileColors::kPlaceholder).name()));
        } else {
            icon = new CircleNetworkImage(url, 20, chip);
        }
        // Both kinds of icon get the same size, so a chip's width, and with it the wrapping, does
        // not depend on whether an icon was found.
        icon->setFixedSize(20, 20);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        auto *title = editLabel(industry.title,
                                TextStyle{16, 400, 22, QColor(palette::community::kInk)}, chip);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(title);
        chips.append(chip);
    }
    auto *scroll = new QScrollArea(m_industries);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // Rows wrap at a fixed 500, not at the current width of the screen. The null parent is fine
    // because setWidget() takes ownership.
    scroll->setWidget(chipRows(chips, 500, nullptr));
    // Must follow setWidget(), which turns the background fill of its widget on.
    scroll->widget()->setAutoFillBackground(false);
    // The area is as high as its content plus 16, so the page does the vertical scrolling. Three
    // rows of 32 with two gaps of 10 make 116, which gives a height of 132.
    scroll->setFixedHeight(scroll->widget()->sizeHint().height() + 16);
    layout->addWidget(scroll);
}

} // namespace tovra::community
