/*
 * Runs the picking of stocks for a new watch list. Button presses, `toggle` and `leave` change one
 * selection object, and `render` follows each change: it derives the counter, the visible buttons
 * and the done fill from the selection, then emits `selectionChanged`. "Done" hands the picks to
 * the installed creation hook in a coroutine, and the selection is finished only when that reports
 * a created list.
 */
#include "features/market/stock_kit/market_stocks/stock_pick_controls.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "widgets/controls/create_list_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>

namespace tovra::market {

namespace {

const QColor kActionFill = QColor(palette::kPaleBlue);
const QColor kCounterGrey = QColor(palette::kTextMuted);
const QColor kCounterRed = QColor(palette::kCounterRed);

// The parameters are taken by value because they have to live in the coroutine's frame while it is
// suspended; references would dangle once `pressDone` returns.
QCoro::Task<> createWatchList(QPointer<StockPickControls> self, QStringList symbols,
                              QString suggest, std::function<void()> onCreated)
{
    // A copy, so the callable outlives the await even if another hook is installed meanwhile.
    const CreateWatchList create = marketCreateWatchList();
    if (!create)
        co_return;
    const bool created = co_await create(std::move(symbols), std::move(suggest));
    // The controls may be gone by now, and `onCreated` uses them without a check of its own. A
    // result of false keeps the mode and the picks as they were.
    if (self && created)
        onCreated();
}

} // namespace

StockPickControls::StockPickControls(Args args, QWidget *parent)
    : QObject(parent), m_args(std::move(args))
{
    const ThemeData &theme = ThemeModel::current();
    QFont actionFont = theme.labelLarge.font();
    actionFont.setWeight(QFont::DemiBold);
    m_counter = new QLabel(parent);
    QFont counterFont = theme.titleMedium.font();
    counterFont.setBold(true);
    m_counter->setFont(counterFont);

    m_create = new CreateListButton({.title = i18n("market_create_watch_list"),
                                     .onPressed =
                                         [this] {
                                             // Picks kept by an earlier `leave` come back here:
                                             // with 3 of them the counter still reads 3/20.
                                             m_selection.enter();
                                             render();
                                         },
                                     .look = CreateListButton::Look::tinted,
                                     .fill = kActionFill,
                                     .font = actionFont},
                                    parent);
    m_create->setObjectName(QStringLiteral("marketCreateWatchList"));
    m_clear = new RoundedTovraButton({.title = m_args.clearText,
                                      .onPressed =
                                          [this] {
                                              m_selection.clear();
                                              render();
                                          },
                                      .fillColor = kActionFill,
                                      .textStyle = actionFont,
                                      .textColor = theme.primaryColor},
                                     parent);
    m_clear->setObjectName(QStringLiteral("marketClearPicks"));
    m_clear->setFixedHeight(44);
    QFont doneFont = theme.titleMedium.font();
    doneFont.setBold(true);
    m_done = new RoundedTovraButton({.title = i18n("market_picks_done"),
                                     .onPressed = [this] { pressDone(); },
                                     .textStyle = doneFont,
                                     .textColor = Qt::white},
                                    parent);
    m_done->setObjectName(QStringLiteral("marketPicksDone"));
    m_done->setFixedHeight(48);
    render();
}

void StockPickControls::toggle(const QString &symbol)
{
    m_selection.toggle(symbol);
    render();
}

// The result tells the caller whether the back action was used up here.
bool StockPickControls::leave()
{
    if (!m_selection.isSelecting())
        return false;
    m_selection.leave();
    render();
    return true;
}

void StockPickControls::pressDone()
{
    // The done button stays pressable with nothing picked, only its fill differs, so the empty
    // case is stopped here.
    if (!m_selection.hasSelection())
        return;
    const QPointer<StockPickControls> self(this);
    launch(this, createWatchList(self, m_selection.picked(), m_args.suggest(), [self] {
               self->m_selection.finish();
               self->render();
           }));
}

void StockPickControls::render()
{
    const ThemeData &theme = ThemeModel::current();
    m_counter->setText(m_selection.counterText());
    // Twenty picks are still grey; the twenty-first turns the counter red, and only when the owner
    // asked for the warning.
    m_counter->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg((m_args.warnAboveSuggested && m_selection.isOverSuggested() ? kCounterRed
                                                                             : kCounterGrey)
                     .name()));
    const bool selecting = m_selection.isSelecting();
    m_create->setVisible(!selecting);
    // Both conditions are needed, since picks outlive the mode and would otherwise keep this
    // button visible after `leave`.
    m_clear->setVisible(selecting && m_selection.hasSelection());
    m_done->setVisible(selecting);
    // Starts from the current arguments so that replacing the fill keeps the title, the handler
    // and the text style.
    RoundedTovraButton::Args done = m_done->args();
    done.fillColor = m_selection.hasSelection() ? theme.primaryColor : theme.unselectedWidgetColor;
    m_done->setArgs(std::move(done));
    Q_EMIT selectionChanged();
}

} // namespace tovra::market
