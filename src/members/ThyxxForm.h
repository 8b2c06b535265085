#pragma once

#include "members/member_records.h"
#include "ui/form_dialog.h"

#include <functional>
#include <optional>

class ListGroup;
class PickList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class PhotoBox;

// "会员基本信息": adds a member, with deposit, counted services and
// recommender, or changes a member's record; holds the member's photo and
// expiry reminders.
class ThyxxForm : public FormDialog {
    Q_OBJECT
public:
    ThyxxForm();

    // Empty fields, the first level, the scheme "不优惠", an expiry date a
    // year ahead, an emptied working list of counted services; shown modally.
    void OpenNewMember();
    // The current row of the member list: nothing on a closed or empty
    // list, a refusal for the walk-in card; shown modally.
    void OpenMemberForEdit();
    void Save();

    // The photo menu's entries.
    void BrowsePhoto();
    void EnlargePhoto();
    void ClearPhoto();

    // The expiry reminder dialog that "添加" (no row) and "修改" of the page
    // "到期提醒" open for the member's card; without one they do nothing
    // after their checks.
    using ExpiryReminderEditor = std::function<void(const QString& cardNumber, std::optional<qint64> reminder)>;
    void setExpiryReminderEditor(ExpiryReminderEditor editor) { expiryEditor_ = std::move(editor); }
    ListGroup* expiryReminders() const { return reminders_; }

private:
    void open(MemberMode mode);
    void fillLists();
    void chooseLevel(const QString& level);
    void showPhoto(const QString& path);
    void addExpiryReminder();
    void modifyExpiryReminder();
    void removeExpiryReminder();
    MemberFields fields() const;

    MemberMode mode_ = MemberMode::Add;
    QString editedCard_; // the card of the member opened for a change
    QTabWidget* pages_;
    QLineEdit* cardNumber_;
    QLabel* joinDate_;
    QLineEdit* name_;
    QComboBox* level_;
    QComboBox* scheme_;
    QLabel* schemeDescription_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QLineEdit* discount_;
    QLineEdit* points_;
    QLineEdit* deposit_;
    QCheckBox* active_;
    QCheckBox* hasExpiry_;
    QLineEdit* expiryDate_;
    QCheckBox* autoUpgrade_;
    QLineEdit* birthDate_;
    QLineEdit* occupation_;
    QLineEdit* remark_;
    QLineEdit* recommender_;
    PickList* recommenders_;
    PhotoBox* photo_;
    QString photoPath_;
    QLineEdit* plate_;
    QLineEdit* phone_;
    QLineEdit* brand_;
    QLineEdit* colour_;
    QLineEdit* engineNumber_;
    QLineEdit* frameNumber_;
    QLineEdit* mileage_;
    QLineEdit* address_;
    QLineEdit* otherInfo_;
    ListGroup* reminders_;
    QWidget* countedPage_;
    ExpiryReminderEditor expiryEditor_;
};

// "删除会员" of the member page: the current member of the member list.
void RemoveMember();
