/*
 * Lays out the part that two sheets have in common: a bar with back and close, a name field and a
 * submit button. The caller gets the field and the button back and stays in charge of what
 * submitting does; nothing here reads the name for it. The widgets are taken over by the sheet
 * through its layout, so the returned pointers are valid as long as the sheet keeps them.
 */
#include "features/watch_list_v2/ui/watch_list_name_sheet.h"

#include "core/i18n.h"
#include "features/watch_list_v2/ui/watch_list_name_field.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

namespace {

// Changes the fill alone: the current arguments are copied, altered and set again, so title and
// callback stay. The button keeps its callback with an empty field too, so onSubmit has to check
// the field itself.
void fillSubmit(RoundedTovraButton *submit, const WatchListNameField *field)
{
    const ThemeData &theme = ThemeModel::current();
    RoundedTovraButton::Args args = submit->args();
    args.fillColor = field->text().isEmpty() ? theme.unselectedWidgetColor : theme.primaryColor;
    submit->setArgs(std::move(args));
}

} // namespace

WatchListNameSheetParts buildWatchListNameSheet(QWidget *sheet, const QString &name,
                                                std::function<void()> onClose,
                                                std::function<void()> onSubmit)
{
    const ThemeData &theme = ThemeModel::current();
    sheet->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);

    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("watch_list_create_title")),
                                 .onBack = onClose,
                                 .titleStyle = theme.titleMedium});
    auto *close =
        new AppBarBackButton(bar->foregroundColor(), nullptr, AppBarBackButton::Kind::close);
    close->setObjectName(QStringLiteral("watchListSheetClose"));
    // onClose serves both the bar's back arrow and this icon, so it is copied, whereas onSubmit
    // has one user and is moved.
    QObject::connect(close, &QAbstractButton::clicked, sheet, onClose);
    bar->addAction(close);
    column->addWidget(bar);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
    column->addWidget(divider);

    column->addWidget(new QLabel(i18n(QStringLiteral("watch_list_name_label"))));
    auto *field = new WatchListNameField(name);
    column->addWidget(field);
    auto *submit = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("watch_list_create")), .onPressed = std::move(onSubmit)});
    submit->setObjectName(QStringLiteral("watchListCreate"));
    column->addWidget(submit);
    column->addStretch(1);

    QObject::connect(field, &WatchListNameField::textChanged, submit,
                     [submit, field] { fillSubmit(submit, field); });
    // The field sent no textChanged for its starting name, so the fill is set once here.
    fillSubmit(submit, field);
    field->input()->setFocus();
    return {field, submit};
}

} // namespace tovra::watch_list_v2
