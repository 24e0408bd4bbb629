#include "features/watch_list_v2/ui/create_watch_list_bottom_sheet.h"

#include "core/i18n.h"
#include "features/watch_list_v2/domain/watch_list_rules.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

CreateWatchListBottomSheet::CreateWatchListBottomSheet(WatchListBloc &bloc, Args args,
                                                       QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_args(std::move(args))
{
    setObjectName(QStringLiteral("CreateWatchListBottomSheet"));
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);

    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("←"));
    auto *close = new QPushButton(QStringLiteral("✕"));
    for (QPushButton *button : {back, close}) {
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_args.close)
                m_args.close(false);
        });
    }
    auto *title = new QLabel(i18n(QStringLiteral("watch_list_create_title")));
    title->setFont(theme.titleMedium.font());
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(close);
    column->addLayout(bar);

    column->addWidget(new QLabel(i18n(QStringLiteral("watch_list_name_label"))));
    auto *field = new QHBoxLayout;
    m_name = new QLineEdit(initialWatchListName(m_args.suggest));
    m_name->setObjectName(QStringLiteral("watchListName"));
    m_name->setMaxLength(kWatchListNameLength);
    m_counter = new QLabel;
    auto *clear = new QPushButton(QStringLiteral("✕"));
    clear->setFlat(true);
    connect(clear, &QPushButton::clicked, m_name, &QLineEdit::clear);
    field->addWidget(m_name, 1);
    field->addWidget(m_counter);
    field->addWidget(clear);
    column->addLayout(field);
    m_error = new QLabel(i18n(QStringLiteral("watch_list_name_error")));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_error);

    m_create = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("watch_list_create")), .onPressed = [this] { create(); }});
    m_create->setObjectName(QStringLiteral("watchListCreate"));
    column->addWidget(m_create);
    column->addStretch(1);

    connect(m_name, &QLineEdit::textChanged, this, [this] { render(); });
    render();
    m_name->setFocus();
}

QString CreateWatchListBottomSheet::counterText() const
{
    return m_counter->text();
}

bool CreateWatchListBottomSheet::showsError() const
{
    return !m_error->isHidden();
}

void CreateWatchListBottomSheet::render()
{
    const QString name = m_name->text();
    m_counter->setText(QStringLiteral("(%1/%2)").arg(name.size()).arg(kWatchListNameLength));
    const bool error = hasSpecialCharacter(name);
    m_error->setVisible(error);
    const ThemeData &theme = ThemeModel::current();
    m_name->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px;"
                       " padding: 8px; }")
            .arg((error ? theme.errorColor : theme.unselectedWidgetColor).name()));
    m_create->setEnabled(!name.isEmpty());
}

void CreateWatchListBottomSheet::create()
{
    const QString name = m_name->text();
    if (name.isEmpty() || hasSpecialCharacter(name))
        return;
    const QString refused = createLimitMessage(m_bloc.watchListCount());
    if (!refused.isEmpty()) {
        if (m_args.showFailure)
            m_args.showFailure(refused);
        return;
    }
    watch_list::WatchList list;
    list.name = name; // as typed: not trimmed
    list.stocks = m_args.symbols;
    WatchListBloc &bloc = m_bloc;
    const auto close = m_args.close;
    if (close)
        close(true);
    bloc.add(CreateWatchList{std::move(list)});
}

} // namespace tovra::watch_list_v2
