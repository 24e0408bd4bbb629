/*
 * Builds a sheet that holds edits of a list's icon and name until Update is pressed. The icon in
 * progress is kept in m_icon, whereas the name lives only in its line edit and is read on submit.
 * One picker is created with the sheet and then shown or hidden: opening it takes focus from the
 * name, and focusing the name, choosing an emoji or pressing an empty area hides it again.
 */
#include "features/watch_list/ui/sheet/update_watch_list_bottom_sheet.h"

#include "core/i18n.h"
#include "features/watch_list/ui/widgets/emoji_picker.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list {

UpdateWatchListBottomSheet::UpdateWatchListBottomSheet(const WatchList &watchList, Args args,
                                                       QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_icon(watchList.icon)
{
    setObjectName(QStringLiteral("UpdateWatchListBottomSheet"));
    setAutoFillBackground(true);
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);

    auto *header = new QHBoxLayout;
    auto *close =
        new AppBarBackButton(theme.appBar.iconColor, nullptr, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("watchListSheetClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_args.close)
            m_args.close();
    });
    auto *title = new QLabel(i18n(QStringLiteral("update_watch_list")));
    title->setFont(theme.titleMedium.font());
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(close);
    header->addWidget(title, 1);
    // Blank space as wide as the close button balances it, so the title is centred on the sheet
    // and not on the room beside the button.
    header->addSpacing(close->sizeHint().width());
    column->addLayout(header);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    column->addWidget(divider);

    m_iconBox = new QToolButton;
    m_iconBox->setObjectName(QStringLiteral("watchListIconBox"));
    m_iconBox->setFixedSize(64, 64);
    m_iconBox->setText(m_icon);
    QFont large(QStringLiteral("Noto Color Emoji"));
    large.setPixelSize(36);
    m_iconBox->setFont(large);
    m_iconBox->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 12px; }")
                                 .arg(theme.scaffoldBackgroundColor.darker(106).name()));
    // Focus leaves the name before the picker opens. If the name kept it, a later click there
    // would bring no new FocusIn, and eventFilter would not hide the picker.
    connect(m_iconBox, &QToolButton::clicked, this, [this] {
        m_name->clearFocus();
        setPickerShown(true);
    });
    column->addWidget(m_iconBox, 0, Qt::AlignHCenter);

    auto *label = new QLabel(i18n(QStringLiteral("watch_list_name")));
    label->setFont(theme.bodyMedium.font());
    column->addWidget(label);
    m_name = new QLineEdit(watchList.name);
    m_name->setObjectName(QStringLiteral("watchListUpdateName"));
    m_name->setPlaceholderText(i18n(QStringLiteral("watch_list_name_hint")));
    m_name->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                                         " padding: 8px; }")
                              .arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
    m_name->installEventFilter(this);
    // Return only ends the typing; the edits are reported by the button alone.
    connect(m_name, &QLineEdit::returnPressed, m_name, &QLineEdit::clearFocus);
    column->addWidget(m_name);

    auto *updateButton = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("Update")), .onPressed = [this] { submit(); }});
    updateButton->setObjectName(QStringLiteral("watchListUpdate"));
    column->addWidget(updateButton);

    // m_icon is what submit() reports and the box text is only its display, so the two change
    // together.
    m_picker = new EmojiPicker([this](const QString &emoji) {
        m_icon = emoji;
        m_iconBox->setText(emoji);
        setPickerShown(false);
    });
    column->addWidget(m_picker);
    setPickerShown(false);
}

// Asks for the explicit hidden flag: isVisible() would also be false while the sheet itself is not
// yet on screen.
bool UpdateWatchListBottomSheet::isPickerShown() const
{
    return !m_picker->isHidden();
}

// Receives presses that no child has accepted, such as those on the background or on a plain
// label.
void UpdateWatchListBottomSheet::mousePressEvent(QMouseEvent *event)
{
    setPickerShown(false);
    QWidget::mousePressEvent(event);
}

bool UpdateWatchListBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusIn)
        setPickerShown(false);
    return QWidget::eventFilter(watched, event);
}

void UpdateWatchListBottomSheet::setPickerShown(bool shown)
{
    m_picker->setVisible(shown);
}

// Everything needed is copied to locals first, because close() may destroy the sheet together with
// m_args and m_name. After that call no member may be touched.
void UpdateWatchListBottomSheet::submit()
{
    const QString icon = m_icon;
    const QString name = m_name->text();
    const auto onUpdate = m_args.onUpdate;
    if (m_args.close)
        m_args.close();
    if (onUpdate)
        onUpdate(icon, name);
}

} // namespace tovra::watch_list
