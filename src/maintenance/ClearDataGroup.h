#pragma once

#include <QGroupBox>

class QCheckBox;
class QDateEdit;

// The group "清除数据：" of the other-settings page: the super user clears
// bill lines or gift exchanges of a date range and resets members' points
// and accumulated consumption. The boxes start unchecked, the dates today.
class ClearDataGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ClearDataGroup(QWidget* parent = nullptr);

    void ClearSelected();

private:
    QCheckBox* lines_;
    QDateEdit* linesFrom_;
    QDateEdit* linesTo_;
    QCheckBox* exchanges_;
    QDateEdit* exchangesFrom_;
    QDateEdit* exchangesTo_;
    QCheckBox* points_;
};
