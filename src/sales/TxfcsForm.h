#pragma once

#include "sales/counted_consumption.h"
#include "ui/form_dialog.h"

class DataGrid;
class QLabel;
class QLineEdit;
struct CheckoutMember;

// "消费次数": the member's counted services, marked one by one with the uses
// spent now and the employees credited, then booked as one consumption.
class TxfcsForm : public FormDialog {
    Q_OBJECT
public:
    TxfcsForm();

    // For the member of the checkout page: refused without a member, for a
    // card that is not "可用", without the password or without uses left;
    // otherwise shown modally. True when a consumption was booked; its number
    // is then in bookedNumber and the member's uses left in member.
    bool Open(CheckoutMember& member, const CollectCommission& collect);
    // The marking window for the current service (a click, Enter or space on its row).
    void MarkCurrent();
    void Save();

    QString bookedNumber() const { return booked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGrid* services_;
    QLabel* cardNumber_;
    QLabel* memberName_;
    QLineEdit* remark_;
    CheckoutMember* member_ = nullptr;
    CollectCommission collect_;
    QString booked_;
};

class QCheckBox;

// "计次消费": whether a service is consumed now and how many uses.
class TxfcssForm : public FormDialog {
    Q_OBJECT
public:
    TxfcssForm();

    // The service at that position of the list, ticked with one use; true
    // when the row was written.
    bool Mark(int position, const CollectCommission& collect);
    void Confirm();

private:
    QLabel* service_;
    QCheckBox* consume_;
    QLineEdit* uses_;
    int position_ = 0;
    CollectCommission collect_;
};
