/*
 * Builds the identity form once from the starting values and reports each edit through the hooks
 * its owner supplies. The form keeps no answers and checks nothing itself: the owner holds the
 * state, validates it and passes a View to render(), which sets error marks, ticks and the
 * continue button. Data therefore goes out through hooks and comes back only as flags; render()
 * does not rewrite the texts. The constructor does not call render(), so the owner has to do so
 * before the form is shown.
 */
#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"

#include "core/i18n.h"
#include "features/ekyc/document_capture/ui/ekyc_capture_header.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_check_box_title.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_info_heading.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_date_picker.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// The text is fixed when the line is made; render() only shows or hides it. Long messages wrap
// instead of widening the form.
QLabel *identityFormErrorLine(const QString &text, QWidget *parent)
{
    auto *line = new QLabel(text, parent);
    line->setWordWrap(true);
    line->setStyleSheet(
        ThemeModel::current().bodySmall.withColor(ThemeModel::current().errorColor).styleSheet());
    return line;
}

/// A hook call that does nothing while the hook is unset.
template<class Hook> auto relay(const Hook &hook)
{
    // The hook is held by reference, so it must be a member of m_hooks, which lives as long as the
    // form, and not a temporary. The generic parameter lets one helper serve hooks taking text,
    // dates or a bool.
    return [&hook](auto value) {
        if (hook)
            hook(std::move(value));
    };
}

} // namespace

// The hooks are moved into m_hooks before the body runs, because the fields built below keep
// references into it. `values` is read only here, so a later change of the owner's data does not
// reach the fields.
EkycIdentityForm::EkycIdentityForm(const Values &values, Hooks hooks,
                                   NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_hooks(std::move(hooks)), m_navigation(navigation)
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = [this] { m_navigation.pop(); }}, this));
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24), .spacing = 12}, this);
    // The stretch gives the scroll area all the height left under the app bar, which stays in
    // place while the fields scroll.
    root->addWidget(scroll, 1);
    QWidget *content = scroll->content();
    // A click on an empty part of the page takes the focus, so the text field being edited loses
    // it.
    content->setFocusPolicy(Qt::ClickFocus);
    QVBoxLayout *column = scroll->column();
    addEkycCaptureHeader(*column, content, QStringLiteral("ekyc/document_information.svg"),
                         i18n(QStringLiteral("add_more_user_information")),
                         i18n(QStringLiteral("match_id")));

    m_name = new EkycInformationTextField({.label = i18n(QStringLiteral("full_name_match_id")),
                                           .value = values.name,
                                           .onChanged = relay(m_hooks.name)},
                                          content);
    // field() looks text fields up by these object names, so renaming one breaks its callers.
    m_name->setObjectName(QStringLiteral("fullName"));
    column->addWidget(m_name);
    // Both date fields use the same picker, so a birth date and an issue date share its limits:
    // neither can be later than today there.
    m_birth = new EkycInformationDatePicker({.label = i18n(QStringLiteral("date_of_birth")),
                                             .value = values.birthDay,
                                             .onChanged = relay(m_hooks.birthDay),
                                             .openPicker = ekycDatePicker(navigation)},
                                            content);
    m_birth->setObjectName(QStringLiteral("birthDay"));
    column->addWidget(m_birth);

    auto *genderLabel = new QLabel(i18n(QStringLiteral("gender")), content);
    genderLabel->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(genderLabel);
    auto *genderRow = new QHBoxLayout();
    genderRow->setSpacing(24);
    m_male = new EkycCheckBoxTitle(i18n(QStringLiteral("ekyc_gender_male")),
                                   EkycCheckBoxTitle::Shape::circle, content);
    m_female = new EkycCheckBoxTitle(i18n(QStringLiteral("ekyc_gender_female")),
                                     EkycCheckBoxTitle::Shape::circle, content);
    for (EkycCheckBoxTitle *box : {m_male, m_female}) {
        // Worked out per box and captured by value: the first box reports true, the second false.
        const bool male = box == m_male;
        // The click only reports the choice. Which circle is marked comes back through render() as
        // two separate flags, so both can be empty until a choice is made.
        connect(box, &QAbstractButton::clicked, this,
                [this, male] { relay(m_hooks.gender)(male); });
        genderRow->addWidget(box);
    }
    // Sits in the same row as the two boxes; the stretch after it keeps all three packed to the
    // left.
    m_genderError = identityFormErrorLine(i18n(QStringLiteral("no_blank")), content);
    genderRow->addWidget(m_genderError);
    genderRow->addStretch(1);
    column->addLayout(genderRow);

    m_id = new EkycInformationTextField({.label = i18n(QStringLiteral("id_number")),
                                         .value = values.idNumber,
                                         .onChanged = relay(m_hooks.idNumber),
                                         .numeric = true},
                                        content);
    m_id->setObjectName(QStringLiteral("idNumber"));
    column->addWidget(m_id);
    m_issue = new EkycInformationDatePicker({.label = i18n(QStringLiteral("date_of_issue")),
                                             .value = values.dateOfIssue,
                                             .onChanged = relay(m_hooks.dateOfIssue),
                                             .openPicker = ekycDatePicker(navigation)},
                                            content);
    m_issue->setObjectName(QStringLiteral("dateOfIssue"));
    column->addWidget(m_issue);
    m_place = new EkycInformationTextField({.label = i18n(QStringLiteral("place_of_issue")),
                                            .value = values.placeOfIssue,
                                            .onChanged = relay(m_hooks.placeOfIssue)},
                                           content);
    m_place->setObjectName(QStringLiteral("placeOfIssue"));
    column->addWidget(m_place);

    column->addWidget(new EkycInfoHeading(i18n(QStringLiteral("confirm_phone_address")), content));
    // The country prefix is passed apart from the value, and the placeholder shows a number
    // without it.
    m_phone = new EkycInformationTextField({.label = i18n(QStringLiteral("phone")),
                                            .prefix = QStringLiteral("+84"),
                                            .value = values.phone,
                                            .placeholder = QStringLiteral("12345678"),
                                            .onChanged = relay(m_hooks.phone),
                                            .numeric = true},
                                           content);
    m_phone->setObjectName(QStringLiteral("phone"));
    column->addWidget(m_phone);
    // A line of its own under the field; render() drives it from the same flag as the field's
    // error mark.
    m_phoneError = identityFormErrorLine(i18n(QStringLiteral("invalid_phone")), content);
    column->addWidget(m_phoneError);

    // The three levels differ only in the Level given to placeField(). The contact text beside
    // them has its own hook, since it has no picker.
    m_address =
        new EkycInformationAddressContact({.province = placeField(Level::province, values.province),
                                           .district = placeField(Level::district, values.district),
                                           .ward = placeField(Level::ward, values.ward),
                                           .contact = values.contact,
                                           .onContactChanged = relay(m_hooks.contact)},
                                          content);
    column->addWidget(m_address);

    m_confirm = new EkycCheckBoxTitle(i18n(QStringLiteral("recheck_info_and_confirm")),
                                      EkycCheckBoxTitle::Shape::square, content);
    m_confirm->setObjectName(QStringLiteral("confirmBox"));
    // The hook gets no value, so the owner flips its own state and calls render() to show the new
    // tick.
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_hooks.confirm)
            m_hooks.confirm();
    });
    column->addWidget(m_confirm);
    m_notice = identityFormErrorLine(i18n(QStringLiteral("notice_blank")), content);
    column->addWidget(m_notice);
    // Starts without a disabled flag; the first render() sets it from the confirmation.
    m_continue = new RoundedTovraButton({.title = i18n(QStringLiteral("continue")),
                                         .onPressed =
                                             [this] {
                                                 if (m_hooks.next)
                                                     m_hooks.next();
                                             }},
                                        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    // Takes up spare height on a tall window, so the fields stay together at the top.
    column->addStretch(1);
}

// Wires one address level: its starting value, the hook told of a new place, and the function that
// opens its list. The picker gets a copy of m_hooks.places and calls it without a check, so the
// owner must set that hook.
EkycInformationAddressContact::Field EkycIdentityForm::placeField(Level level, Place value)
{
    EkycInformationAddressContact::OpenPicker open =
        ekycPlacePicker(m_navigation, level, m_hooks.places);
    // Decided once, while the form is built; without the hook the plain picker is used as it is.
    if (m_hooks.openingPlace) {
        const std::function<void(Level)> opening = m_hooks.openingPlace;
        open = [opening, level, open] {
            // Runs before the picker reads the current places. For a tap on the ward,
            // openingPlace(ward) comes first and places() second, so a change made in the first is
            // seen by the second.
            opening(level);
            return open();
        };
    }
    return {.value = std::move(value),
            .onChanged =
                [this, level](Place place) {
                    // Reads the hook at the time of the pick through `this`, which holds because
                    // the address block is a child of the form. The level tells the owner which of
                    // the three places changed.
                    if (m_hooks.place)
                        m_hooks.place(level, std::move(place));
                },
            .open = std::move(open)};
}

// Searches all descendants by type and object name, and gives null when no text field has that
// name.
EkycInformationTextField *EkycIdentityForm::field(const QString &name) const
{
    return findChild<EkycInformationTextField *>(name);
}

// Copies the whole View onto the widgets each time, so the owner must fill in every flag and not
// just those that changed: a flag left false clears its mark. It calls no hook itself.
void EkycIdentityForm::render(const View &view)
{
    m_name->setError(view.nameError);
    m_birth->setError(view.birthDayError);
    m_male->setSelected(view.male);
    m_female->setSelected(view.female);
    m_genderError->setVisible(view.genderError);
    m_id->setError(view.idError);
    m_issue->setError(view.dateOfIssueError);
    m_place->setError(view.placeOfIssueError);
    // One flag sets both the field's mark and the message line below it, so the two cannot
    // disagree.
    m_phone->setError(view.phoneError);
    m_phoneError->setVisible(view.phoneError);
    m_address->setErrors(view.provinceError, view.districtError, view.wardError, view.contactError);
    m_confirm->setSelected(view.confirmed);
    // Independent of the button: the notice follows its own flag, whether or not the box is
    // ticked.
    m_notice->setVisible(view.notice);
    // The arguments are read, changed and set back as a whole, which keeps the title and the press
    // handler given at construction.
    auto args = m_continue->args();
    // Only the confirmation counts here: ticked gives disabled = false even while fields show
    // errors, so the owner's `next` hook has to deal with those.
    args.disabled = !view.confirmed;
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
