#pragma once

#include "ui/form_dialog.h"

class DataGrid;
class QLabel;
class QLineEdit;
struct CheckoutMember;

// "选择兑换商品": gifts picked with their pieces for the member of the
// checkout page, exchanged for points together.
class TxzdhspForm : public FormDialog {
    Q_OBJECT
public:
    TxzdhspForm();

    // Refused without a member or for a card that is not "可用"; otherwise an
    // empty selection, shown modally. True when the exchange was booked.
    bool Open(CheckoutMember& member);
    void AddCurrentGift();
    void RemoveCurrentLine();
    void Save();

private:
    void showPoints();

    DataGrid* gifts_;
    DataGrid* selected_;
    QLineEdit* quantity_;
    QLabel* available_;
    QLabel* chosen_;
    CheckoutMember* member_ = nullptr;
};

// "修改兑换商品": the pieces of one exchange record.
class TdhslForm : public FormDialog {
    Q_OBJECT
public:
    TdhslForm();

    // The member's current exchange record; true when its pieces were changed.
    bool Open(CheckoutMember& member, qint64 recordKey, qint64 pieces);
    void Save();

private:
    QLineEdit* quantity_;
    CheckoutMember* member_ = nullptr;
    qint64 record_ = 0;
};
