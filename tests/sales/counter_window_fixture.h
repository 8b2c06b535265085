#pragma once

#include "core_fixtures.h"
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "typing.h"

#include "members/checkout_member.h"
#include "ui/window_registry.h"

#include <QString>
#include <QStringList>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The counter windows' tests: a shop with goods in two categories, two
// employees and a member with a balance, each test in a fresh program folder
// with every window of the program made.
namespace counter_windows {

// The goods on file in every test.
inline const QString kWash = QStringLiteral("精洗");      // service, 30, floor 0.9, barcode 6901
inline const QString kWax = QStringLiteral("打蜡 套餐"); // service, 80, commission 10 % (barcode 6902)
inline const QString kOil = QStringLiteral("机油");      // product, 12.5, floor 0.8 (barcode 6903)

class CounterWindowTest : public ::testing::Test {
protected:
    CounterWindowTest();
    ~CounterWindowTest() override;

    Database& db() { return folder.db(); }
    // The bill lines as "名称|数量|合计金额", one line each.
    QString BillLines();

    ProgramFolder folder;
    ScriptedPrompter prompter;
    // Card 1001 "张三", level 金卡 (services 0.8, products 0.9), balance 500.
    CheckoutMember member;
};

// Types codes as a bar-code scanner does, into whatever window has the
// keyboard at the moment of each key: every character and the Enter after
// each code, one key every msPerKey, from the event loop (so keys go on
// arriving while a modal dialog opens). Returns at once; finished() tells
// when the last key has been sent.
class Scanner {
public:
    void scan(const QStringList& codes, int msPerKey = 5);
    bool finished() const { return pending_ == 0; }
    // Waits (running the event loop) until the last key was sent.
    bool waitUntilFinished(int timeoutMs = 5000);

private:
    int pending_ = 0;
    QPointer<QWindow> lastWindow_;
};

} // namespace counter_windows
