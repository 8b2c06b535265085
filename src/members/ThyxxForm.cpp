/*
 * Edits one member record in a modal window with tabs, either new or existing. OpenNewMember and
 * OpenMemberForEdit fill the controls and end in open, which fixes the mode and runs the window;
 * Save gathers the controls through fields, hands them to SaveMember with that mode and refreshes
 * the member list. One form serves both modes, so each opening has to set whatever the previous
 * one may have left: texts, enabled states, the photo and the visibility of the counted tab.
 * Reminders are edited in their own view, apart from Save.
 */
#include "members/ThyxxForm.h"

#include "members/TjcxfForm.h"
#include "members/counted_recharge.h"
#include "members/discount_schemes.h"
#include "members/member_photo.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/pick_list.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kMissingPhoto = QStringLiteral("会员照片不存在！");
// Serves both as the fixed size of the photo control and as the bounds that showPhoto scales into,
// so the two cannot drift apart.
const QSize kPhotoBox(120, 150);

QCheckBox* NamedBox(const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setAccessibleName(caption);
    return box;
}

// For fields that take free text, such as names and remarks; card numbers, phone and dates use
// NamedField alone.
QLineEdit* TextField(const QString& objectName)
{
    QLineEdit* field = NamedField(objectName);
    MarkFreeText(field);
    return field;
}

} // namespace

ThyxxForm::ThyxxForm() : FormDialog(QStringLiteral("ThyxxForm"), QStringLiteral("会员基本信息"))
{
    TglossdeskDMForm& dm = DM();
    // The object names are more than labels: Save looks up the field of a refusal by them, so the
    // constants used here must be the ones SaveMember puts into the outcome's focus.
    cardNumber_ = NamedField(kMemberCardField);
    joinDate_ = new QLabel;
    joinDate_->setObjectName(QStringLiteral("joinDate"));
    name_ = TextField(kMemberNameField);
    level_ = new QComboBox;
    level_->setObjectName(kMemberLevelField);
    scheme_ = new QComboBox;
    scheme_->setObjectName(kMemberSchemeField);
    schemeDescription_ = new QLabel;
    schemeDescription_->setObjectName(QStringLiteral("schemeDescription"));
    password_ = NamedField(kMemberPasswordField);
    confirmation_ = NamedField(QStringLiteral("confirmation"));
    for (QLineEdit* secret : {password_, confirmation_})
        secret->setEchoMode(QLineEdit::Password);
    discount_ = NamedField(kMemberDiscountField);
    // Not typed by hand: the text comes from chooseLevel or from the stored member.
    discount_->setReadOnly(true);
    RateField(discount_);
    points_ = NamedField(kMemberPointsField);
    DigitsField(points_);
    deposit_ = NamedField(kMemberDepositField);
    DecimalField(deposit_, QStringLiteral("0.00"));
    active_ = NamedBox(QStringLiteral("会员状态为可用"));
    hasExpiry_ = NamedBox(QStringLiteral("有效日期到"));
    expiryDate_ = NamedField(kMemberExpiryField);
    // This field has a check box in place of a caption label, so it needs its accessible name set
    // directly.
    expiryDate_->setAccessibleName(QStringLiteral("有效日期"));
    autoUpgrade_ = NamedBox(QStringLiteral("此卡根据积分自动升级"));
    birthDate_ = NamedField(kMemberBirthField);
    birthDate_->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    occupation_ = TextField(QStringLiteral("occupation"));
    remark_ = TextField(QStringLiteral("remark"));
    recommender_ = NamedField(QStringLiteral("recommender"));
    // Filled only by a choice in the recommender list or from the stored member, and emptied by
    // the clear button, so no free text gets in.
    recommender_->setReadOnly(true);
    auto* findRecommender = addButton(QStringLiteral("查找"));
    auto* clearRecommender = addButton(QStringLiteral("清除"));

    photo_ = new PhotoBox;
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setAccessibleName(QStringLiteral("会员照片"));
    photo_->setFixedSize(kPhotoBox);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double click looks for a photo while none is set and enlarges it once there is one.
    photo_->onDoubleClick = [this] { photoPath_.isEmpty() ? BrowsePhoto() : EnlargePhoto(); };
    connect(photo_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu can live on the stack because exec returns only after it has closed.
        QMenu menu;
        menu.addAction(QStringLiteral("浏览"), this, &ThyxxForm::BrowsePhoto);
        menu.addAction(QStringLiteral("放大"), this, &ThyxxForm::EnlargePhoto);
        menu.addAction(QStringLiteral("清除"), this, &ThyxxForm::ClearPhoto);
        menu.exec(photo_->mapToGlobal(at));
    });

    auto* basic = new QGridLayout;
    AddLabeledField(basic, 0, 0, QStringLiteral("会员卡号："), cardNumber_);
    auto* joinCaption = new QLabel(QStringLiteral("加入日期："));
    joinCaption->setBuddy(joinDate_);
    basic->addWidget(joinCaption, 0, 2);
    basic->addWidget(joinDate_, 0, 3);
    AddLabeledField(basic, 1, 0, QStringLiteral("会员姓名："), name_);
    AddLabeledField(basic, 1, 2, QStringLiteral("会员等级："), level_);
    AddLabeledField(basic, 2, 0, QStringLiteral("会员密码："), password_);
    AddLabeledField(basic, 2, 2, QStringLiteral("确认密码："), confirmation_);
    AddLabeledField(basic, 3, 0, QStringLiteral("会员折扣："), discount_);
    AddLabeledField(basic, 3, 2, QStringLiteral("会员积分："), points_);
    AddLabeledField(basic, 4, 0, QStringLiteral("优惠方式："), scheme_);
    basic->addWidget(schemeDescription_, 4, 2, 1, 2);
    AddLabeledField(basic, 5, 0, QStringLiteral("储值金额："), deposit_);
    AddLabeledField(basic, 5, 2, QStringLiteral("出生日期："), birthDate_);
    AddLabeledField(basic, 6, 0, QStringLiteral("单位职业："), occupation_);
    basic->addWidget(hasExpiry_, 6, 2);
    basic->addWidget(expiryDate_, 6, 3);
    AddLabeledField(basic, 7, 0, QStringLiteral("备    注："), remark_);
    basic->addWidget(active_, 7, 2);
    basic->addWidget(autoUpgrade_, 7, 3);
    AddLabeledField(basic, 8, 0, QStringLiteral("介 绍 人："), recommender_);
    auto* recommenderButtons = new QHBoxLayout;
    recommenderButtons->addWidget(findRecommender);
    recommenderButtons->addWidget(clearRecommender);
    recommenderButtons->addStretch();
    basic->addLayout(recommenderButtons, 8, 2, 1, 2);
    // Column 4 is the photo's own; it spans rows 0 to 5 beside the fields.
    basic->addWidget(photo_, 0, 4, 6, 1, Qt::AlignTop);

    // The callback gets a row of ADODS_jsrxx, and only the card number is taken over, though the
    // search also covers the name.
    recommenders_ = new PickList(&dm.ADODS_jsrxx, QStringLiteral("查找介绍人："),
                                 {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, [this](int row) {
                                     recommender_->setText(TextOf(DM().ADODS_jsrxx.value(row, QStringLiteral("会员卡号"))));
                                 });
    recommenders_->setObjectName(QStringLiteral("recommenderList"));
    recommenders_->setMinimumHeight(170);
    connect(findRecommender, &QPushButton::clicked, recommenders_, &PickList::Open);
    connect(clearRecommender, &QPushButton::clicked, recommender_, &QLineEdit::clear);

    auto* basicPage = new QWidget;
    auto* basicLayout = new QVBoxLayout(basicPage);
    basicLayout->addLayout(basic);
    basicLayout->addWidget(recommenders_);
    basicLayout->addStretch();

    plate_ = TextField(QStringLiteral("plate"));
    phone_ = NamedField(QStringLiteral("phone"));
    brand_ = TextField(QStringLiteral("brand"));
    colour_ = TextField(QStringLiteral("colour"));
    engineNumber_ = NamedField(QStringLiteral("engineNumber"));
    frameNumber_ = NamedField(QStringLiteral("frameNumber"));
    mileage_ = NamedField(QStringLiteral("mileage"));
    address_ = TextField(QStringLiteral("address"));
    otherInfo_ = TextField(QStringLiteral("otherInfo"));
    auto* detailPage = new QWidget;
    auto* detail = new QGridLayout(detailPage);
    AddLabeledField(detail, 0, 0, QStringLiteral("车牌号码："), plate_);
    AddLabeledField(detail, 0, 2, QStringLiteral("联系电话："), phone_);
    AddLabeledField(detail, 1, 0, QStringLiteral("品牌型号："), brand_);
    AddLabeledField(detail, 1, 2, QStringLiteral("车辆颜色："), colour_);
    AddLabeledField(detail, 2, 0, QStringLiteral("发动机号："), engineNumber_);
    AddLabeledField(detail, 2, 2, QStringLiteral("车 架 号："), frameNumber_);
    AddLabeledField(detail, 3, 0, QStringLiteral("行驶里程："), mileage_);
    AddLabeledField(detail, 4, 0, QStringLiteral("联系地址："), address_);
    // Adding the field a second time moves it within the grid, so that it covers columns 1 to 3
    // instead of one cell; otherInfo_ below does the same.
    detail->addWidget(address_, 4, 1, 1, 3);
    AddLabeledField(detail, 5, 0, QStringLiteral("其它信息："), otherInfo_);
    detail->addWidget(otherInfo_, 5, 1, 1, 3);
    detail->setRowStretch(6, 1);

    // The reminder buttons go through methods of this form because they need its card number and
    // editor. The counted lines need neither and use the same free functions as the counted
    // recharge window.
    reminders_ = new ListGroup(QStringLiteral("到期提醒"), &dm.ADOQ_hydqtx);
    reminders_->addEditButtons([this] { addExpiryReminder(); }, [this] { modifyExpiryReminder(); },
                               [this] { removeExpiryReminder(); });
    auto* counted = new ListGroup(QStringLiteral("该会员的计次项目"), &dm.ADODS_tmpjccz);
    counted->addEditButtons(AddCountedLine, ModifyCountedLine, RemoveCountedLine);
    // Kept so that the two opening methods can show or hide this tab whatever its index is.
    countedPage_ = counted;

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(basicPage, QStringLiteral("基本信息"));
    pages_->addTab(detailPage, QStringLiteral("详细信息"));
    pages_->addTab(reminders_, QStringLiteral("到期提醒"));
    pages_->addTab(countedPage_, QStringLiteral("该会员的计次项目"));

    // textActivated fires only on a choice by the operator. Setting the level from code therefore
    // leaves discount and points alone, which keeps the stored values when a member is loaded;
    // OpenNewMember calls chooseLevel itself for that reason. The scheme below uses
    // currentTextChanged, which also follows changes made by code.
    connect(level_, &QComboBox::textActivated, this, &ThyxxForm::chooseLevel);
    connect(scheme_, &QComboBox::currentTextChanged, this, [this](const QString& scheme) {
        schemeDescription_->setText(SchemeDescriptionOf(DM().mainADOC, scheme));
    });
    // toggled is emitted only when the state really changes, so the opening methods also set the
    // enabled state of the date themselves.
    connect(hasExpiry_, &QCheckBox::toggled, expiryDate_, &QWidget::setEnabled);

    layOut({pages_}, [this] { Save(); }, 640);
    EnterMovesFocus(this);
}

// Reads levels and schemes afresh at each opening, so changes made in between appear. Clearing and
// refilling would change the current text on the way and look up descriptions for schemes nobody
// chose, so the signals are blocked until the function ends. The callers must then set both
// selections and the scheme description.
void ThyxxForm::fillLists()
{
    Database& db = DM().mainADOC;
    const QSignalBlocker levels(level_);
    const QSignalBlocker schemes(scheme_);
    level_->clear();
    level_->addItems(MemberLevelNames(db));
    scheme_->clear();
    scheme_->addItems(SchemeNames(db));
}

// Replaces both discount and points with the defaults of the level, including points typed before
// or loaded from the member.
void ThyxxForm::chooseLevel(const QString& level)
{
    const LevelDefaults defaults = LevelDefaultsOf(DM().mainADOC, level);
    discount_->setText(defaults.discount);
    points_->setText(defaults.points);
}

// Starts from empty controls, puts the defaults in, opens the two lists without rows of an earlier
// member and runs the window in Add mode. Nothing of the member is stored before Save.
void ThyxxForm::OpenNewMember()
{
    TglossdeskDMForm& dm = DM();
    fillLists();
    // Reaches every line edit inside the form, read-only ones too, so the defaults have to be set
    // after this loop.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clear();
    ClearPhoto();
    // With no levels defined the index is -1, and the call of chooseLevel further down is skipped.
    level_->setCurrentIndex(level_->count() > 0 ? 0 : -1);
    scheme_->setCurrentIndex(scheme_->findText(kNoDiscountScheme));
    // Set after the selection, since a change of scheme writes its own description. When fillLists
    // already left this scheme selected there is no signal, and this line alone replaces the text
    // of the previous opening.
    schemeDescription_->setText(QStringLiteral("实际款=所付存款*1"));
    const QDate today = CurrentSession().today();
    expiryDate_->setText(QStringLiteral("%1-%2-%3").arg(today.year() + 1).arg(today.month()).arg(today.day()));
    // The date above is only a proposal: it stays disabled until the operator ticks the box, which
    // enables the field through toggled.
    hasExpiry_->setChecked(false);
    expiryDate_->setEnabled(false);
    joinDate_->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    autoUpgrade_->setChecked(true);
    active_->setChecked(true);
    deposit_->setText(QStringLiteral("0.00"));
    if (level_->currentIndex() >= 0)
        chooseLevel(level_->currentText());
    // A new member has no card to list reminders for yet, so the view opens with kNoMatchKey in
    // place of a card number.
    dm.ADOQ_hydqtx.Open({{QStringLiteral("hykh"), kNoMatchKey}});
    // The working lines are shared with the counted recharge window; what was left there must not
    // end up with the new member.
    ClearCountedLines(dm.mainADOC);
    dm.ADODS_tmpjccz.Open();
    // Needed because editing a member hides this tab in the same form.
    pages_->setTabVisible(pages_->indexOf(countedPage_), true);
    open(MemberMode::Add);
}

// Loads the current row of the member list from the database, not from the list's own columns, and
// runs the window in Modify mode. An empty list or a card without a stored member ends without a
// message, while a card that MemberModification turns down gets one.
void ThyxxForm::OpenMemberForEdit()
{
    TglossdeskDMForm& dm = DM();
    View& members = dm.ADODS_hyxx;
    if (!members.hasRows())
        return;
    const QString card = TextOf(members.currentValue(QStringLiteral("会员卡号")));
    if (const Outcome o = MemberModification(card); !o) {
        refuse(o);
        return;
    }
    const std::optional<StoredMember> stored = StoredMemberOf(dm.mainADOC, card);
    if (!stored)
        return;
    const MemberFields& f = stored->fields;
    // The key for the save: fields returns this card number in Modify mode, whatever the card
    // field shows.
    editedCard_ = f.cardNumber;
    fillLists();
    {
        const QSignalBlocker blocker(level_);
        // findText gives -1 for a level that is not in the list; the box is then blank and fields
        // reports an empty level.
        level_->setCurrentIndex(level_->findText(f.level));
    }
    scheme_->setCurrentIndex(scheme_->findText(f.scheme));
    // Written directly because no signal comes when the stored scheme is the one fillLists left
    // selected.
    schemeDescription_->setText(SchemeDescriptionOf(dm.mainADOC, f.scheme));
    // This path does not clear the form first, so each line edit that fields reads must have its
    // pair here; one left out would keep the text of the member shown before and save it with this
    // one.
    const std::pair<QLineEdit*, QString> texts[] = {
        {cardNumber_, f.cardNumber}, {name_, f.name},           {password_, f.password},   {confirmation_, f.confirmation},
        {discount_, f.discount},     {points_, f.points},       {deposit_, f.deposit},     {expiryDate_, f.expiryDate},
        {birthDate_, f.birthDate},   {occupation_, f.occupation}, {remark_, f.remark},     {recommender_, f.recommender},
        {plate_, f.plate},           {phone_, f.phone},         {brand_, f.brand},         {colour_, f.colour},
        {engineNumber_, f.engineNumber}, {frameNumber_, f.frameNumber}, {mileage_, f.mileage}, {address_, f.address},
        {otherInfo_, f.otherInfo}};
    for (const auto& [field, text] : texts)
        field->setText(text);
    joinDate_->setText(stored->joinDate);
    hasExpiry_->setChecked(f.hasExpiry);
    expiryDate_->setEnabled(f.hasExpiry);
    active_->setChecked(f.active);
    autoUpgrade_->setChecked(f.autoUpgrade);
    showPhoto(f.photoPath);
    dm.ADOQ_hydqtx.Open({{QStringLiteral("hykh"), card}});
    // The working lines are neither cleared nor opened for an existing member, so their tab is
    // hidden; such a member buys counted uses in the counted recharge window.
    pages_->setTabVisible(pages_->indexOf(countedPage_), false);
    open(MemberMode::Modify);
}

// The common end of both opening methods. The mode has to be set before exec, because fields and
// Save read it while the window is running.
void ThyxxForm::open(MemberMode mode)
{
    mode_ = mode;
    const bool adding = mode == MemberMode::Add;
    // Card number, scheme and deposit can be entered only for a new member. The list type is
    // spelled out because the pointers are of different classes and have no common type to deduce.
    for (QWidget* fixed : std::initializer_list<QWidget*>{cardNumber_, scheme_, deposit_})
        fixed->setEnabled(adding);
    recommenders_->Close();
    // The first tab comes forward before the focus is set, since both candidates for the focus lie
    // on it.
    pages_->setCurrentIndex(0);
    (adding ? cardNumber_ : name_)->setFocus();
    exec();
}

// Collects the controls as typed, without trimming or checking; accepting or refusing them is left
// to SaveMember. A new input needs a line here and, for editing, one in OpenMemberForEdit.
MemberFields ThyxxForm::fields() const
{
    MemberFields f;
    // The card field is fixed while a member is modified; the save keys on the
    // member opened, whatever text the field may have been given since.
    f.cardNumber = mode_ == MemberMode::Modify ? editedCard_ : cardNumber_->text();
    f.name = name_->text();
    f.level = level_->currentText();
    f.scheme = scheme_->currentText();
    f.password = password_->text();
    f.confirmation = confirmation_->text();
    f.discount = discount_->text();
    f.points = points_->text();
    f.deposit = deposit_->text();
    f.active = active_->isChecked();
    f.hasExpiry = hasExpiry_->isChecked();
    f.expiryDate = expiryDate_->text();
    f.autoUpgrade = autoUpgrade_->isChecked();
    f.remark = remark_->text();
    f.plate = plate_->text();
    f.phone = phone_->text();
    f.brand = brand_->text();
    f.colour = colour_->text();
    f.engineNumber = engineNumber_->text();
    f.frameNumber = frameNumber_->text();
    f.mileage = mileage_->text();
    f.address = address_->text();
    f.otherInfo = otherInfo_->text();
    f.occupation = occupation_->text();
    f.birthDate = birthDate_->text();
    // The remembered path, not the picture: a path whose picture could not be loaded is still
    // passed on unchanged.
    f.photoPath = photoPath_;
    f.recommender = recommender_->text();
    return f;
}

// On a refusal the window stays open with everything typed still in it. On success the member list
// is brought up to date first, then the views used here are closed and the window ends.
void ThyxxForm::Save()
{
    TglossdeskDMForm& dm = DM();
    const MemberFields typed = fields();
    const Outcome outcome = SaveMember(dm.mainADOC, typed, mode_);
    if (!outcome) {
        // The refusal names its field by object name. The fields named by the shared constants all
        // lie on the first tab, so that tab is shown before the field gets the focus; a field
        // named from another tab would need its own index here.
        QWidget* field = findChild<QWidget*>(outcome.focus);
        if (field)
            pages_->setCurrentIndex(0);
        refuse(outcome, field);
        return;
    }
    // The list re-reads the rows the save changed: the member and, for a new
    // member, the recommender rewarded.
    ReopenAfterCommit([&dm, &typed, this] {
        // The typed card number may carry spaces around it, so it is trimmed here and in findRow
        // below to match the row in the list.
        dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), TrimmedCardNumber(typed.cardNumber));
        if (mode_ == MemberMode::Add && !typed.recommender.trimmed().isEmpty())
            dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), typed.recommender.trimmed());
        // Makes the saved member the current one, so the next action on the list applies to it. A
        // negative row means the list does not hold that card, and the current row is left alone.
        const int row = dm.ADODS_hyxx.findRow(QStringLiteral("会员卡号"), TrimmedCardNumber(typed.cardNumber));
        if (row >= 0)
            dm.ADODS_hyxx.setCurrentRow(row);
    });
    recommenders_->Close();
    dm.ADOQ_hydqtx.Close();
    dm.ADODS_tmpjccz.Close();
    accept();
}

// Remembers the path even when the picture cannot be loaded, so saving the member does not lose
// it; only the preview is then empty. The picture keeps its proportions within 120 by 150: one of
// 1200 by 900 is shown as 120 by 90.
void ThyxxForm::showPhoto(const QString& path)
{
    photoPath_ = path;
    const std::optional<QPixmap> picture = LoadMemberPhoto(path);
    if (picture)
        photo_->setPixmap(picture->scaled(kPhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        photo_->clear();
}

void ThyxxForm::BrowsePhoto()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("浏览"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.png *.gif);;所有文件 (*)"));
    // Cancelling the file dialog gives an empty path and leaves the present photo as it is.
    if (path.isEmpty())
        return;
    // Tried out before showPhoto, which would replace the remembered path in any case; a file that
    // is no picture thus leaves the earlier photo in place.
    if (!LoadMemberPhoto(path)) {
        refuse(Outcome::refused(kMissingPhoto, MessageIcon::Warning));
        return;
    }
    showPhoto(path);
}

void ThyxxForm::EnlargePhoto()
{
    Window<MemberPhotoForm>().Open(photoPath_, kMissingPhoto);
}

// Forgets the path and empties the preview; the picture file is not touched, and the stored member
// changes only with Save.
void ThyxxForm::ClearPhoto()
{
    photoPath_.clear();
    photo_->clear();
}

// A reminder is attached to a card number, so a new member needs one typed first. The editor gets
// no row number, which marks the reminder as new; when no editor is set, the button does nothing.
void ThyxxForm::addExpiryReminder()
{
    const QString card = TrimmedCardNumber(cardNumber_->text());
    if (card.isEmpty()) {
        refuse(Outcome::refused(QStringLiteral("会员卡号不能为空！"), MessageIcon::Error), cardNumber_);
        return;
    }
    if (expiryEditor_)
        expiryEditor_(card, std::nullopt);
}

// Passes the number of the current reminder, which tells the editor to change that one instead of
// adding another.
void ThyxxForm::modifyExpiryReminder()
{
    const View& list = DM().ADOQ_hydqtx;
    if (list.hasRows() && expiryEditor_)
        expiryEditor_(TrimmedCardNumber(cardNumber_->text()), list.currentValue(QStringLiteral("编号")).toLongLong());
}

// Deletes the current reminder as soon as the operator confirms, without waiting for Save. The
// view is then opened again so the row disappears from the list.
void ThyxxForm::removeExpiryReminder()
{
    View& list = DM().ADOQ_hydqtx;
    if (!list.hasRows() || !ConfirmDeletion())
        return;
    DeleteExpiryReminder(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toLongLong());
    ReopenAfterCommit(list);
}

// Deletes the current member of the list. It is a free function without a window of its own, so a
// refusal goes through the Prompter and not through a form's refuse.
void RemoveMember()
{
    TglossdeskDMForm& dm = DM();
    View& members = dm.ADODS_hyxx;
    if (!members.hasRows())
        return;
    const QString card = TextOf(members.currentValue(QStringLiteral("会员卡号")));
    // The question travels as a callback, so DeleteMember chooses the moment to ask it.
    const Outcome outcome = DeleteMember(dm.mainADOC, card, [] {
        return Prompter::current().ask(kDeleteMemberQuestion, QStringLiteral("删除"));
    });
    if (!outcome) {
        Prompter::current().tell(outcome.message, outcome.icon);
        return;
    }
    // Re-reads only the row of the deleted card, by the number taken before the deletion, so the
    // rest of the list is not loaded again.
    ReopenAfterCommit([&members, &card] { members.RefreshRow(QStringLiteral("会员卡号"), card); });
}
