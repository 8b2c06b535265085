#pragma once

#include <QString>
#include <QVariantMap>

class Database;

// Inserts one row: the columns and their values, bound by name.
void InsertRow(Database& db, const QString& table, const QVariantMap& columns);

// The shop's records around 2026-12-20, written as the sale, recharge and
// exchange operations write them (dates as "yyyy-MM-dd HH:mm:ss", a date at
// midnight), with records one second inside and outside the day at both ends:
//
//   members  0012 张三 普通会员 joined 2026-01-05, born 1980
//            1203 张小明 金卡 joined 2026-06-01, born 1980
//            5555 李四 金卡 joined 2026-12-20, born 1980
//            0000 the walk-in card (no birth date)
//   bills    B1 0012 2026-12-20 00:00:00 已结帐 80.00  (lines: 洗车 2×40)
//            B2 0012 2026-12-20 12:00:00 挂单   30.50  (lines: 打蜡 1×30.5)
//            B3 1203 2026-12-20 23:59:59 已结帐 100.25 (lines: 洗车 1×40 at 0.9, 打蜡 2×30.5 at 1)
//            B4 0012 2026-12-21 00:00:00 已结帐 10.00  (next day)
//            B5 5555 2026-12-19 23:59:59 已结帐 20.00  (day before)
//   recharges 1203 2026-12-20 23:30:00 500; 5555 2026-12-21 00:10:00 100
//   exchanges 0012 2026-12-20 (date only) 香薰 ×2; 5555 2026-12-21 雨刷 ×1
//   movements 0001 洗车液 +10 and -2 on 2026-12-20; +5 on 2026-12-21
//   commission 王五 by ratio (80, 2, 10%) and by amount (30, 3, 5) on 2026-12-20
void SeedStatisticsRecords(Database& db);
